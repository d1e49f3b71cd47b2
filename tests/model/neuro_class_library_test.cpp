// tests/model/neuro_class_library_test.cpp - tests of NeuroClassLibrary, the ordered list of neuron classes.
#include "model/neuro_class_library.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/param/param.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks a NeuroClassLibrary from its built-in content through lookup, replacement, removal and
// flag changes. Most tests build their own library, so deactivating or removing classes there does
// not touch the one behind current(). The expected order in this table matters, because an index
// is the position in the library and moves when an earlier class is taken out. The later tests
// also fix who owns a class after addClass and removeClass, which decides what the caller has to
// delete.
const char* const builtinNames[] = {"N",     "Nu",    "G",    "Gpart",  "T",    "Tcontact", "Tproximity",
                                    "S",     "*",     "|",    "@",      "M",    "D",        "Fuzzy",
                                    "VEye",  "VMotor", "Sti", "LMu",    "Water", "Energy",  "Ch",
                                    "ChMux", "ChSel", "Rnd",  "Sin"};

// Walks an icon: count, polyline count, then per polyline NL and NL+1 points.
// Returns the number of integers it covers, -1 when a polyline or point is malformed.
int walkIcon(const int32_t* icon) {
  // The first integer counts those after it, so the whole array is one longer. For 6, 1, 1, 0, 0,
  // 100, 100 the total is 7: one polyline with one segment, hence two points, and the walk ends at
  // position 7.
  int total = icon[0] + 1;
  int pos = 2;
  for (int line = 0; line < icon[1]; line++) {
    // The position is tested before the segment count is read, so a polyline count that is too
    // high ends in -1 instead of a read past the array.
    if (pos >= total) return -1;
    int points = icon[pos++] + 1;
    for (int p = 0; p < points; p++, pos += 2) {
      // Both coordinates of the point must lie inside the array, hence the test on pos + 1 rather
      // than pos.
      if (pos + 1 >= total) return -1;
      if (icon[pos] < 0 || icon[pos] > 100 || icon[pos + 1] < 0 || icon[pos + 1] > 100) return -1;
    }
  }
  // This can be less than the total when integers are left over after the last polyline. The
  // caller has to compare it with the expected size to notice that.
  return pos;
}

TEST(NeuroClassLibrary, HoldsTheBuiltinClassesInOrder) {
  NeuroClassLibrary library;
  ASSERT_EQ(library.getClassCount(), 25);
  for (int i = 0; i < 25; i++) EXPECT_EQ(library.getClassName(i), builtinNames[i]) << i;
  // An index outside 0..24 gives an empty name and a null class, so callers can probe an index
  // without checking the range first.
  EXPECT_EQ(library.getClassName(25), "");
  EXPECT_EQ(library.getClassName(-1), "");
  EXPECT_EQ(library.getClass(25), nullptr);
  EXPECT_EQ(library.findClassIndex("Sin", true), 24);
  EXPECT_EQ(library.findClass("Nope", false), nullptr);
  // current() hands out one lasting object, so a test that adds a class to it must take it out
  // again or this count no longer holds.
  EXPECT_EQ(NeuroClassLibrary::current().getClassCount(), 25);
  EXPECT_EQ(&NeuroClassLibrary::current(), &NeuroClassLibrary::current());
}

TEST(NeuroClassLibrary, BuiltinDescriptorsMatchTheirTables) {
  struct Case {
    const char* name;
    const char* longName;
    // For inputs, -1 means any number. Location 0 means none is needed, 1 a Part and 2 a Joint, as
    // the class summaries spell out.
    int inputs, output, location, hints, shapes, joints, iconSize, fields;
  };
  // Covers 19 of the 25 classes; Nu, Tcontact, Tproximity, Water, Energy and Rnd have no row here.
  const Case cases[] = {
      {"N", "Neuron", -1, 1, 0, 2, 3, 15, 0, 4},
      {"G", "Gyroscope", 0, 1, 2, 32, 1, 15, 84, 0},
      {"Gpart", "Part Gyroscope", 0, 1, 1, 32, 3, 15, 84, 2},
      {"T", "Touch", 0, 1, 1, 32, 3, 15, 44, 3},
      {"S", "Smell", 0, 1, 1, 32, 3, 15, 65, 0},
      {"*", "Constant", 0, 1, 0, 1, 3, 15, 30, 0},
      {"|", "Bend muscle", 1, 0, 2, 86, 1, 15, 64, 2},
      {"@", "Rotation muscle", 1, 0, 2, 150, 1, 15, 63, 1},
      {"M", "Muscle for solids", 1, 0, 2, 532, 2, 12, 64, 2},
      {"D", "Differentiate", -1, 1, 0, 0, 3, 15, 25, 0},
      {"Fuzzy", "Fuzzy system [EXPERIMENTAL!]", -1, 1, 0, 0, 3, 15, 45, 4},
      {"VEye", "Vector Eye [EXPERIMENTAL!]", 1, 1, 1, 0, 3, 15, 123, 9},
      {"VMotor", "Visual-Motor Cortex [EXPERIMENTAL!]", -1, 1, 0, 0, 3, 15, 0, 3},
      {"Sti", "Sticky [EXPERIMENTAL!]", 1, 0, 1, 16, 1, 15, 0, 0},
      {"LMu", "Linear muscle [EXPERIMENTAL!]", 1, 0, 2, 272, 1, 15, 0, 1},
      {"Ch", "Channelize", -1, 1, 0, 0, 3, 15, 58, 0},
      {"ChMux", "Channel multiplexer", 2, 1, 0, 0, 3, 15, 53, 0},
      {"ChSel", "Channel selector", 1, 1, 0, 0, 3, 15, 42, 1},
      {"Sin", "Sinus generator", 1, 1, 0, 0, 3, 15, 47, 2},
  };
  NeuroClassLibrary library;
  for (const Case& c : cases) {
    NeuroClass* k = library.findClass(c.name, false);
    // Must be an ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(k, nullptr) << c.name;
    EXPECT_EQ(k->getLongName(), c.longName);
    EXPECT_EQ(k->getPreferredInputs(), c.inputs) << c.name;
    EXPECT_EQ(k->getPreferredOutput(), c.output) << c.name;
    EXPECT_EQ(k->getPreferredLocation(), c.location) << c.name;
    EXPECT_EQ(k->getVisualHints(), c.hints) << c.name;
    EXPECT_EQ(k->getSupportedShapeTypes(), c.shapes) << c.name;
    EXPECT_EQ(k->getSupportedJointShapes(), c.joints) << c.name;
    // The built-in icons are not the class's to free, which is what allows two classes to use the
    // same one.
    EXPECT_FALSE(k->getOwnsIcon());
    // A size of 0 in the table stands for a class without an icon, where getIcon() must be null
    // rather than an empty array.
    if (c.iconSize == 0) {
      EXPECT_EQ(k->getIcon(), nullptr) << c.name;
    } else {
      ASSERT_NE(k->getIcon(), nullptr) << c.name;
      EXPECT_EQ(k->getIcon()[0] + 1, c.iconSize) << c.name;
      // The line above checks the length the icon states, this one the length its polylines really
      // take up. Both must agree, so a wrong count or a stray integer in the data shows up.
      EXPECT_EQ(walkIcon(k->getIcon()), c.iconSize) << c.name;
    }
    Param table(k->getProperties());
    EXPECT_EQ(table.getPropCount(), c.fields) << c.name;
    EXPECT_STREQ(table.getName(), c.name);
  }
  // Compares pointers, not contents: both muscles use one array. That works as long as neither
  // class owns it, because two owners would free it twice.
  EXPECT_EQ(library.findClass("M", false)->getIcon(), library.findClass("|", false)->getIcon());
}

TEST(NeuroClassLibrary, PropertyGroupsAndTypes) {
  NeuroClassLibrary library;
  Param n(library.findClass("N", false)->getProperties());
  const char* ids[] = {"in", "fo", "si", "s"};
  // The first three properties sit in group 1 and s in group 2, so a shift of the group numbers in
  // the table is caught.
  const int groups[] = {1, 1, 1, 2};
  for (int i = 0; i < 4; i++) {
    EXPECT_STREQ(n.getId(i), ids[i]);
    EXPECT_EQ(n.getGroup(i), groups[i]) << ids[i];
  }
  EXPECT_STREQ(n.getType(1), "f 0.0 999.0 0.04");
  Param t(library.findClass("Tproximity", false)->getProperties());
  EXPECT_EQ(t.getGroup(2), 1);
  Param sin(library.findClass("Sin", false)->getProperties());
  EXPECT_EQ(sin.getGroup(0), 0);
  EXPECT_STREQ(sin.getType(0), "f -1.0 1.0 0.06283185307");
}

TEST(NeuroClassLibrary, ActiveOnlyLookupSkipsDisabledClasses) {
  NeuroClassLibrary library;
  // Deactivating hides the class from lookups that pass true. It keeps its place, so the lookup
  // with false still finds index 0.
  library.findClass("N", false)->setActive(false);
  EXPECT_EQ(library.findClass("N", true), nullptr);
  EXPECT_EQ(library.findClassIndex("N", false), 0);
  library.resetActiveFlags();
  EXPECT_EQ(library.findClassIndex("N", true), 0);
}

void countCall(void* counter, intptr_t index) { static_cast<std::vector<int>*>(counter)->push_back((int)index); }

TEST(NeuroClassLibrary, AddWithReplaceSwapsTheActiveClassOfThatName) {
  // The first entry describes the class itself: its long name, then the short name "N" as id. The
  // entry with null pointers ends the table.
  static ParamEntry newN[] = {{"New neuron", 1, 0, "N", nullptr, 0, nullptr, nullptr, nullptr},
                              {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}};
  std::vector<int> added, removed;  // outlive the library, whose destructor still reports removals
  NeuroClassLibrary library;
  library.onAdd.add(new FunctionCallbackNode(countCall, &added));
  library.onRemove.add(new FunctionCallbackNode(countCall, &removed));
  NeuroClass* builtinN = library.getClass(0);
  NeuroClass* mine = new NeuroClass(newN, "", 0, 0, 0, nullptr, false, 0, 3, 15);
  // The replaced class is returned and leaves the library, so the test deletes it below. The new
  // one now belongs to the library.
  EXPECT_EQ(library.addClass(mine, true), builtinN);
  EXPECT_EQ(library.getClassCount(), 25);
  EXPECT_EQ(library.findClass("N", true), mine);
  // The old class goes first, which moves the others down by one, and the new one is appended: 25
  // - 1 = 24. The listeners therefore see removal of 0 and addition at 24.
  EXPECT_EQ(library.findClassIndex("N", true), 24);
  EXPECT_EQ(library.getClassName(0), "Nu");
  EXPECT_EQ(removed, std::vector<int>{0});
  EXPECT_EQ(added, std::vector<int>{24});
  delete builtinN;

  // An inactive class of the same name does not block a new one.
  mine->setActive(false);
  NeuroClass* third = new NeuroClass(newN, "", 0, 0, 0, nullptr, false, 0, 3, 15);
  // Null means that no class was displaced or found in the way. The two classes named N now
  // coexist, which gives 26.
  EXPECT_EQ(library.addClass(third, false), nullptr);
  EXPECT_EQ(library.getClassCount(), 26);
}

TEST(NeuroClassLibrary, AddWithoutReplaceKeepsTheFirst) {
  static ParamEntry x[] = {{"Ex", 1, 0, "X", nullptr, 0, nullptr, nullptr, nullptr},
                           {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}};
  NeuroClassLibrary library;
  NeuroClass* first = new NeuroClass(x, "", 0, 0, 0, nullptr, false, 0, 3, 15);
  // Can live on the stack because the library refuses it. Had it been accepted, the library would
  // later delete an object that was never allocated with new.
  NeuroClass second(x, "", 0, 0, 0, nullptr, false, 0, 3, 15);
  EXPECT_EQ(library.addClass(first, false), nullptr);
  // Without replace, the returned pointer is the class already present, and the rejected one stays
  // with the caller.
  EXPECT_EQ(library.addClass(&second, false), first);
  EXPECT_EQ(library.getClassCount(), 26);
  EXPECT_EQ(library.findClass("X", true), first);
}

TEST(NeuroClassLibrary, RemovedClassBelongsToTheCaller) {
  NeuroClassLibrary library;
  NeuroClass* sin = library.removeClass(24);
  ASSERT_NE(sin, nullptr);
  EXPECT_EQ(sin->getName(), "Sin");
  EXPECT_EQ(library.getClassCount(), 24);
  // After the removal the last valid index is 23, so 24 is now out of range and gives null.
  EXPECT_EQ(library.removeClass(24), nullptr);
  delete sin;
  library.clear();
  EXPECT_EQ(library.getClassCount(), 0);
}

TEST(NeuroClassLibrary, GenActiveMarksListedActiveClasses) {
  NeuroClassLibrary library;
  library.findClass("G", false)->setActive(false);
  // The null pointer ends the list. Names not in the library are skipped, and so is G, because it
  // is inactive at this point.
  const char* const names[] = {"N", "Unknown", "G", "*", nullptr};
  library.setGenActive(names);
  EXPECT_TRUE(library.findClass("N", false)->isGenActive());
  EXPECT_TRUE(library.findClass("*", false)->isGenActive());
  EXPECT_FALSE(library.findClass("G", false)->isGenActive());  // inactive
  EXPECT_FALSE(library.findClass("Nu", false)->isGenActive());

  // Makes G active again; otherwise it would be missing from the marks checked below.
  library.resetActiveFlags();
  library.setGenActive(NeuroClassLibrary::defaultGenActive);
  std::string marked;
  for (int i = 0; i < library.getClassCount(); i++)
    if (library.getClass(i)->isGenActive()) marked += std::string(library.getClassName(i).c_str()) + " ";
  // The names come out in library order because the loop walks the indices, whatever the order of
  // the default list.
  EXPECT_EQ(marked, "N G Gpart T S * | @ M ");
}

}  // namespace
