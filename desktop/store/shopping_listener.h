// desktop/store/shopping_listener.h - ShoppingListener, the three events a store reports.
#pragma once

#include "desktop/store/shopping.h"

class ShoppingListener {
 public:
  virtual ~ShoppingListener() = default;
  // Product information (availability, prices) arrived.
  virtual void productsUpdated() = 0;
  // A purchase ended; product.purchased tells whether it succeeded.
  virtual void purchaseFinished(Shopping::Product& product) = 0;
  // The product counts as owned after a successful purchase.
  virtual void productOwned(Shopping::Product& product) = 0;
};
