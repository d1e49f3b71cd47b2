// foundation/param/param_value_snapshot.cpp - ParamValueSnapshot, a saved set of property values by id.
#include "foundation/param/param_value_snapshot.h"

#include "foundation/param/mutable_param.h"
#include "foundation/param/param_interface.h"
#include <cstring>

bool ParamValueSnapshot::accept(ParamInterface&, int) { return true; }

void ParamValueSnapshot::capture(ParamInterface& source) {
  int count = source.getPropCount();
  for (int i = 0; i < count; i++) {
    const char* type = source.getType(i);
    const char* id = source.getId(i);
    if (!id || !type || !type[0] || !strchr("dfsox", type[0]) || !accept(source, i)) continue;
    items.push(new Item{SString(id), source.get(i)});
  }
}

void ParamValueSnapshot::restoreInto(MutableParam& target) {
  for (const Item* item : items) {
    int j = target.findId(item->id.c_str());
    if (j < 0) j = target.addProperty(nullptr, item->id.c_str(), "x", nullptr, nullptr, 0, 0, -1);
    // Typed by the field's letter, so an existing "d" or "s" property keeps its own kind of value.
    if (j >= 0) target.set(j, item->value);
  }
}

void ParamValueSnapshot::clear() {
  for (Item* item : items) delete item;
  items.clear();
}
