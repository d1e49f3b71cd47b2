// tests/desktop/store/store_test_support.h - a store listener that writes what it hears, a GUI clock stepped by hand and a seeded generator.
#pragma once

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/store/shopping_listener.h"
#include "foundation/math/random_generator.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace storetest {

// "updated", "finished:<id>:<0|1>", "owned:<id>".
class EventLog : public ShoppingListener {
 public:
  void productsUpdated() override { events.push_back("updated"); }
  void purchaseFinished(Shopping::Product& p) override {
    events.push_back("finished:" + p.id + ":" + (p.purchased ? "1" : "0"));
  }
  void productOwned(Shopping::Product& p) override { events.push_back("owned:" + p.id); }
  std::vector<std::string> events;
};

inline Shopping::Product* product(const char* id, const char* title = "") {
  auto* p = new Shopping::Product;
  p->id = id;
  p->title = title;
  p->consumable = true;
  return p;
}

// GUI time starts at 100 and moves only when the test says; random draws come from a generator seeded with seed.
class StoreClock : public ::testing::Test {
 protected:
  void SetUp() override {
    guiClearCalls();
    random.setSeed(seed);
    previous = setThreadRandomGenerator(&random);
    setTime(100);
  }
  void TearDown() override {
    guiClearCalls();
    setThreadRandomGenerator(previous);
    setAppTime(-1);
    guiUpdateTime();
  }
  static void setTime(double t) {
    setAppTime(t);
    guiUpdateTime();
  }
  // Runs the due calls every step seconds until GUI time has moved by seconds.
  static void advance(double seconds, double step = 0.1) {
    const double end = appTime() + seconds;
    while (appTime() + 1e-9 < end) {
      setTime(std::min(end, appTime() + step));
      guiRunCalls();
    }
  }

  uint32_t seed = 12345;
  RandomGenerator random;
  RandomGenerator* previous = nullptr;
};

}  // namespace storetest
