// genetics/f8/f8_param_list.h - f8_ParamList, the named numeric parameters of one f8 production.
//
// An ordered list of names (a name may occur twice when a definition lists it
// twice) and a value per name. The values may hold names that are not in the
// list: reading any name enters it with 0. Positions are 1-based.
#pragma once

#include "foundation/text/sstring.h"
#include <map>
#include <string>
#include <vector>

class f8_ParamList {
 public:
  // Position of the first occurrence, -1 when absent.
  int indexOf(const SString& name) const;
  bool has(const SString& name) const { return indexOf(name) > 0; }
  int size() const { return (int)names.size(); }
  // position: 1 to size().
  const SString& nameAt(int position) const { return names[position - 1]; }
  // position -1 appends; otherwise inserts before position (1 to size() + 1).
  // Sets the name's value either way.
  void add(const SString& name, int position, double value);
  // Removes the first occurrence and the value; the name must occur.
  void removeNamed(const SString& name);
  // Enters 0 for a name without a value.
  double valueOf(const SString& name);
  void setValue(const SString& name, double value) { values[name.c_str()] = value; }

 private:
  std::vector<SString> names;
  std::map<std::string, double> values;
};
