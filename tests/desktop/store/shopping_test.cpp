// tests/desktop/store/shopping_test.cpp - the base store, its product list, the relation resolver and the multiplexer.
#include "desktop/store/shopping.h"

#include "desktop/store/shopping_multiplexer.h"
#include "tests/desktop/store/store_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using storetest::EventLog;
using storetest::product;

// Counts its own destructions, so a product deleted twice or never shows.
struct CountedProduct : Shopping::Product {
  // The id belongs to the base class, so it is assigned in the body and not in the initialiser
  // list.
  CountedProduct(const char* productId, int& deaths) : deaths(deaths) { id = productId; }
  ~CountedProduct() override { deaths++; }
  int& deaths;
};

TEST(Shopping, AddingAnIdAgainReplacesTheProductInItsPlace) {
  // Declared outside the block, because the products still write to it while the store is being
  // destroyed.
  int deaths = 0;
  {
    Shopping store;
    auto* first = new CountedProduct("tip1", deaths);
    auto* second = new CountedProduct("tip2", deaths);
    auto* again = new CountedProduct("tip1", deaths);
    store.addProduct(first);
    store.addProduct(second);
    store.addProduct(again);
    // Only the replaced product is gone, and the pointer first must not be used from here on.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(store.findProduct("tip1"), again);
    EXPECT_EQ(store.productCount(), 2);
    // The newcomer takes index 0, the place of the product it replaced, and is not appended after
    // tip2.
    EXPECT_EQ(store.productAt(0), again);
    EXPECT_EQ(store.productAt(1), second);
    EXPECT_EQ(store.productAt(2), nullptr);
    EXPECT_EQ(store.productAt(-1), nullptr);
    EXPECT_EQ(store.findProduct("tip3"), nullptr);
  }
  // One death by replacement and two with the store. A fourth would mean a double deletion, fewer
  // a leak.
  EXPECT_EQ(deaths, 3);
}

TEST(Shopping, BaseStoreFailsAtOnceAndNothingIsOwned) {
  Shopping store;
  EventLog log;
  store.setListener(&log);
  store.addProduct(product("tip1"));
  Shopping::Product& tip = *store.findProduct("tip1");
  // Set beforehand to show that a failed purchase clears it: the event ends in 0, not 1.
  tip.purchased = true;
  EXPECT_FALSE(store.canShop());
  EXPECT_FALSE(store.isTestStore());
  store.purchase(tip);
  store.requestProducts();
  // Both answers have arrived by the time the calls return, the failure before the update.
  EXPECT_EQ(log.events, (std::vector<std::string>{"finished:tip1:0", "updated"}));
}

// A store whose purchases succeed at once, to see the resolver add ownership.
class YesStore : public Shopping {
 public:
  // Reports through resolverListener(), not to the listener directly; that detour is what adds the
  // ownership event after a success.
  void purchase(Product& p) override {
    p.purchased = true;
    resolverListener().purchaseFinished(p);
  }
};

TEST(Shopping, SuccessfulPurchaseIsFollowedByOwnership) {
  YesStore store;
  EventLog log;
  store.addProduct(product("tip2"));
  store.purchase(*store.findProduct("tip2"));  // no listener yet: goes nowhere
  store.setListener(&log);
  store.purchase(*store.findProduct("tip2"));
  // The earlier purchase had nobody to tell, and its events are not kept for a listener set later.
  EXPECT_EQ(log.events, (std::vector<std::string>{"finished:tip2:1", "owned:tip2"}));
}

TEST(Shopping, RelationsLinkBothWaysAndUnknownIdsAreLogged) {
  Shopping store;
  store.addProduct(product("a"));
  store.addProduct(product("b"));
  LogCapture capture;
  // The unknown "zz" is logged and skipped, while "b" in the same list is still linked. With "qq"
  // the source itself is unknown, so nothing is linked.
  store.addProductRelation("a", {"b", "zz"});
  store.addProductRelation("qq", {"a"});
  Shopping::Product* a = store.findProduct("a");
  Shopping::Product* b = store.findProduct("b");
  EXPECT_EQ(a->relatedTo, std::vector<Shopping::Product*>{b});
  EXPECT_EQ(b->relatedFrom, std::vector<Shopping::Product*>{a});
  EXPECT_TRUE(capture.has("Shopping", "addProductRelation", LOG_ERROR, "product id not found: zz"));
  EXPECT_TRUE(capture.has("Shopping", "addProductRelation", LOG_ERROR, "product id not found: qq"));
  // A replaced product leaves no link behind to the deleted one.
  store.addProduct(product("b"));
  EXPECT_TRUE(a->relatedTo.empty());
}

// Removes itself from the multiplexer when it hears an event.
struct Leaver : EventLog {
  ShoppingMultiplexer* from = nullptr;
  // Changes the listener list while the multiplexer is going through it.
  void productsUpdated() override {
    EventLog::productsUpdated();
    from->remove(this);
  }
};

TEST(ShoppingMultiplexer, PassesEachEventToAllInOrder) {
  ShoppingMultiplexer all;
  EventLog first, second;
  Leaver leaver;
  leaver.from = &all;
  all.add(&first);
  // Placed in the middle on purpose: if its removal moved the later entries during the pass,
  // second could miss the first event.
  all.add(&leaver);
  all.add(&second);
  Shopping::Product p;
  p.id = "tip4";
  p.purchased = true;
  all.productsUpdated();
  all.purchaseFinished(p);
  all.productOwned(p);
  const std::vector<std::string> everything{"updated", "finished:tip4:1", "owned:tip4"};
  EXPECT_EQ(first.events, everything);
  EXPECT_EQ(second.events, everything);
  // The event in which it left is the last it hears.
  EXPECT_EQ(leaver.events, std::vector<std::string>{"updated"});
  EXPECT_EQ(all.count(), 2);
}

}  // namespace
