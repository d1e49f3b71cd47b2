// desktop/store/shopping_multiplexer.h - ShoppingMultiplexer, a store listener that passes each event to several.
#pragma once

#include "desktop/store/shopping_listener.h"
#include <vector>

class ShoppingMultiplexer : public ShoppingListener {
 public:
  // Not owned; a listener added twice hears each event twice.
  void add(ShoppingListener* listener);
  // Every entry of listener goes.
  void remove(ShoppingListener* listener);
  int count() const { return int(listeners.size()); }

  void productsUpdated() override;
  void purchaseFinished(Shopping::Product& product) override;
  void productOwned(Shopping::Product& product) override;

 private:
  template <class Event>
  void forEach(Event event);

  std::vector<ShoppingListener*> listeners;
};
