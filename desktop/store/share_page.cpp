// desktop/store/share_page.cpp - the rows of the sharing page and its link buttons.
#include "desktop/store/share_page.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/store/share_services.h"
#include "desktop/store/shopping.h"
#include "foundation/log/log.h"
#include "foundation/text/sstring.h"

namespace {

// Builds the markup of the sharing page and the tip jar's section, and acts on the page's buttons.
// Each row carries a button id that shareButtonPressed matches to a link or to the store screen.
// Whether the store can shop is asked when the page is built and again when the tip button is
// pressed.
std::string buttonRow(int id, const char* image, const char* text) {
  // image and text go into the markup as they are, so they must not contain characters that would
  // break it.
  return "<tr><td width=30% valign=middle align=right><button id=" + std::to_string(id) +
         " width=3em height=3em padding=0.5em><img src=\"" + image +
         "\"></button></td><td width=5%></td><td width=65% valign=middle>" + text + "</td></tr><tr height=0.3em></tr>";
}

void open(const char* url) {
  // Without a link opener nothing happens, yet shareButtonPressed still counts the button as
  // handled.
  if (guiServices().openURL) guiServices().openURL(url);
}

}  // namespace

std::string sharePageMarkup(Shopping& store) {
  std::string markup = "<table>";
  markup += buttonRow(shareWebSiteButton, "share_www", "Visit our website");
  markup += buttonRow(shareSocialPageButton, "share_fb", "Like us on Facebook");
  if (store.canShop())
    markup += buttonRow(shareTipJarButton, "share_tip", "Would you like to support this app? We have a tip jar!");
  return markup + "</table>";
}

std::vector<ShoppingUI::Section> tipJarSections(Shopping& store) {
  SString invitation;
  invitation.sprintf("If you enjoy %s, consider supporting its development by leaving a tip in our Tip Jar.",
                     productName);
  ShoppingUI::Section tips;
  tips.header = std::string("<center><div width=18em><img src=\"share_tip\" width=\"4em\" align=\"right\">") +
                invitation.c_str() + "</div></center>";
  // These ids must match the ones the tip jar registers, and their order becomes the order in the
  // section. A store that knows none of them gives a section with a header and no products.
  for (const char* id : {"tip1", "tip2", "tip3", "tip4", "tip5"})
    if (Shopping::Product* p = store.findProduct(id)) tips.products.push_back(p);
  return {tips};
}

bool shareButtonPressed(int id, ShoppingUI::Agent& agent) {
  switch (id) {
    case shareWebSiteButton: open(productWebSite); return true;
    case shareSocialPageButton: open(productSocialPage); return true;
    case shareTipJarButton:
      // A store that cannot shop would take no tip: its screen is not offered.
      if (!agent.shop().canShop()) {
        logPrintf("Sharing", "shareButtonPressed", LOG_WARN, "the store cannot shop: no tip jar to show");
        // The same answer as for an unknown id, so the caller cannot tell the two apart.
        return false;
      }
      agent.showStore("Tip Jar", tipJarSections(agent.shop()), nullptr);
      return true;
    default: return false;
  }
}
