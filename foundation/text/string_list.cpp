// foundation/text/string_list.cpp - StringList, a list of owned C strings.
#include "foundation/text/string_list.h"

#include <cstdlib>
#include <cstring>

// The list owns the strdup copy once push returns an index. A negative result means the copy was
// not taken, so it is freed here.
void StringList::addUnique(const char* s) {
  if (!s || find(s) >= 0)
    return;
  char* copy = strdup(s);
  if (copy && items.push(copy) < 0)
    free(copy);
}

void StringList::remove(const char* s) {
  int index = find(s);
  if (index < 0)
    return;
  // The string is freed while index still leads to it.
  free(items[index]);
  items.remove(index);
}

int StringList::find(const char* s) const {
  if (!s)
    return -1;
  for (int i = 0; i < items.size(); i++)
    if (strcmp(items[i], s) == 0)
      return i;
  return -1;
}

void StringList::clear() {
  for (char* s : items)
    free(s);
  items.clear();
}
