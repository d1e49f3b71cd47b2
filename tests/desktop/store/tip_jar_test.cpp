// tests/desktop/store/tip_jar_test.cpp - tip accounting before and after prices are known, and the "tipjar.data" file.
#include "desktop/store/gui_share_shopping.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "desktop/store/shopping_listener.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "desktop/gui/text/gui_text_view.h"
#include "desktop/store/heart_particles.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"
#include "tests/desktop/store/store_test_support.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A store whose prices the test sets; product requests are only counted.
class PricedStore : public Shopping {
 public:
  void requestProducts() override { requests++; }
  void setPrice(const char* id, int price) {
    // The product must have been added already, because the result is used without a check.
    Product* p = findProduct(id);
    p->price = price;
    p->available = true;
  }
  int requests = 0;
};

// Counts reports, so a test can tell a purchase that changed the totals from one that left them
// alone.
struct ChangeCounter : TipJar::Listener {
  void tipTotalsChanged(TipJar&) override { changes++; }
  int changes = 0;
};

class Tips : public ::testing::Test {
 protected:
  // Totals are written value first, then units: value 1000 and 50 units. Starting above zero shows
  // that tips are added to what is there. The listener is attached before setTotals, yet tests
  // expect a count of 0 afterwards, so setting totals is not itself reported as a change.
  void SetUp() override {
    jar.addProducts(store);
    jar.setListener(&counter);
    jar.setTotals({1000, 50});
  }
  // A finished purchase of id, as the store reports it.
  void buy(const char* id, bool success = true) {
    // Uses the store's own product object, since the jar does not accept another object that
    // merely has the same id.
    Shopping::Product* p = store.findProduct(id);
    p->purchased = success;
    jar.purchaseFinished(*p);
  }
  PricedStore store;
  GUIShareShopping jar;
  ChangeCounter counter;
};

TEST_F(Tips, TheFiveTipsAreConsumableAndTip1IsFirst) {
  const char* titles[] = {"Basic Tip", "Appreciative Tip", "Generous Tip", "Awesome Tip", "Amazing Tip"};
  ASSERT_EQ(store.productCount(), 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(store.productAt(i)->id, "tip" + std::to_string(i + 1));
    EXPECT_EQ(store.productAt(i)->title, titles[i]);
    EXPECT_TRUE(store.productAt(i)->consumable);
  }
}

TEST_F(Tips, TipBeforePricesCountsProvisionallyUntilPricesArrive) {
  buy("tip3");
  // Without a price the tip adds 729 provisional units and no value, and the jar asks the store
  // for its products once.
  EXPECT_EQ(jar.totals().units, 50 + 729);
  EXPECT_EQ(jar.totals().value, 1000);
  EXPECT_EQ(store.requests, 1);
  EXPECT_EQ(counter.changes, 1);
  store.setPrice("tip1", 2000);
  store.setPrice("tip3", 6000);
  jar.productsUpdated();
  // Units are 100 times the tip's price over tip1's price: 6000 / 2000 gives 300. They replace the
  // provisional 729 rather than add to it, and the price now enters the value.
  EXPECT_EQ(jar.totals().units, 50 + 300);
  EXPECT_EQ(jar.totals().value, 1000 + 6000);
  EXPECT_EQ(counter.changes, 2);
  // Nothing pending any more: a second report changes nothing.
  jar.productsUpdated();
  EXPECT_EQ(jar.totals().units, 50 + 300);
  EXPECT_EQ(counter.changes, 2);
}

TEST_F(Tips, TipWithPricesKnownCountsItsPrice) {
  struct Case {
    int referencePrice, tipPrice, units, value;
    const char* note;
  };
  // 9000 / 1500 * 100 gives 600 units. A reference price of 0 cannot be divided by, so the second
  // row falls back on provisional units, while the value still grows by the known price.
  const Case cases[] = {
      {1500, 9000, 600, 9000, "priced against the Basic Tip"},
      {0, 9000, 5314, 9000, "no reference price: provisional units"},
  };
  for (const Case& c : cases) {
    // Each row starts from zero, so the totals afterwards are those of one tip.
    jar.setTotals({0, 0});
    store.setPrice("tip1", c.referencePrice);
    store.setPrice("tip5", c.tipPrice);
    jar.productsUpdated();
    buy("tip5");
    EXPECT_EQ(jar.totals().units, c.units) << c.note;
    EXPECT_EQ(jar.totals().value, c.value) << c.note;
  }
  // The tip's own price was known in both rows, so no product request was needed, even without a
  // reference price.
  EXPECT_EQ(store.requests, 0);
}

TEST_F(Tips, FailedPurchasesAndOtherProductsChangeNothing) {
  buy("tip2", false);
  // Same id and marked as purchased, but not the object the jar added to the store, so it counts
  // for nothing.
  Shopping::Product other;
  other.id = "tip2";
  other.purchased = true;
  jar.purchaseFinished(other);
  EXPECT_EQ(jar.totals().units, 50);
  EXPECT_EQ(jar.totals().value, 1000);
  EXPECT_EQ(counter.changes, 0);
  EXPECT_EQ(store.requests, 0);
}

TEST_F(Tips, TotalsStopAtTheLargestInt) {
  // Both totals start 10 below the limit. The tip is worth 500 units and 5000 in value, so a plain
  // int addition would overflow both; they have to stop at INT_MAX instead.
  jar.setTotals({INT_MAX - 10, INT_MAX - 10});
  store.setPrice("tip1", 1000);
  store.setPrice("tip4", 5000);
  jar.productsUpdated();
  buy("tip4");
  EXPECT_EQ(jar.totals().units, INT_MAX);
  EXPECT_EQ(jar.totals().value, INT_MAX);
}

// The tip jar's file in a fresh working folder, read and written through the system's files.
class TipJarFile : public ::testing::Test {
 protected:
  // The jar opens "tipjar.data" by its bare name, so the working folder decides which file it
  // gets. The old folder is noted before the change so that TearDown can go back to it.
  void SetUp() override {
    saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    VirtFILE::selectFileSystem(&files);
  }
  void TearDown() override {
    VirtFILE::selectFileSystem(nullptr);
    std::filesystem::current_path(saved);
  }
  // Reads with the standard library instead of VirtFILE, so the saved text is checked
  // independently of the code that wrote it. A file that cannot be opened gives an empty string.
  static std::string read(const char* name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempDir dir;
  std::filesystem::path saved;
  StdioFileSystem files;
  GUIShareShopping jar;
};

TEST_F(TipJarFile, LoadReadsWhatTheFileHolds) {
  struct Case {
    const char* text;
    bool ok;
    int units, value;
    const char* logged;  // part of an error or warning, "" for none
  };
  // A key the file lacks loads as 0 instead of keeping the earlier total, and a negative total
  // becomes 0 with a warning. Without a 'tipjar:' object the load fails and the earlier totals
  // stay.
  const Case cases[] = {
      {"tipjar:\nunits:700\nvalue:12000\n", true, 700, 12000, ""},
      {"tipjar:\nunits:5\n", true, 5, 0, ""},
      {"# saved\n\ntipjar:\nvalue:9\n", true, 0, 9, ""},
      {"tipjar:\nunits:-3\nvalue:4\n", true, 0, 4, "negative totals"},
      {"", false, 77, 88, "expected a 'tipjar:' object"},
      {"other:\nunits:5\n", false, 77, 88, "expected a 'tipjar:' object"},
  };
  for (const Case& c : cases) {
    dir.write("tipjar.data", c.text);
    // Value 88 and units 77 appear in no file text, so finding them afterwards proves that a
    // failed load touched nothing.
    jar.setTotals({88, 77});
    LogCapture capture;
    EXPECT_EQ(jar.loadTotals(), c.ok) << c.text;
    EXPECT_EQ(jar.totals().units, c.units) << c.text;
    EXPECT_EQ(jar.totals().value, c.value) << c.text;
    // A load that succeeds may only warn, one that fails logs an error, and a row with no expected
    // text must log nothing at all.
    if (*c.logged) EXPECT_TRUE(capture.has("TipJar", "loadTotals", c.ok ? LOG_WARN : LOG_ERROR, c.logged)) << c.text;
    else EXPECT_TRUE(capture.entries().empty()) << capture.text();
  }
}

TEST_F(TipJarFile, MissingFileLeavesTheTotals) {
  jar.setTotals({3, 4});
  EXPECT_FALSE(jar.loadTotals());
  EXPECT_EQ(jar.totals().value, 3);
  EXPECT_EQ(jar.totals().units, 4);
}

TEST_F(TipJarFile, SavedTotalsLoadBack) {
  jar.setTotals({6000, 300});
  ASSERT_TRUE(jar.saveTotals());
  EXPECT_EQ(read("tipjar.data"), "tipjar:\nunits:300\nvalue:6000\n\n");
  // A second jar does the loading, so the numbers can only have come from the file.
  GUIShareShopping other;
  ASSERT_TRUE(other.loadTotals());
  EXPECT_EQ(other.totals().value, 6000);
  EXPECT_EQ(other.totals().units, 300);
}

}  // namespace

namespace {

// The tip jar's windows, shown by the application's popup manager.
class TipJarWindows : public guitest::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    jar.addProducts(store);
  }
  void buy(const char* id, bool success) {
    Shopping::Product* p = store.findProduct(id);
    p->purchased = success;
    jar.purchaseFinished(*p);
    settle();
  }
  // Null when the current popup is of another kind or there is none, so tests assert on the result
  // before using it.
  GUIPopMessageWindow* shownWindow() { return dynamic_cast<GUIPopMessageWindow*>(manager->getCurrent().control); }
  PricedStore store;
  GUIShareShopping jar;
};

TEST_F(TipJarWindows, AFailedPurchaseSaysSo) {
  buy("tip2", false);
  GUIPopMessageWindow* w = shownWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->titleLabel->getText(), "Tip Jar");
  ASSERT_NE(w->textView, nullptr);
  ASSERT_NE(w->textView->layout.text, nullptr);
  EXPECT_STREQ(w->textView->layout.text, "Purchase failed.");
}

TEST_F(TipJarWindows, ATipIsThankedWithHeartsOverTheThanks) {
  buy("tip3", true);
  GUIPopMessageWindow* w = shownWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->titleLabel->getText(), "Tip Jar");
  // The thanks are a document with child controls, unlike the plain text view of a failed
  // purchase.
  auto* doc = dynamic_cast<GUIDocView*>(w->content);
  ASSERT_NE(doc, nullptr);
  HeartParticles::Border* hearts = nullptr;
  for (GUIControl* c : doc->getChildren())
    if (auto* b = dynamic_cast<HeartParticles::Border*>(c)) hearts = b;
  ASSERT_NE(hearts, nullptr);
  // The border has the document's full size, so the hearts can rise over all of the text.
  EXPECT_EQ(hearts->getRect().width, doc->getRect().width);
  EXPECT_EQ(hearts->getRect().height, doc->getRect().height);
  EXPECT_GT(hearts->hearts.nextId, 0) << "hearts rise while it is shown";
}

}  // namespace
