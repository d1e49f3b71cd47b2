// desktop/render/gl/priority_list_internal.h - PriorityList, the registration order of shader loaders and program factories.
#pragma once

#include <utility>
#include <vector>

// Ascending priority; a new entry goes before the first of equal or greater
// priority, so among equals the newest is asked first. Entries stay for good.
template <class T>
class PriorityList {
 public:
  void insert(T* item, int priority) {
    auto at = entries.begin();
    while (at != entries.end() && at->second < priority) ++at;
    entries.insert(at, {item, priority});
  }
  std::vector<T*> inOrder() const {
    std::vector<T*> items;
    for (const auto& e : entries) items.push_back(e.first);
    return items;
  }

 private:
  std::vector<std::pair<T*, int>> entries;
};
