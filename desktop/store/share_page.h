// desktop/store/share_page.h - the sharing page's markup and the handler of its buttons.
#pragma once

#include <string>

class Shopping;

inline constexpr int shareWebSiteButton = 99904;
inline constexpr int shareSocialPageButton = 99905;
inline constexpr int shareTipJarButton = 99908;

// A table of buttons: the web site, the social-network page and, only when
// store can shop, the tip jar.
std::string sharePageMarkup(Shopping& store);

// The web-site and social-page buttons open their address through the
// platform's link opener. Answers whether it handled id: the tip-jar button
// and the other ids are left to the caller.
bool shareButtonPressed(int id);
