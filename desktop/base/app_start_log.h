// desktop/base/app_start_log.h - the line the desktop application logs when it starts.
#pragma once

#include <string>

// The local time as "%Y-%m-%d %H:%M:%S".
std::string currentDateTimeString();
// Logs "AppStateChange. STARTING..." with the local time, the platform
// letter ('L' Linux, 'W' the Windows edition) and the version fields.
void logAppStart(char platformLetter = 'L');
