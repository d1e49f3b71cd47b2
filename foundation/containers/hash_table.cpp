// foundation/containers/hash_table.cpp - HashTable, chained hashing from SString keys to untyped pointers.
#include "foundation/containers/hash_table.h"

#include "foundation/log/log.h"
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

// Stores entries in chains, one per bucket, and finds them through findLink, which put, get and
// remove share. findOrAdd does the inserting and grows the array through resize once the count
// reaches thresholdFor's limit. Structural changes raise sync, which enumerators compare with
// their own copy; removeCurrent raises both so that its enumerator can go on. The bucket array may
// be null after clear, so the lookups test for that before they call findLink.
int HashTable::thresholdFor(int size, float loadFactor) {
  double t = (double)size * loadFactor;
  return t >= (double)INT_MAX ? INT_MAX : (int)t;
}

void HashTable::init(int newSize, float newLoadFactor) {
  if (newSize < 1) {
    logPrintf("HashTable", "init", LOG_ERROR, "Invalid size %d, using %d", newSize, kDefaultSize);
    newSize = kDefaultSize;
  }
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(newLoadFactor > 0 && std::isfinite(newLoadFactor))) {
    logPrintf("HashTable", "init", LOG_ERROR, "Invalid load factor %g, using %g",
              (double)newLoadFactor, (double)kDefaultLoadFactor);
    newLoadFactor = kDefaultLoadFactor;
  }
  // The old contents go before the new array is allocated, so a failed allocation leaves an empty
  // table without buckets.
  clear();
  buckets = (HashEntry**)calloc((size_t)newSize, sizeof(HashEntry*));
  if (!buckets) {
    logPrintf("HashTable", "init", LOG_CRITICAL, "Out of memory for %d buckets", newSize);
    return;
  }
  size = newSize;
  loadFactor = newLoadFactor;
  threshold = thresholdFor(size, loadFactor);
  count = 0;
  sync++;
}

// Returns the address of the pointer that leads to the entry, or of the null that ends the chain.
// A caller can thus unlink the entry without knowing its predecessor. Needs a bucket array; the
// modulo would divide by zero without one.
HashEntry** HashTable::findLink(const SString& key, unsigned int h) const {
  HashEntry** link = &buckets[h % (unsigned int)size];
  while (*link && !((*link)->hash == h && (*link)->key == key)) link = &(*link)->next;
  return link;
}

// A null result can mean a new key, an old value that was null, or a failed insert.
void* HashTable::put(const SString& key, void* value) {
  HashEntry* entry = findOrAdd(key);
  if (!entry) return nullptr;
  void* previous = entry->value;
  entry->value = value;
  return previous;
}

HashEntry* HashTable::findOrAdd(const SString& key) {
  if (!buckets) init();
  if (!buckets) return nullptr;
  unsigned int h = hash(key);
  HashEntry** link = findLink(key, h);
  if (*link) return *link;
  if (count == INT_MAX) {
    logPrintf("HashTable", "findOrAdd", LOG_CRITICAL, "The table is full (%d entries)", count);
    return nullptr;
  }
  // The test comes before the insert: with 11 buckets the threshold is 8 (8.25 cut), so the ninth
  // entry grows the table to 23 buckets and a threshold of 17. The size limit keeps size * 2 + 1
  // within int. If resize fails, the entry still goes in and the chains just get longer.
  if (count >= threshold && size <= (INT_MAX - 1) / 2) resize(size * 2 + 1);
  HashEntry* entry = new (std::nothrow) HashEntry{h, key, nullptr, nullptr};
  if (!entry) {
    logPrintf("HashTable", "findOrAdd", LOG_CRITICAL, "Out of memory for a new entry");
    return nullptr;
  }
  // The bucket is worked out again because resize may have replaced the array, which leaves link
  // pointing into freed memory.
  HashEntry*& head = buckets[h % (unsigned int)size];
  entry->next = head;
  head = entry;
  count++;
  sync++;
  return entry;
}

// A stored null and a missing key both return null; only found tells them apart, so the caller
// sets it to 0 beforehand.
void* HashTable::get(const SString& key, int* found) const {
  if (!buckets) return nullptr;
  HashEntry* entry = *findLink(key, hash(key));
  if (!entry) return nullptr;
  if (found) *found = 1;
  return entry->value;
}

void* HashTable::remove(const SString& key) {
  if (!buckets) return nullptr;
  HashEntry** link = findLink(key, hash(key));
  HashEntry* entry = *link;
  if (!entry) return nullptr;
  *link = entry->next;
  void* value = entry->value;
  delete entry;
  count--;
  sync++;
  return value;
}

void* HashTable::removeCurrent(HashEnumerator& e) {
  if (e.table != this || !e.isValid()) {
    logPrintf("HashTable", "removeCurrent", LOG_ERROR,
              "The enumerator does not stand on an entry of this table");
    return nullptr;
  }
  HashEntry* entry = e.current;
  HashEntry** link = &buckets[e.bucket];
  while (*link != entry) link = &(*link)->next;
  // The enumerator moves on while the entry is still intact, since next reads the entry's own next
  // pointer.
  e.next();
  *link = entry->next;
  void* value = entry->value;
  delete entry;
  count--;
  sync++;
  // Raised together with the table's sync, so e stays valid while other enumerators on this table
  // go stale.
  e.sync++;
  return value;
}

void HashTable::resize(int newSize) {
  if (newSize == size) return;
  if (newSize < 1) {
    logPrintf("HashTable", "resize", LOG_ERROR, "Invalid size %d", newSize);
    return;
  }
  // The old array stays in use until the new one exists, so a failure here loses nothing.
  HashEntry** grown = (HashEntry**)calloc((size_t)newSize, sizeof(HashEntry*));
  if (!grown) {
    logPrintf("HashTable", "resize", LOG_CRITICAL, "Out of memory for %d buckets", newSize);
    return;
  }
  for (int i = 0; i < size; i++) {
    HashEntry* entry = buckets[i];
    while (entry) {
      HashEntry* next = entry->next;
      // The stored hash is reused, so no key is hashed again. Hash 25 moves from bucket 3 of 11 to
      // bucket 2 of 23. Entries are relinked, not copied, so pointers to them stay good.
      HashEntry*& head = grown[entry->hash % (unsigned int)newSize];
      entry->next = head;
      head = entry;
      entry = next;
    }
  }
  free(buckets);
  buckets = grown;
  size = newSize;
  sync++;
  threshold = thresholdFor(size, loadFactor);
}

void HashTable::clear() {
  for (int i = 0; i < size; i++) {
    HashEntry* entry = buckets[i];
    while (entry) {
      HashEntry* next = entry->next;
      delete entry;
      entry = next;
    }
  }
  free(buckets);
  buckets = nullptr;
  // With size 0 the loops over the buckets do nothing, so clearing twice is harmless.
  size = 0;
  count = 0;
  sync++;
}

void HashTable::debugPrint() const {
  printf("HashTable: %d/%d (max %d)\n", count, size, threshold);
  for (int i = 0; i < size; i++) {
    if (!buckets[i]) continue;
    printf(" %d:", i);
    for (HashEntry* entry = buckets[i]; entry; entry = entry->next)
      printf(" (%x)%s=%p", entry->hash, entry->key.c_str(), entry->value);
    printf("\n");
  }
}

HashEnumerator::HashEnumerator(const HashTable& table) : table(&table), sync(table.sync) {
  if (table.buckets) current = table.buckets[0];
  if (!current) findNextBucket();
}

void HashEnumerator::findNextBucket() {
  current = nullptr;
  // Stops at the last bucket with current null, which isValid reports as the end. A table without
  // buckets has size 0 and never enters the loop.
  while (bucket < table->size - 1) {
    bucket++;
    current = table->buckets[bucket];
    if (current) return;
  }
}

// Does not compare sync, so callers check isValid before each step; after a removal elsewhere
// current may point to a deleted entry.
void HashEnumerator::next() {
  if (!current) return;
  current = current->next;
  if (!current) findNextBucket();
}
