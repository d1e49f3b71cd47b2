// desktop/store/test_shopping.h - TestShopping, a simulated store for testing: invented prices, random delays and results.
//
// No money changes hands, so it must be chosen on purpose (testing) and
// never stand in for a real store: what it shows says it is a test store.
// Its answers come through timed GUI calls (GUI time), drawn from the
// thread's random generator. A quarter of purchases never report back.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/store/shopping.h"

class TestShopping : public Shopping {
 public:
  TestShopping() = default;
  ~TestShopping() override;

  bool canShop() override { return true; }
  bool isTestStore() const override { return true; }
  // Every call queues one more report, each with new prices.
  void requestProducts() override;
  void purchase(Product& product) override;

 private:
  void productInformationArrived(const GUICallbackArg& arg, intptr_t data);
  void purchaseResultArrived(const GUICallbackArg& arg, intptr_t data);
};
