// desktop/store/gui_share_shopping.h - GUIShareShopping, the tip jar as the store hears it: counts each tip and thanks the user.
#pragma once

#include "desktop/store/shopping_listener.h"
#include "desktop/store/tip_jar.h"
#include <string>
#include <vector>

namespace ShoppingUI {
class Agent;
}

class GUIShareShopping : public TipJar, public ShoppingListener {
 public:
  // The program's one tip jar (TipJar::instance), with its store side.
  static GUIShareShopping& instance();

  void setListener(Listener* listener) override { jarListener = listener; }
  // Not owned; product information is asked for through it (null: from the store directly).
  void setAgent(ShoppingUI::Agent* storeAgent) { agent = storeAgent; }
  void addProducts(Shopping& store) override;
  Totals totals() override { return current; }
  void setTotals(Totals totals) override { current = totals; }

  // Prices known: pending tips trade their provisional units for their price.
  void productsUpdated() override;
  // Counts a successful tip and thanks the user, or says the purchase failed.
  void purchaseFinished(Shopping::Product& product) override;
  void productOwned(Shopping::Product&) override {}

 private:
  int referencePrice() const;
  void changed();
  void thank(const TipJar::Product& tip);

  Shopping* store = nullptr;
  ShoppingUI::Agent* agent = nullptr;
  bool productInformationKnown = false;
  std::vector<std::string> pendingTips;  // ids: the store may replace a product
  Totals current;
  Listener* jarListener = nullptr;
};
