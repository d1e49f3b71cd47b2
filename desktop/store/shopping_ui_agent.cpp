// desktop/store/shopping_ui_agent.cpp - ShoppingUI::Agent, its request queue, busy messages and purchase time-outs.
#include "desktop/store/shopping_ui_agent.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "foundation/log/log.h"

namespace ShoppingUI {

bool Request::sameAs(const Request& o) const {
  if (kind != o.kind) return false;
  if (kind == PURCHASE) return productId == o.productId;
  if (title != o.title || parent != o.parent || sections.size() != o.sections.size()) return false;
  for (size_t i = 0; i < sections.size(); i++)
    if (sections[i].header != o.sections[i].header || sections[i].products != o.sections[i].products) return false;
  return true;
}

Agent::Agent(Shopping& store) : store(store) {}

Agent::~Agent() {
  guiCancelCalls(this);
  if (jobDisplay) {
    if (retrievingShown) jobDisplay->jobFinished(&retrieving);
    if (!outstanding.empty()) jobDisplay->jobFinished(&processing);
  }
}

void Agent::showStore(const std::string& title, const std::vector<Section>& sections, GUIControl* parent) {
  Request r;
  r.kind = Request::SHOW_STORE;
  r.title = title;
  r.parent = parent;
  r.sections = sections;
  submit(std::move(r));
}

void Agent::purchaseProduct(const std::string& title, const std::string& productId) {
  Request r;
  r.kind = Request::PURCHASE;
  r.title = title;
  r.productId = productId;
  submit(std::move(r));
}

void Agent::submit(Request request) {
  for (const Request& queued : queue)
    if (queued.sameAs(request)) return;
  if (request.kind == Request::PURCHASE || known) {
    run(request);
    return;
  }
  queue.push_back(std::move(request));
  requestProducts();
}

void Agent::requestProducts() {
  if (requestPending) return;
  requestPending = true;
  if (jobDisplay && !retrievingShown) jobDisplay->jobStarted(&retrieving);
  retrievingShown = true;
  store.requestProducts();
}

void Agent::run(const Request& request) {
  if (request.kind == Request::SHOW_STORE) {
    if (showScreen) showScreen(request);
    else logPrintf("ShoppingUI::Agent", "showStore", LOG_ERROR, "no store screen for '%s'", request.title.c_str());
    return;
  }
  Shopping::Product* product = store.findProduct(request.productId);
  if (!product) return;
  GUICallbackArg arg;
  arg.value1 = nextSerial;
  outstanding.push_back({nextSerial++, product->id});
  guiCallLater(GUIMethodCallback<Agent>::make(this, &Agent::timedOut), arg, purchaseTimeout);
  if (outstanding.size() == 1 && jobDisplay) jobDisplay->jobStarted(&processing);
  store.purchase(*product);
}

void Agent::endPurchase(size_t index) {
  outstanding.erase(outstanding.begin() + long(index));
  if (outstanding.empty() && jobDisplay) jobDisplay->jobFinished(&processing);
}

void Agent::timedOut(const GUICallbackArg& arg, intptr_t) {
  for (size_t i = 0; i < outstanding.size(); i++)
    if (outstanding[i].serial == arg.value1) {
      endPurchase(i);
      return;
    }
}

void Agent::productsUpdated() {
  for (int i = 0; i < store.productCount(); i++)
    if (store.productAt(i)->available) known = true;
  if (retrievingShown) {
    if (jobDisplay) jobDisplay->jobFinished(&retrieving);
    retrievingShown = false;
  }
  requestPending = false;
  listeners.productsUpdated();
  if (queue.empty()) return;
  const Request oldest = std::move(queue.front());
  queue.pop_front();
  run(oldest);
}

// The oldest outstanding purchase of the product ends, and its time-out with it.
void Agent::purchaseFinished(Shopping::Product& product) {
  for (size_t i = 0; i < outstanding.size(); i++)
    if (outstanding[i].productId == product.id) {
      GUICallbackArg arg;
      arg.value1 = outstanding[i].serial;
      guiCancelCall(GUIMethodCallback<Agent>::make(this, &Agent::timedOut), arg);
      endPurchase(i);
      break;
    }
  listeners.purchaseFinished(product);
}

void Agent::productOwned(Shopping::Product& product) { listeners.productOwned(product); }

}  // namespace ShoppingUI
