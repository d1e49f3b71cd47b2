// desktop/store/share_selection_popup.h - the popup in which the user picks a share service, and what the choice does to the request.
#pragma once

#include "desktop/store/share_services.h"
#include <memory>
#include <string>

class GUIListSelectorPopup;

// A list of the services the platform supports, titled prompt. Choosing one
// fills the request and shares it through platform; closing the popup
// without a choice releases the request's screenshot. False when no popup
// could be shown (the screenshot is released then too). The platform must
// outlive the popup.
bool showShareSelectionPopup(const std::shared_ptr<ShareRequest>& request, const std::string& prompt,
                             SharePlatform& platform);

// The popup's content without showing it: the rows carry the service ids.
GUIListSelectorPopup* makeShareSelectionPopup(const std::string& prompt, SharePlatform& platform);

// chosenId 0 or unknown: abandoned.
void applyShareChoice(ShareRequest& request, int chosenId, SharePlatform& platform);
