// genetics/f8/f8_param_list.cpp - F8ParamList, the named numeric parameters of one f8 production.
#include "genetics/f8/f8_param_list.h"

#include <cassert>

int F8ParamList::indexOf(const SString& name) const {
  for (size_t i = 0; i < names.size(); i++)
    if (names[i] == name) return (int)i + 1;
  return -1;
}

void F8ParamList::add(const SString& name, int position, double value) {
  if (position == -1) {
    names.push_back(name);
  } else {
    assert(position >= 1 && position <= size() + 1);
    names.insert(names.begin() + (position - 1), name);
  }
  values[name.c_str()] = value;
}

void F8ParamList::removeNamed(const SString& name) {
  int position = indexOf(name);
  assert(position > 0);
  if (position <= 0) return;
  names.erase(names.begin() + (position - 1));
  values.erase(name.c_str());
}

double F8ParamList::valueOf(const SString& name) { return values[name.c_str()]; }
