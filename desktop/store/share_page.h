// desktop/store/share_page.h - the sharing page's markup and the handler of its buttons.
#pragma once

#include "desktop/store/shopping_ui_agent.h"
#include <string>
#include <vector>

inline constexpr int shareWebSiteButton = 99904;
inline constexpr int shareSocialPageButton = 99905;
inline constexpr int shareTipJarButton = 99908;

// A table of buttons: the web site, the social-network page and, only when
// store can shop, the tip jar.
std::string sharePageMarkup(Shopping& store);

// The web-site and social-page buttons open their address through the
// platform's link opener; the tip-jar button shows the tip jar's store
// screen through agent when its store can shop (else a warning). Answers
// whether it handled id.
bool shareButtonPressed(int id, ShoppingUI::Agent& agent);

// The store screen's one section of tips "tip1" to "tip5" (those store knows).
// Built anew each time, so it never points to a product the store replaced.
std::vector<ShoppingUI::Section> tipJarSections(Shopping& store);
