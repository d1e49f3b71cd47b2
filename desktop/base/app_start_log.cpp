// desktop/base/app_start_log.cpp - the start line and its time stamp.
#include "desktop/base/app_start_log.h"

#include "foundation/log/log.h"
#include <ctime>

std::string currentDateTimeString() {
  time_t now = time(nullptr);
  struct tm local;
  char text[80];
  if (!localtime_r(&now, &local) || strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
  return text;
}

void logAppStart(char platformLetter) {
  // The platform, then the version, its release tag and an empty extra field.
  printToLog("AppStateChange. STARTING...  %s.   %c,%s.%s,%s", currentDateTimeString().c_str(), platformLetter, "1",
             "1rc", "");
}
