// desktop/app/desktop_share_selection.h - the share-service popup over the application's one Sharing request.
#pragma once

#include <string>

// Lists the services the desktop offers (guiIsShareServiceAvailable) titled
// prompt. A choice sets the request's service, message and link for it and
// shares it (guiShare); closing without a choice releases its picture.
// Nothing without the application's request.
void guiShowShareSelection(const std::string& prompt);
