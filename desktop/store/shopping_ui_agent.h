// desktop/store/shopping_ui_agent.h - ShoppingUI::Agent, the store's outer listener: queues the user's requests until product information is known and shows busy messages.
//
// A purchase runs at once; a store screen waits in the queue until product
// information arrives (asking the store for it once). While purchases are
// outstanding the job display shows "Processing your purchase"; each one
// ends when the store reports it or after 15 GUI seconds, whichever comes
// first, so a store that never answers does not leave the message up.
#pragma once

#include "desktop/gui/controls/gui_job_display.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/store/shopping_multiplexer.h"
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIControl;

namespace ShoppingUI {

struct Section {
  std::string header;  // markup
  std::vector<Shopping::Product*> products;
};

struct Request {
  enum Kind { PURCHASE = 0, SHOW_STORE = 1 };
  Kind kind = PURCHASE;
  std::string title;
  GUIControl* parent = nullptr;
  std::string productId;
  std::vector<Section> sections;

  // Purchases of one product; store screens of one title, parent and sections.
  bool sameAs(const Request& other) const;
};

class Agent : public ShoppingListener {
 public:
  static constexpr float purchaseTimeout = 15;  // GUI seconds

  using ScreenFunction = std::function<void(const Request&)>;

  explicit Agent(Shopping& store);
  ~Agent() override;
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  void showStore(const std::string& title, const std::vector<Section>& sections, GUIControl* parent);
  void purchaseProduct(const std::string& title, const std::string& productId);
  // Asks the store for product information, showing "Retrieving product
  // information" meanwhile, unless a request is already pending.
  void requestProducts();

  Shopping& shop() const { return store; }
  // Expires with the agent: store screens may outlive it at shutdown.
  std::weak_ptr<const void> lifetime() const { return alive; }
  bool productsKnown() const { return known; }
  int pendingPurchases() const { return int(outstanding.size()); }
  int queuedRequests() const { return int(queue.size()); }

  void productsUpdated() override;
  void purchaseFinished(Shopping::Product& product) override;
  void productOwned(Shopping::Product& product) override;

  ShoppingMultiplexer listeners;
  GUIJobDisplay* jobDisplay = nullptr;  // not owned; null: no busy messages
  ScreenFunction showScreen;            // builds and shows a store screen; null: none can be shown

 private:
  struct Purchase {
    int serial;
    std::string productId;
  };

  void submit(Request request);
  void run(const Request& request);
  void endPurchase(size_t index);
  void timedOut(const GUICallbackArg& arg, intptr_t data);

  Shopping& store;
  std::deque<Request> queue;
  std::vector<Purchase> outstanding;  // oldest first
  int nextSerial = 1;
  bool known = false;
  bool requestPending = false;
  bool retrievingShown = false;
  GUIJob retrieving{"Retrieving product information"};
  GUIJob processing{"Processing your purchase"};
  std::shared_ptr<const void> alive = std::make_shared<int>(0);
};

}  // namespace ShoppingUI
