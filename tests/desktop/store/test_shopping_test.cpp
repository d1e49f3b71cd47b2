// tests/desktop/store/test_shopping_test.cpp - the simulated store: its delays, invented prices and lost purchases.
#include "desktop/store/test_shopping.h"

#include "tests/desktop/store/store_test_support.h"
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using storetest::EventLog;
using storetest::product;

// Drives a TestShopping store on the stepped GUI clock and checks what its listener hears, and
// when. Tests ask for products or buy, move time with advance(), then read the EventLog that SetUp
// attached to the store. Time moves only through advance(), so the waits take no real time, and
// the seeded generator keeps the draws behind prices and outcomes the same from run to run.
class SimulatedStore : public storetest::StoreClock {
 protected:
  void SetUp() override {
    StoreClock::SetUp();
    store = new TestShopping;
    store->setListener(&log);
    for (const char* id : {"tip1", "tip2", "tip3"}) store->addProduct(product(id));
  }
  void TearDown() override {
    // The store goes while the test's clock and generator are still in place; a store already
    // deleted and set to null is fine here.
    delete store;
    StoreClock::TearDown();
  }
  TestShopping* store = nullptr;
  EventLog log;
};

TEST_F(SimulatedStore, ProductInformationComesWithinThreeAndAHalfSecondsWithFreshPrices) {
  EXPECT_TRUE(store->canShop());
  EXPECT_TRUE(store->isTestStore());
  std::vector<int> firstPrices;
  for (int round = 0; round < 2; round++) {
    store->requestProducts();
    advance(0.45);
    EXPECT_TRUE(log.events.empty()) << "never before half a second";
    // 0.45 + 3.1 = 3.55 seconds, just past the longest delay.
    advance(3.1);
    ASSERT_EQ(log.events, std::vector<std::string>{"updated"});
    log.events.clear();
    const bool available = store->productAt(0)->available;
    for (int i = 0; i < store->productCount(); i++) {
      const Shopping::Product& p = *store->productAt(i);
      EXPECT_EQ(p.available, available) << "one draw for all";
      EXPECT_GE(p.price, 1000);
      EXPECT_LE(p.price, 10999);
      char text[32];
      // Prices are in thousandths: 1000 reads "$1.00" and 10999 rounds to "$11.00".
      std::snprintf(text, sizeof text, "$%.2f", p.price / 1000.0);
      EXPECT_EQ(p.priceText, text);
      if (round == 0) firstPrices.push_back(p.price);
      else EXPECT_NE(p.price, firstPrices[size_t(i)]) << p.id;
    }
  }
  // Two requests in a row give two reports.
  store->requestProducts();
  store->requestProducts();
  advance(3.6);
  EXPECT_EQ(log.events, (std::vector<std::string>{"updated", "updated"}));
}

TEST_F(SimulatedStore, PurchasesReportWithinTenAndAHalfSecondsOrNever) {
  const int purchases = 400;
  for (int i = 0; i < purchases; i++) store->purchase(*store->productAt(i % 3));
  advance(0.45);
  EXPECT_TRUE(log.events.empty());
  advance(10.1, 0.5);
  int finished = 0, succeeded = 0;
  for (size_t i = 0; i < log.events.size(); i++) {
    if (log.events[i].rfind("finished:", 0) != 0) continue;
    finished++;
    if (log.events[i].back() == '1') {
      succeeded++;
      ASSERT_LT(i + 1, log.events.size());
      // "finished:" is 9 characters long, so "finished:tip2:1" yields "tip2"; its "owned:" event
      // must follow directly.
      EXPECT_EQ(log.events[i + 1], "owned:" + log.events[i].substr(9, 4));
    }
  }
  EXPECT_EQ(guiQueuedCallCount(), 0);
  // A quarter are lost; three quarters of the rest succeed.
  EXPECT_NEAR(finished, purchases * 3 / 4, purchases / 10);
  // With 300 of 400 finished, 225 successes are expected, give or take 40.
  EXPECT_NEAR(succeeded, finished * 3 / 4, purchases / 10);
}

TEST_F(SimulatedStore, DestroyedStoreLeavesNoCallBehind) {
  store->requestProducts();
  store->purchase(*store->productAt(0));
  delete store;
  store = nullptr;
  // 11 seconds outlast both kinds of delay, so a call left queued would have run by now.
  advance(11, 1);
  EXPECT_TRUE(log.events.empty());
}

}  // namespace
