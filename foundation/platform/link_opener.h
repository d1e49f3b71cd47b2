// foundation/platform/link_opener.h - openLink, the programs' hand-over of a web address to the user's browser.
#pragma once

#include <string>

// 0 when handed over. Linux has no browser hand-over yet: the request is
// printed to standard output and answered with 0.
int openLink(const std::string& url);
