// genetics/f8/f8_param_list.cpp - f8_ParamList, the named numeric parameters of one f8 production.
#include "genetics/f8/f8_param_list.h"

#include <cassert>

// Keeps the ordered names and the value map of a production's parameters together: add writes to
// both, and removeNamed takes one entry from each.
int f8_ParamList::indexOf(const SString& name) const {
  for (size_t i = 0; i < names.size(); i++)
    if (names[i] == name) return (int)i + 1;
  return -1;
}

void f8_ParamList::add(const SString& name, int position, double value) {
  if (position == -1) {
    names.push_back(name);
  } else {
    assert(position >= 1 && position <= size() + 1);
    names.insert(names.begin() + (position - 1), name);
  }
  values[name.c_str()] = value;
}

void f8_ParamList::removeNamed(const SString& name) {
  int position = indexOf(name);
  assert(position > 0);
  // Where assert is compiled out, an absent name leaves both the list and the values unchanged.
  if (position <= 0) return;
  names.erase(names.begin() + (position - 1));
  values.erase(name.c_str());
}

double f8_ParamList::valueOf(const SString& name) { return values[name.c_str()]; }
