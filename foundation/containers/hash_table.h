// foundation/containers/hash_table.h - HashTable, chained hashing from SString keys to untyped pointers.
//
// The table owns its entries and their key copies, never the values. A new key
// goes to the head of its bucket's chain; when count reaches threshold the
// bucket count grows to size * 2 + 1. `sync` counts structural changes so an
// enumerator can tell that it went stale. A cleared table (no buckets) reads
// as empty and is set up again with the standard size by the next `put` or `findOrAdd`.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>

class HashEnumerator;

struct HashEntry {
  unsigned int hash;  // the key's hash masked to 31 bits
  SString key;
  void* value;
  HashEntry* next;
};

class HashTable {
 public:
  static constexpr int kDefaultSize = 11;
  static constexpr float kDefaultLoadFactor = 0.75f;

  HashTable() { init(); }
  HashTable(const HashTable&) = delete;
  HashTable& operator=(const HashTable&) = delete;
  ~HashTable() { clear(); }

  // Replaces the contents with size empty buckets. A size below 1 or a load
  // factor that is not positive is logged and replaced by the default.
  void init(int size = kDefaultSize, float loadFactor = kDefaultLoadFactor);
  static unsigned int hash(const SString& key) { return key.hash() & 0x7fffffffu; }

  // Returns the previous value of an existing key (count and sync unchanged), else null.
  void* put(const SString& key, void* value);
  // The entry of key, added with a null value when missing (as put adds one);
  // null, logged, when the table can take no more entries.
  HashEntry* findOrAdd(const SString& key);
  // Sets *found to 1 when the key is present; leaves it alone otherwise.
  void* get(const SString& key, int* found = nullptr) const;
  void* remove(const SString& key);
  // Removes the entry e stands on and moves e to the next one; e stays valid.
  void* removeCurrent(HashEnumerator& e);
  void resize(int newSize);
  // Deletes every entry and the bucket array.
  void clear();
  void debugPrint() const;

  int getSize() const { return size; }
  int getCount() const { return count; }
  int getThreshold() const { return threshold; }
  uint32_t getSync() const { return sync; }

 private:
  friend class HashEnumerator;

  HashEntry** findLink(const SString& key, unsigned int h) const;
  static int thresholdFor(int size, float loadFactor);

  HashEntry** buckets = nullptr;
  int32_t size = 0;
  int32_t count = 0;
  int32_t threshold = 0;
  float loadFactor = kDefaultLoadFactor;
  uint32_t sync = 0;  // wraps; never reset, so a stale enumerator cannot look valid again
};

// Walks the entries in bucket order, each chain from its head. Valid while
// the table's sync equals the enumerator's.
class HashEnumerator {
 public:
  explicit HashEnumerator(const HashTable& table);

  bool isValid() const { return current && sync == table->sync; }
  void next();
  const SString& getKey() const { return current->key; }
  void* getValue() const { return current->value; }
  HashEntry* getCurrent() const { return current; }

 private:
  friend class HashTable;

  void findNextBucket();

  const HashTable* table;
  int bucket = 0;
  HashEntry* current = nullptr;
  uint32_t sync;
};
