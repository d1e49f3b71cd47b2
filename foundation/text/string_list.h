// foundation/text/string_list.h - StringList, a list of owned C strings.
#pragma once

#include "foundation/containers/slist.h"

// Strings are copied in and freed when removed, cleared or destroyed.
class StringList {
 public:
  StringList() = default;
  ~StringList() { clear(); }
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;

  int size() const { return items.size(); }
  // Null outside the list.
  const char* get(int index) const { return items.get(index); }
  // The iteration cursor, moved by removals as in SListTempl.
  int getPosition() const { return items.getPosition(); }
  void setPosition(int p) { items.setPosition(p); }

  // Appends a copy unless an equal string is already there.
  void addUnique(const char* s);
  // Removes and frees the first equal string; nothing when absent.
  void remove(const char* s);
  // Index of the first equal string, -1 when absent.
  int find(const char* s) const;
  void clear();

 private:
  PtrListTempl<char*> items;
};
