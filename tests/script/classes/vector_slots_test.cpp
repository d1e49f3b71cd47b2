// tests/script/classes/vector_slots_test.cpp - tests of VectorSlots, the array of a Vector's values, the first few held in place.
#include "script/classes/vector_slots.h"

#include "script/classes/vector_object.h"
#include "tests/script/script_values.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using VectorSlotsTest = ScriptValuesTest;

// Starting lists use children 0 to size - 1, while the changes bring in 10 and 11, so those stay
// distinct only while the largest starting size is at most ten. The move test also reaches child
// 11, through 6 + k % 6, so a lower count would index past the end of children.
constexpr int kChildren = 12;

// Models repeat and self-append on the plain list: {0, 1} taken twice gives {0, 1, 0, 1}, and an
// empty list stays empty.
std::vector<int> repeated(const std::vector<int>& slots, int times) {
  std::vector<int> result;
  for (int k = 0; k < times; k++) result.insert(result.end(), slots.begin(), slots.end());
  return result;
}

// Vectors of counted children: a slot is a child's number, or -1 for an empty slot.
class VectorOfChildren : public VectorSlotsTest {
 protected:
  // Each child is a vector holding its own number, so children differ in value as well as in
  // address.
  void SetUp() override {
    for (int k = 0; k < kChildren; k++) children.push_back(vectorOf({ExtValue(k)}));
  }
  const VectorObject* child(int k) const { return vectorIn(children[k]); }
  // Negative slots are skipped, so a gap exists only because a later slot is set beyond it. A list
  // ending in -1 would therefore give a vector shorter than the list.
  ExtValue make(const std::vector<int>& slots) {
    ExtValue made = vectorOf({});
    for (int k = 0; k < static_cast<int>(slots.size()); k++)
      if (slots[k] >= 0) vectorIn(made)->setOrInsert(k, children[slots[k]], false);
    return made;
  }
  // The vector holds exactly these children in these slots.
  void expectSlots(const ExtValue& vector, const std::vector<int>& slots, const std::string& note) const {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The size check comes
    // first because the loop indexes slots by the vector's own size.
    const VectorObject* v = vectorIn(vector);
    ASSERT_EQ(v->size(), static_cast<int>(slots.size())) << note;
    for (int k = 0; k < v->size(); k++) {
      const ExtValue* element = v->element(k);
      if (slots[k] < 0) {
        EXPECT_EQ(element, nullptr) << note << " slot " << k;
      } else {
        ASSERT_NE(element, nullptr) << note << " slot " << k;
        EXPECT_EQ(vectorIn(*element), child(slots[k])) << note << " slot " << k;
      }
    }
  }
  // Each child counted once for the test and once for each slot holding it.
  void expectCounts(const std::vector<std::vector<int>>& holders, const std::string& note) const {
    // With one vector holding {0, 1, 0, 1} and its clone holding the same, child 0 must count 1 +
    // 2 + 2 = 5. A slot of -1 equals no child number and adds nothing, and a child found in no
    // slot must be back at 1.
    for (int k = 0; k < kChildren; k++) {
      int held = 1;
      for (const std::vector<int>& slots : holders)
        for (int slot : slots) held += slot == k;
      EXPECT_EQ(child(k)->getRefCount(), held) << note << " child " << k;
    }
  }
  // These references keep every child alive after the vectors let go of it, so its count can still
  // be read.
  std::vector<ExtValue> children;
};

// Every change that moves values, from each size around the room in place,
// leaves the values a plain list would hold and counts each reference once.
TEST_F(VectorOfChildren, ChangesAcrossTheRoomInPlaceKeepValuesAndCounts) {
  // The same step is written twice, once for the real vector and once for a list of child numbers,
  // and the two results are compared.
  struct Case {
    const char* name;
    std::function<void(VectorObject&)> change;
    std::function<void(std::vector<int>&)> expected;
  };
  // The expected side has to cover an empty start too: setting slot 0 then appends, and setting
  // one past the end of an empty vector gives {-1, 10}. Natural sort expects no change because the
  // starting children already stand in ascending order.
  const Case cases[] = {
      {"add", [this](VectorObject& v) { v.add(children[10]); }, [](std::vector<int>& s) { s.push_back(10); }},
      {"insert first", [this](VectorObject& v) { v.setOrInsert(0, children[10], true); },
       [](std::vector<int>& s) { s.insert(s.begin(), 10); }},
      {"insert middle", [this](VectorObject& v) { v.setOrInsert(v.size() / 2, children[10], true); },
       [](std::vector<int>& s) { s.insert(s.begin() + s.size() / 2, 10); }},
      {"insert last", [this](VectorObject& v) { v.setOrInsert(v.size(), children[10], true); },
       [](std::vector<int>& s) { s.push_back(10); }},
      {"set past the end", [this](VectorObject& v) { v.setOrInsert(v.size() + 1, children[10], false); },
       [](std::vector<int>& s) { s.push_back(-1), s.push_back(10); }},
      {"set first", [this](VectorObject& v) { v.setOrInsert(0, children[11], false); },
       [](std::vector<int>& s) { s.empty() ? s.push_back(11) : void(s[0] = 11); }},
      {"remove first", [](VectorObject& v) { v.remove(ExtValue(0)); },
       [](std::vector<int>& s) { s.erase(s.begin()); }},
      {"remove last", [](VectorObject& v) { v.remove(ExtValue(v.size() - 1)); },
       [](std::vector<int>& s) { s.pop_back(); }},
      {"natural sort", [](VectorObject& v) { v.sort(ExtValue()); }, [](std::vector<int>&) {}},
      {"append itself", [](VectorObject& v) { v.appendCopiesOf(v); }, [](std::vector<int>& s) { s = repeated(s, 2); }},
      {"repeat three times", [](VectorObject& v) { v.repeat(3); }, [](std::vector<int>& s) { s = repeated(s, 3); }},
      {"clear", [](VectorObject& v) { v.clear(); }, [](std::vector<int>& s) { s.clear(); }},
  };
  // Sizes run from empty to two beyond the room in place, so changes start below, at and above the
  // point where the values no longer fit there.
  for (const Case& c : cases)
    for (int size = 0; size <= VectorSlots::kInPlace + 2; size++) {
      bool removes = std::string(c.name).rfind("remove", 0) == 0;
      // The list side would call erase or pop_back on an empty std::vector, which is undefined.
      if (removes && size == 0) continue;
      std::vector<int> slots;
      for (int k = 0; k < size; k++) slots.push_back(k);
      std::string note = std::string(c.name) + " from " + std::to_string(size);
      ExtValue vector = make(slots);
      c.change(*vectorIn(vector));
      c.expected(slots);
      expectSlots(vector, slots, note);
      // The clone shares the children instead of copying them, so each slot in it adds one more
      // reference to the same child.
      ExtValue copy(VectorObject::makeDynamicObject(vectorIn(vector)->clone()));
      expectSlots(copy, slots, note + ", its clone");
      expectCounts({slots, slots}, note);
      // The changed vector goes first, which shows that the clone's references do not depend on
      // it.
      vector.setNull();
      expectCounts({slots}, note + ", the clone left");
      copy.setNull();
      expectCounts({}, note + ", none left");
    }
}

// The values keep their order and counts whether they lay in place or on the heap.
TEST_F(VectorOfChildren, ArraysMovedOrReplacedKeepEachValueOnce) {
  struct Case {
    int from, over;  // values in the moved array and in the one it replaces
  };
  // The pairs mix arrays that are empty, small and larger. At most 7 values move and at most 6 are
  // replaced, so the moved children 0 to 6 overlap the replaced 6 to 11 only if both limits are
  // used in one pair, which none does.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 0}, {2, 1}, {2, 5}, {5, 2}, {6, 6}, {0, 4}};
  for (const Case& c : cases) {
    std::string note = std::to_string(c.from) + " over " + std::to_string(c.over);
    VectorSlots source, target;
    source.reserve(c.from);
    target.reserve(c.over);
    for (int k = 0; k < c.from; k++) source.push_back(children[k]);
    for (int k = 0; k < c.over; k++) target.push_back(children[6 + k % 6]);
    // Only a heap array can change hands by its address. Values lying in place belong to the
    // source object itself, so for them there is no pointer to compare.
    const ExtValue* heapArray = c.from > VectorSlots::kInPlace ? source.data() : nullptr;
    target = std::move(source);
    EXPECT_EQ(source.size(), 0) << note;
    // An emptied source must be back on its own room in place and no longer refer to the array it
    // gave away.
    EXPECT_EQ(source.capacity(), VectorSlots::kInPlace) << note;
    ASSERT_EQ(target.size(), c.from) << note;
    if (heapArray) {
      EXPECT_EQ(target.data(), heapArray) << note << ": the heap array is taken, not copied";
    }
    for (int k = 0; k < c.from; k++) EXPECT_EQ(vectorIn(target[k]), child(k)) << note;
    // For 2 over 5, children 0 and 1 count 2 and the replaced 6 to 10 are back at 1. A reference
    // left in the source or not released by the target would show here.
    for (int k = 0; k < kChildren; k++) EXPECT_EQ(child(k)->getRefCount(), 1 + (k < c.from)) << note << " " << k;
    VectorSlots moved(std::move(target));
    ASSERT_EQ(moved.size(), c.from) << note;
    EXPECT_EQ(target.size(), 0) << note;
    for (int k = 0; k < c.from; k++) EXPECT_EQ(vectorIn(moved[k]), child(k)) << note;
    source.push_back(ExtValue("still usable"));  // an emptied array takes values again
    EXPECT_EQ(source[0].getString(), "still usable");
  }
  // The arrays of each round have been destroyed by now, so only the test's own references may
  // remain.
  for (int k = 0; k < kChildren; k++) EXPECT_EQ(child(k)->getRefCount(), 1) << k;
}

// Inserting and erasing shift the values by one, texts and numbers among them, around the room in place.
TEST_F(VectorSlotsTest, InsertAndEraseShiftTheLaterValues) {
  // Position runs up to size itself, so inserting at the end, where nothing shifts, is covered as
  // well.
  for (int size = 0; size <= VectorSlots::kInPlace + 2; size++)
    for (int position = 0; position <= size; position++) {
      VectorSlots slots;
      std::vector<std::string> expected;
      slots.reserve(size + 1);
      for (int k = 0; k < size; k++) {
        // Even places hold texts and odd ones numbers: four values read "0", "1", "20", "3". All
        // differ, so a value shifted to the wrong place is noticed.
        slots.push_back(k % 2 ? ExtValue(k) : ExtValue(SString::valueOf(k * 10)));
        expected.push_back(std::to_string(k % 2 ? k : k * 10));
      }
      slots.insert(position, ExtValue("new"));
      expected.insert(expected.begin() + position, "new");
      std::string note = std::to_string(size) + " at " + std::to_string(position);
      ASSERT_EQ(slots.size(), size + 1) << note;
      for (int k = 0; k <= size; k++) EXPECT_EQ(slots[k].getString(), expected[k].c_str()) << note << " " << k;
      // Moving the value out first makes erase close a slot whose content has already been taken,
      // and the later values must still shift down intact.
      ExtValue taken(std::move(slots[position]));
      slots.erase(position);
      expected.erase(expected.begin() + position);
      ASSERT_EQ(slots.size(), size) << note;
      for (int k = 0; k < size; k++) EXPECT_EQ(slots[k].getString(), expected[k].c_str()) << note << " " << k;
    }
}

}  // namespace
