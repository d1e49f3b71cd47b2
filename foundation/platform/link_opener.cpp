// foundation/platform/link_opener.cpp - openLink on Linux: not handed over yet, only printed.
#include "foundation/platform/link_opener.h"

#include <cstdio>

int openLink(const std::string& url) {
  std::printf("openURL(\"%s\") - not implemented\n", url.c_str());
  return 0;
}
