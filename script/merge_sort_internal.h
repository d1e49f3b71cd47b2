// script/merge_sort_internal.h - mergeSort, a bottom-up merge sort of an array of pointers.
//
// Unlike std::sort it stays inside the array whatever the comparison answers
// (a script comparator need not be a strict weak order), in O(n log n)
// comparisons. less(a, b) true puts a before b; otherwise the earlier one stays first.
#pragma once

#include <cstdint>
#include <vector>

template <class T, class Less>
void mergeSort(T* items, int count, Less less) {
  if (count < 2) return;
  std::vector<T> buffer(items, items + count);
  T* from = items;
  T* to = buffer.data();
  for (int64_t width = 1; width < count; width *= 2) {
    for (int64_t start = 0; start < count; start += 2 * width) {
      int64_t middle = start + width < count ? start + width : count;
      int64_t end = middle + width < count ? middle + width : count;
      int64_t left = start, right = middle, out = start;
      while (left < middle && right < end) to[out++] = less(from[right], from[left]) ? from[right++] : from[left++];
      while (left < middle) to[out++] = from[left++];
      while (right < end) to[out++] = from[right++];
    }
    T* swap = from;
    from = to;
    to = swap;
  }
  if (from != items)
    for (int i = 0; i < count; i++) items[i] = from[i];
}
