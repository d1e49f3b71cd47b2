// foundation/param/param_value_snapshot.h - ParamValueSnapshot, a saved set of property values by id.
//
// capture() keeps (id, value) pairs of the value fields that accept() takes;
// restoreInto() puts them back into a MutableParam, creating an "x" property
// for each id it lacks. Procedures hold no value and are never captured.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

class MutableParam;
class ParamInterface;

class ParamValueSnapshot {
 public:
  ParamValueSnapshot() = default;
  ParamValueSnapshot(const ParamValueSnapshot&) = delete;
  ParamValueSnapshot& operator=(const ParamValueSnapshot&) = delete;
  virtual ~ParamValueSnapshot() { clear(); }

  // Which fields capture() keeps; the default keeps all.
  virtual bool accept(ParamInterface& source, int index);

  // Appends the accepted fields of source, in index order.
  void capture(ParamInterface& source);
  // Sets each saved value in target by id (typed by the field's letter),
  // reporting changes through target's onSetOrCall.
  void restoreInto(MutableParam& target);
  void clear();

  int size() const { return items.size(); }
  const SString& getId(int k) const { return items[k]->id; }
  const ExtValue& getValue(int k) const { return items[k]->value; }

 private:
  struct Item {
    SString id;
    ExtValue value;
  };
  PtrListTempl<Item*> items;
};
