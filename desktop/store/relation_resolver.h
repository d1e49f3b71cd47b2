// desktop/store/relation_resolver.h - RelationResolver, the store's own listener: passes events out and adds productOwned after a success.
#pragma once

#include "desktop/store/shopping_listener.h"

class RelationResolver : public ShoppingListener {
 public:
  explicit RelationResolver(Shopping& store) : store(store) {}

  void productsUpdated() override;
  // Followed by productOwned when the purchase succeeded.
  void purchaseFinished(Shopping::Product& product) override;
  void productOwned(Shopping::Product& product) override;

 private:
  Shopping& store;
};
