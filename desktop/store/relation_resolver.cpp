// desktop/store/relation_resolver.cpp - RelationResolver, to the store's outer listener.
#include "desktop/store/relation_resolver.h"

// Forwards each store event to the outer listener set at that moment, and drops it when there is
// none.
void RelationResolver::productsUpdated() {
  if (ShoppingListener* out = store.listener()) out->productsUpdated();
}

void RelationResolver::purchaseFinished(Shopping::Product& product) {
  if (ShoppingListener* out = store.listener()) out->purchaseFinished(product);
  // product is read again after the listener returns, so the listener must not cause it to be
  // deleted.
  if (product.purchased) productOwned(product);
}

void RelationResolver::productOwned(Shopping::Product& product) {
  if (ShoppingListener* out = store.listener()) out->productOwned(product);
}
