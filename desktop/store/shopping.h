// desktop/store/shopping.h - Shopping, the store interface: products, the four store operations and who hears the results.
//
// A store implementation reports every event to its resolver (a
// RelationResolver it owns), which passes it on to the outer listener that
// the application sets. The base store sells nothing: it answers at once,
// every purchase failing, and cannot shop. Products are owned by the store
// and never removed, so pointers to them stay valid while it lives.
#pragma once

#include <map>
#include <string>
#include <vector>

class ShoppingListener;
class RelationResolver;

class Shopping {
 public:
  struct Product {
    virtual ~Product() = default;

    std::string id;  // the key in the store
    std::string title;
    std::string description;
    std::string priceText;    // "$%.2f", filled by the store
    int price = 0;            // thousandths of a currency unit; 0 until the store reports it
    bool consumable = false;  // can be bought again and again
    bool available = false;   // the store has reported product information for it
    bool purchased = false;   // the result of the last purchase of it
    // Product relations, kept in both directions; not owned.
    std::vector<Product*> relatedTo;
    std::vector<Product*> relatedFrom;
  };

  Shopping();
  Shopping(const Shopping&) = delete;
  Shopping& operator=(const Shopping&) = delete;
  virtual ~Shopping();

  virtual void start() {}
  // Whether tips can be offered at all.
  virtual bool canShop() { return false; }
  // A simulated store: nothing it sells is paid for, and its screens say so.
  virtual bool isTestStore() const { return false; }
  // Reports productsUpdated when the information is there (the base store: at once).
  virtual void requestProducts();
  // Reports purchaseFinished when the purchase ends (the base store: at once, failed).
  virtual void purchase(Product& product);

  // The store owns product. One with the same id takes the old one's place
  // (in the list and the map) and the old one is deleted.
  void addProduct(Product* product);
  Product* findProduct(const std::string& id) const;
  // Null when index is not below productCount().
  Product* productAt(int index) const;
  int productCount() const { return int(products.size()); }
  // Links id both ways to each of relatedIds; unknown ids are logged and skipped.
  void addProductRelation(const std::string& id, const std::vector<std::string>& relatedIds);

  // Not owned; null: events go nowhere.
  void setListener(ShoppingListener* listener) { outerListener = listener; }
  ShoppingListener* listener() const { return outerListener; }

 protected:
  // Where implementations report.
  ShoppingListener& resolverListener();

 private:
  std::vector<Product*> products;  // in the order added
  std::map<std::string, Product*> productsById;
  RelationResolver* resolver;
  ShoppingListener* outerListener = nullptr;
};
