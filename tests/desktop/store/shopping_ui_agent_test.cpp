// tests/desktop/store/shopping_ui_agent_test.cpp - the store agent: queued store screens, busy messages and purchase time-outs.
#include "desktop/store/shopping_ui_agent.h"

#include "desktop/store/gui_share_shopping.h"
#include "tests/desktop/store/store_test_support.h"
#include "tests/test_support.h"

namespace {

using ShoppingUI::Agent;
using storetest::EventLog;
using storetest::product;

// "+<job>" when started, "-<job>" when finished.
struct JobLog : GUIJobDisplay {
  void jobStarted(const GUIJob* job) override { events.push_back(std::string("+") + job->description); }
  void jobFinished(const GUIJob* job) override { events.push_back(std::string("-") + job->description); }
  std::vector<std::string> events;
};

// A store that answers only when the test says.
class QuietStore : public Shopping {
 public:
  void requestProducts() override { requests++; }
  // Keeps pointers to the store's own products, valid as long as no product is replaced by another
  // with the same id.
  void purchase(Product& p) override { purchases.push_back(&p); }
  // Marks everything available before telling the listener, which may show a queued screen within
  // the call.
  void report() {
    for (int i = 0; i < productCount(); i++) productAt(i)->available = true;
    resolverListener().productsUpdated();
  }
  // The result is written to the product first, because the event carries only the product.
  void finish(Product& p, bool ok) {
    p.purchased = ok;
    resolverListener().purchaseFinished(p);
  }
  int requests = 0;
  std::vector<Product*> purchases;
};

// Chains the parts as a program would: the store reports to the agent, which passes events on to
// heard, sends busy messages to jobs and opens screens through showScreen, here reduced to noting
// the title.
class StoreAgent : public storetest::StoreClock {
 protected:
  void SetUp() override {
    StoreClock::SetUp();
    store.addProduct(product("tip1"));
    store.addProduct(product("tip2"));
    agent = new Agent(store);
    store.setListener(agent);
    agent->jobDisplay = &jobs;
    agent->listeners.add(&heard);
    agent->showScreen = [this](const ShoppingUI::Request& r) { screens.push_back(r.title); };
  }
  void TearDown() override {
    // The store is a member and outlives the agent, which holds a reference to it.
    delete agent;
    StoreClock::TearDown();
  }
  QuietStore store;
  Agent* agent = nullptr;
  JobLog jobs;
  EventLog heard;
  std::vector<std::string> screens;
};

TEST_F(StoreAgent, AStoreScreenAskedTwiceBeforeProductInformationIsQueuedOnce) {
  const std::vector<ShoppingUI::Section> sections{{"<b>Tips</b>", {store.findProduct("tip1")}}};
  agent->showStore("Tip Jar", sections, nullptr);
  // An equal request finds the first one waiting and adds neither a screen nor a second question
  // to the store.
  agent->showStore("Tip Jar", sections, nullptr);
  EXPECT_EQ(agent->queuedRequests(), 1);
  EXPECT_EQ(store.requests, 1);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(jobs.events, std::vector<std::string>{"+Retrieving product information"});
  // One update shows the waiting screen, empties the queue, ends the busy message and still
  // reaches the agent's own listeners.
  store.report();
  EXPECT_TRUE(agent->productsKnown());
  EXPECT_EQ(screens, std::vector<std::string>{"Tip Jar"});
  EXPECT_EQ(agent->queuedRequests(), 0);
  EXPECT_EQ(jobs.events.back(), "-Retrieving product information");
  EXPECT_EQ(heard.events, std::vector<std::string>{"updated"});
  // Known now: shown at once, nothing asked.
  agent->showStore("Tip Jar", sections, nullptr);
  EXPECT_EQ(screens.size(), 2u);
  EXPECT_EQ(store.requests, 1);
}

TEST_F(StoreAgent, TwoPurchasesKeepTheBusyMessageUntilBothEnd) {
  struct Case {
    bool firstReports;  // the first purchase reports after 2 s; else it is lost
    const char* note;
  };
  // Purchases begin at 0 s and 1 s. At 15.5 s the first has ended by report or time-out, while the
  // second, 14.5 s old, still counts. At 16.5 s that one is 15.5 s old and given up.
  const Case cases[] = {{false, "both lost"}, {true, "first reported, second lost"}};
  for (const Case& c : cases) {
    // Both cases run on the same fixture, so the records of the first must not count in the
    // second.
    jobs.events.clear();
    store.purchases.clear();
    agent->purchaseProduct("?", "tip1");
    advance(1);
    agent->purchaseProduct("?", "tip2");
    EXPECT_EQ(agent->pendingPurchases(), 2) << c.note;
    advance(1);
    if (c.firstReports) store.finish(*store.purchases[0], true);
    advance(13.5);  // 15.5 s after the first purchase
    EXPECT_EQ(agent->pendingPurchases(), 1) << c.note;
    // A single start and no finish: both purchases share one message, and the end of the first
    // must not take it away.
    EXPECT_EQ(jobs.events, std::vector<std::string>{"+Processing your purchase"}) << c.note;
    advance(1);  // 15.5 s after the second one
    EXPECT_EQ(agent->pendingPurchases(), 0) << c.note;
    EXPECT_EQ(jobs.events.back(), "-Processing your purchase") << c.note;
  }
  // A report after its time-out ends nothing more, and is still passed on.
  heard.events.clear();
  // The entry is left from the last case, whose tip2 purchase has already been given up.
  store.finish(*store.purchases[1], false);
  EXPECT_EQ(agent->pendingPurchases(), 0);
  EXPECT_EQ(heard.events, std::vector<std::string>{"finished:tip2:0"});
}

TEST_F(StoreAgent, UnknownProductsAreNotBought) {
  agent->purchaseProduct("?", "tip9");
  // The id is looked up before anything starts, so neither a purchase nor a busy message comes of
  // it.
  EXPECT_TRUE(store.purchases.empty());
  EXPECT_EQ(agent->pendingPurchases(), 0);
  EXPECT_TRUE(jobs.events.empty());
}

TEST_F(StoreAgent, ATipBeforePricesAsksThroughTheAgentOnce) {
  GUIShareShopping jar;
  // Adds the jar's products to those of the fixture; those with the same id take the place of the
  // earlier ones, so pointers are fetched only after this.
  jar.addProducts(store);
  jar.setAgent(agent);
  agent->listeners.add(&jar);
  Shopping::Product* generous = store.findProduct("tip3");
  // A tip may be bought while its price is unknown. The store never answers the question for
  // prices here, so the second purchase finds that request still pending and must not send
  // another.
  agent->purchaseProduct("?", "tip3");
  store.finish(*generous, true);
  agent->purchaseProduct("?", "tip3");
  store.finish(*generous, true);
  EXPECT_EQ(store.requests, 1) << "one request pending";
  // Each purchase of tip3 counts 729 units, which makes 1458 for the two.
  EXPECT_EQ(jar.totals().units, 2 * 729);
  EXPECT_EQ(jobs.events.front(), "+Processing your purchase");
  EXPECT_NE(std::find(jobs.events.begin(), jobs.events.end(), "+Retrieving product information"), jobs.events.end());
}

}  // namespace
