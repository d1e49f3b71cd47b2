// desktop/store/shopping.cpp - Shopping, the base store and its product list.
#include "desktop/store/shopping.h"

#include "desktop/store/relation_resolver.h"
#include "foundation/log/log.h"

// Keeps the products in a list, which gives their order, and in a map for finding them by id; both
// hold the same pointers, and addProduct keeps them in step. Results go out through the resolver.
// The base operations report before they return, so a caller must be ready to hear the answer
// during its own call.
Shopping::Shopping() : resolver(new RelationResolver(*this)) {}

Shopping::~Shopping() {
  delete resolver;
  productsById.clear();
  // Products are deleted through the list alone, newest first, since the map holds the same
  // pointers.
  for (auto it = products.rbegin(); it != products.rend(); ++it) delete *it;
}

ShoppingListener& Shopping::resolverListener() { return *resolver; }

void Shopping::requestProducts() { resolver->productsUpdated(); }

void Shopping::purchase(Product& product) {
  // Reset before reporting, because the resolver reads it to decide whether productOwned follows.
  product.purchased = false;
  resolver->purchaseFinished(product);
}

void Shopping::addProduct(Product* product) {
  if (!product) return;
  auto found = productsById.find(product->id);
  if (found == productsById.end()) {
    products.push_back(product);
    productsById[product->id] = product;
    return;
  }
  Product* old = found->second;
  // Adding the same object again must end here; going on would delete the product still in use.
  if (old == product) return;
  for (Product*& p : products)
    if (p == old) p = product;
  // Links to the old product are removed before it is deleted, or they would dangle. The new
  // product does not inherit them, so they must be added again.
  for (Product* p : products) {
    std::erase(p->relatedTo, old);
    std::erase(p->relatedFrom, old);
  }
  found->second = product;
  delete old;
}

Shopping::Product* Shopping::findProduct(const std::string& id) const {
  auto found = productsById.find(id);
  return found == productsById.end() ? nullptr : found->second;
}

Shopping::Product* Shopping::productAt(int index) const {
  if (index < 0 || index >= productCount()) return nullptr;
  return products[size_t(index)];
}

void Shopping::addProductRelation(const std::string& id, const std::vector<std::string>& relatedIds) {
  Product* product = findProduct(id);
  if (!product) {
    logPrintf("Shopping", "addProductRelation", LOG_ERROR, "product id not found: %s", id.c_str());
    return;
  }
  for (const std::string& otherId : relatedIds) {
    Product* other = findProduct(otherId);
    if (!other) {
      logPrintf("Shopping", "addProductRelation", LOG_ERROR, "product id not found: %s", otherId.c_str());
      continue;
    }
    // Both directions are written together. Nothing checks for an existing link, so repeating the
    // call stores it twice.
    product->relatedTo.push_back(other);
    other->relatedFrom.push_back(product);
  }
}
