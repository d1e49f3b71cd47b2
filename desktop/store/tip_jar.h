// desktop/store/tip_jar.h - TipJar, the tips the store sells and their running totals.
//
// Every tip is a consumable donation: buying one changes the totals and
// nothing else. One "Basic Tip" ("tip1", the reference product) is worth 100
// units; a tip bought before prices are known counts its provisional units
// until the prices arrive. The totals survive restarts in "tipjar.data".
#pragma once

#include "desktop/store/shopping.h"

class TipJar {
 public:
  struct Totals {
    int value = 0;  // thousandths of a currency unit, the sum of the prices paid
    int units = 0;
  };

  struct Product : Shopping::Product {
    int provisionalUnits = 0;  // what it counts while its price is unknown
  };

  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void tipTotalsChanged(TipJar& jar) = 0;
  };

  virtual ~TipJar() = default;

  // Not owned; null: nobody hears of changes.
  virtual void setListener(Listener* listener) = 0;
  // Adds the five tips to store (which owns them) and remembers it.
  virtual void addProducts(Shopping& store) = 0;
  virtual Totals totals() = 0;
  virtual void setTotals(Totals totals) = 0;

  // The program's one tip jar.
  static TipJar& instance();

  // Read from and written to "tipjar.data" through the virtual file layer. A
  // file that does not open or read leaves the totals as they were; a save
  // that fails leaves the old file. Both answer whether they succeeded.
  bool loadTotals();
  bool saveTotals();
};
