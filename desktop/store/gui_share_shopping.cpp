// desktop/store/gui_share_shopping.cpp - GUIShareShopping, the five tips and the accounting of each one bought.
#include "desktop/store/gui_share_shopping.h"

#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/popup/gui_message_box.h"
#include "desktop/store/heart_particles.h"
#include "desktop/store/shopping_ui_agent.h"
#include <climits>

namespace {

// Registers five consumable tips with the store and keeps running totals of their value and units.
// Units are a tip's price as a percentage of the first tip's price. A tip bought before product
// information is known counts with its provisional units and its id is queued; when the
// information arrives, productsUpdated adds the price and exchanges those units for the computed
// ones. Changes made by either event go to the jar's listener, and a counted purchase is followed
// by thanks.
struct TipDefinition {
  const char* id;
  const char* title;
  int provisionalUnits;
};

// "tip1" first: it is the reference product.
constexpr TipDefinition tips[] = {
    {"tip1", "Basic Tip", 100},      {"tip2", "Appreciative Tip", 270}, {"tip3", "Generous Tip", 729},
    {"tip4", "Awesome Tip", 1968},   {"tip5", "Amazing Tip", 5314},
};

// Totals only grow; they stop at the largest int instead of wrapping.
int saturatedAdd(int total, long long add) {
  // The sum is formed in long long, so it cannot wrap before it is compared. add can be negative,
  // when a correction takes back more provisional units than the price earns; a sum below zero
  // becomes 0.
  const long long sum = (long long)total + add;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < 0) return 0;
  return int(sum);
}

}  // namespace

void GUIShareShopping::addProducts(Shopping& shop) {
  store = &shop;
  for (const TipDefinition& t : tips) {
    auto* p = new TipJar::Product;
    p->id = t.id;
    p->title = t.title;
    p->consumable = true;
    p->provisionalUnits = t.provisionalUnits;
    shop.addProduct(p);
  }
}

int GUIShareShopping::referencePrice() const {
  // 0 means there is no usable reference price: no store yet, no first tip in it, or a price not
  // reported yet. Callers must test for it before dividing.
  const Shopping::Product* reference = store ? store->findProduct(tips[0].id) : nullptr;
  return reference ? reference->price : 0;
}

void GUIShareShopping::changed() {
  if (jarListener) jarListener->tipTotalsChanged(*this);
}

void GUIShareShopping::productsUpdated() {
  productInformationKnown = true;
  if (pendingTips.empty()) return;
  const int reference = referencePrice();
  if (reference > 0) {
    for (const std::string& id : pendingTips) {
      auto* tip = dynamic_cast<TipJar::Product*>(store->findProduct(id));
      if (!tip) continue;
      current.value = saturatedAdd(current.value, tip->price);
      // The provisional units were added at the purchase, so only the difference is added now.
      // With a reference price of 990 and "tip2" at 2990, 2990 * 100 / 990 gives 302, and less the
      // 270 provisional units 32 are added.
      current.units = saturatedAdd(current.units, (long long)tip->price * 100 / reference - tip->provisionalUnits);
    }
  }
  // Each pending tip is settled once; an id left here would have its price added again at the next
  // update.
  pendingTips.clear();
  changed();
}

void GUIShareShopping::purchaseFinished(Shopping::Product& product) {
  // Products that are not tips give null here and are ignored.
  auto* tip = dynamic_cast<TipJar::Product*>(&product);
  if (!tip) return;
  if (!tip->purchased) {
    showMessage("Tip Jar", "Purchase failed.", nullptr, nullptr);
    return;
  }
  if (productInformationKnown) {
    const int reference = referencePrice();
    current.value = saturatedAdd(current.value, tip->price);
    // The product is formed in long long because price * 100 can exceed an int. Without a
    // reference price the provisional units stay for good, as this branch queues nothing.
    current.units = saturatedAdd(current.units, reference >= 1 ? (long long)tip->price * 100 / reference
                                                               : tip->provisionalUnits);
  } else {
    current.units = saturatedAdd(current.units, tip->provisionalUnits);
    // Queued before the request, because a store may answer at once, as the base store does;
    // productsUpdated then has to find the id during this very call.
    pendingTips.push_back(tip->id);
    if (agent) agent->requestProducts();
    else if (store) store->requestProducts();
  }
  changed();
  thank(*tip);
}

void GUIShareShopping::thank(const TipJar::Product& tip) {
  std::string markup = "<img src=\"share_tip_2\" align=\"right\" width=\"4em\"><br><br><center>Thank you<br>for the<br>" +
                       tip.title + "!</center>";
  // Nothing was paid to a test store, and its thanks say so.
  if (store && store->isTestStore()) markup += "<center>(test store: no money was paid)</center>";
  GUIDocView* content = new GUIDocView;
  content->setText(markup);
  showContentBox("Tip Jar", content, nullptr, 0, nullptr, [](GUIPopMessageWindow* window) {
    // Hearts over the thanks, sized with the content.
    auto* hearts = new HeartParticles::Border;
    hearts->anchored = true;
    window->content->laysOutChildren = true;
    window->content->addChild(hearts);
    hearts->decref();
  });
  content->decref();
}
