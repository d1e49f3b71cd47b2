// desktop/store/test_shopping.cpp - TestShopping, answers after 0.5 to 3.5 s (products) and 0.5 to 10.5 s (purchases).
#include "desktop/store/test_shopping.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/store/shopping_listener.h"
#include "foundation/math/random_generator.h"
#include <cmath>
#include <cstdio>

TestShopping::~TestShopping() { guiCancelCalls(this); }

void TestShopping::requestProducts() {
  const double delay = 0.5 + 3 * getRandomGenerator().nextUnit();
  guiCallLater(GUIMethodCallback<TestShopping>::make(this, &TestShopping::productInformationArrived),
               GUICallbackArg(), float(delay));
}

void TestShopping::productInformationArrived(const GUICallbackArg&, intptr_t) {
  RandomGenerator& random = getRandomGenerator();
  const bool available = random.nextUnit() > 0.1;
  for (int i = 0; i < productCount(); i++) {
    Product* p = productAt(i);
    p->available = available;
    p->price = int(std::trunc(10000 * random.nextUnit() + 1000));
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", p->price / 1000.0);
    p->priceText = text;
  }
  resolverListener().productsUpdated();
}

void TestShopping::purchase(Product& product) {
  RandomGenerator& random = getRandomGenerator();
  if (random.nextUnit() <= 0.25) return;  // lost: the agent's time-out clears its busy message
  int index = 0;
  while (index < productCount() && productAt(index) != &product) index++;
  if (index == productCount()) return;  // not one of this store's
  const bool succeeds = random.nextUnit() > 0.25;
  const double delay = 0.5 + 10 * random.nextUnit();
  GUICallbackArg arg;
  arg.value1 = index;
  arg.value2 = succeeds;
  guiCallLater(GUIMethodCallback<TestShopping>::make(this, &TestShopping::purchaseResultArrived), arg, float(delay));
}

// The product is found again by its place: products are never removed, and a
// replaced one leaves its place to the new one. The result travels with the
// call and is set only now, so a purchase still pending cannot report the
// result of a later one.
void TestShopping::purchaseResultArrived(const GUICallbackArg& arg, intptr_t) {
  Product* p = productAt(int(arg.value1));
  if (!p) return;
  p->purchased = arg.value2 != 0;
  resolverListener().purchaseFinished(*p);
}
