// desktop/store/shopping_multiplexer.cpp - ShoppingMultiplexer, in the order the listeners were added.
#include "desktop/store/shopping_multiplexer.h"

#include <algorithm>

void ShoppingMultiplexer::add(ShoppingListener* listener) {
  if (listener) listeners.push_back(listener);
}

void ShoppingMultiplexer::remove(ShoppingListener* listener) { std::erase(listeners, listener); }

// Over a copy: a listener may remove itself (a store screen closing) while it hears an event.
template <class Event>
void ShoppingMultiplexer::forEach(Event event) {
  const std::vector<ShoppingListener*> now = listeners;
  for (ShoppingListener* l : now)
    if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) event(*l);
}

void ShoppingMultiplexer::productsUpdated() {
  forEach([](ShoppingListener& l) { l.productsUpdated(); });
}

void ShoppingMultiplexer::purchaseFinished(Shopping::Product& product) {
  forEach([&](ShoppingListener& l) { l.purchaseFinished(product); });
}

void ShoppingMultiplexer::productOwned(Shopping::Product& product) {
  forEach([&](ShoppingListener& l) { l.productOwned(product); });
}
