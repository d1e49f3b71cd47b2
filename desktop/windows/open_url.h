// desktop/windows/open_url.h - web addresses handed to the shell's "open" verb.
#pragma once

#include <string>

// Only "http://" and "https://" addresses in printable ASCII go on (the
// verb would also run programs and open any file); anything else is logged
// and refused.
// True when the shell took the request.
bool openURL(const std::string& url);
