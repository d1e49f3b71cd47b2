// sim/population/group_rows.h - GroupRows, the row functions that the script classes GenePool and Population share.
//
// Group is GenGroup or LiveGroup; the rows' object is the group itself.
#pragma once

#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"

template <class Group>
struct GroupRows {
  static int set_name(void* o, const ExtValue* v) { return self(o)->setName(v->getString()) ? PSET_CHANGED : 0; }
  static void get_size(void* o, ExtValue* r) { r->setInt(self(o)->getMemberCount()); }
  static void p_findUID(void* o, ExtValue* a, ExtValue* r) { r->setInt(self(o)->indexOfUID(a[0].getString())); }
  // getStatsMin (kind 0), getStatsAvg (1) and getStatsMax (2).
  template <int kind>
  static void p_getStats(void* o, ExtValue* a, ExtValue* r) {
    SString field = a[0].getString();  // read first: the result may share the argument's cell
    self(o)->getStat(field, kind, r);
  }
  static void p_refreshGUI(void* o, ExtValue*, ExtValue* r) {
    self(o)->changed(-1);
    r->setNull();
  }

  // The member position that get's argument names: a text not starting with
  // a digit is a uid, anything else an index (checked, logged under
  // className.get); -1 when there is no such member.
  static int getPosition(Group* g, const ExtValue& x, const char* className) {
    if (x.getType() == TypeString) {
      SString text = x.getString();
      if (!(text.c_str()[0] >= '0' && text.c_str()[0] <= '9')) return g->indexOfUID(text);
    }
    int i = x.getInt();
    return g->checkIndex(i, className, "get") ? i : -1;
  }

 private:
  static Group* self(void* o) { return static_cast<Group*>(o); }
};
