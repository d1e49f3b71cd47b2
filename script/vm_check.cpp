// script/vm_check.cpp - VMCheck, a process-wide registry of valid memory ranges for debugging.
#include "script/vm_check.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {

// Keeps one mutex-guarded list of half-open address ranges that debugging code registers,
// invalidates and checks. An invalidated range stays listed, so that a later check can name it,
// until an overlapping add or clearAll removes it. Since add drops what it overlaps, no two
// records share an address and a lookup may stop at its first hit.
struct Record {
  const char* begin;
  const char* end;
  bool valid;
  SString description;
  int serial;
};

struct Registry {
  std::mutex mutex;
  std::vector<Record> records;
  int serial = 0;
};

Registry& registry() {
  // Built on first use, so a check made during static initialisation finds it ready.
  static Registry r;
  return r;
}

const char* bytes(const void* p) { return static_cast<const char*>(p); }

// Ranges that only touch do not overlap: for [0,16) and [16,32) the second test is 16 < 16.
bool overlaps(const Record& r, const char* begin, const char* end) { return r.begin < end && begin < r.end; }

}  // namespace

VMCheck::VMCheck(const void* address, const char* note) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const char* a = bytes(address);
  // Points into the list, so the lock must be held until the last print.
  const Record* found = nullptr;
  for (const Record& record : r.records)
    if (a >= record.begin && a < record.end) {
      found = &record;
      break;
    }
  if (found && found->valid) return;
  printf("VMCheck: %p not valid", address);
  if (note) printf(" (%s)", note);
  printf("\n");
  if (found)
    printf("VMCheck: %4d. %p-%p %s\n", found->serial, static_cast<const void*>(found->begin),
           static_cast<const void*>(found->end), found->description.c_str());
}

void VMCheck::add(const void* begin, const void* end, const char* description) {
  if (!(bytes(begin) < bytes(end))) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // A partly covered record goes as a whole: adding [8,12) removes [0,16), and address 4 is then
  // in no range.
  std::vector<Record> kept;
  for (Record& record : r.records)
    if (!overlaps(record, bytes(begin), bytes(end))) kept.push_back(record);
  r.records.swap(kept);
  r.records.push_back({bytes(begin), bytes(end), true, SString(description ? description : ""), ++r.serial});
}

void VMCheck::invalidate(const void* begin, const void* end) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Here too a partial overlap counts for the whole record: invalidating [8,12) makes all of
  // [0,16) not valid.
  for (Record& record : r.records)
    if (overlaps(record, bytes(begin), bytes(end))) record.valid = false;
}

void VMCheck::printAll() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const Record& record : r.records)
    printf("%4d. %p-%p %c %s\n", record.serial, static_cast<const void*>(record.begin),
           static_cast<const void*>(record.end), record.valid ? ' ' : '-', record.description.c_str());
}

void VMCheck::clearAll() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.records.clear();
  r.serial = 0;
}
