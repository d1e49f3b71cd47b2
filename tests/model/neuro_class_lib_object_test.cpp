// tests/model/neuro_class_lib_object_test.cpp - tests of NeuroClassLibObject, the script objects NeuroClassLibrary and NeuroClass.
#include "model/neuro_class_lib_object.h"

#include "foundation/value/ext_value.h"
#include "model/neuro_class_library.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A library of its own, so selections and removals leave the global one alone.
struct LibFixture {
  // Must stay declared before object: members are built in this order and destroyed in reverse, so
  // the library exists for as long as the object points to it.
  NeuroClassLibrary library;
  NeuroClassLibObject object{&library};

  // Passes exactly one argument, so it suits procedures that take one. A procedure that returns
  // nothing, or whose result is not wanted, is called the same way.
  ExtValue call(const char* id, const ExtValue& argument) {
    Param& p = object.getLibraryParam();
    ExtValue args[1] = {argument};
    ExtValue result;
    p.call(p.findId(id), args, &result);
    return result;
  }
  std::string selectedName() { return object.getClassParam().getStringById("name").c_str(); }
};

TEST(NeuroClassLibObject, ClassSelectsByIndexAndOutOfRangeSelectsNothing) {
  LibFixture f;
  Param& lib = f.object.getLibraryParam();
  EXPECT_EQ(lib.getIntById("count"), 25);
  EXPECT_EQ(f.selectedName(), "Invalid") << "nothing selected at first";
  struct Case {
    int index;
    int selected;
    const char* name;
  };
  // The indices run from 0 to 24, so 24 is the last hit and 25 the first miss; a miss reads back
  // as -1, not as the number written.
  const Case cases[] = {{1, 1, "Nu"}, {1000, -1, "Invalid"}, {24, 24, "Sin"}, {25, -1, "Invalid"}, {-3, -1, "Invalid"}};
  for (const Case& c : cases) {
    // The change is reported even when the selection stays as it was: -3 follows 25, and both mean
    // -1.
    EXPECT_EQ(lib.setIntById("class", c.index) & PSET_CHANGED, PSET_CHANGED) << c.index;
    EXPECT_EQ(lib.getIntById("class"), c.selected) << c.index;
    EXPECT_EQ(f.selectedName(), c.name) << c.index;
  }
}

TEST(NeuroClassLibObject, FindAndGetClassByName) {
  LibFixture f;
  f.call("findClass", ExtValue(SString("Sin")));
  EXPECT_EQ(f.object.getSelectedIndex(), 24);
  EXPECT_EQ(f.object.getClassParam().getStringById("longname"), "Sinus generator");
  // A failed search clears the selection; it does not leave Sin selected from the call before.
  f.call("findClass", ExtValue(SString("Nope")));
  EXPECT_EQ(f.object.getSelectedIndex(), -1);

  // getClass hands the class over as a value, where findClass above is judged by the selection it
  // leaves behind.
  ExtValue found = f.call("getClass", ExtValue(SString("D")));
  ASSERT_EQ(found.getType(), TypeObject);
  EXPECT_STREQ(found.getObject().getClassName(), "NeuroClass");
  Param temp;
  EXPECT_EQ(found.getObject().getParamInterface(temp)->getStringById("name"), "D");
  EXPECT_EQ(f.call("getClass", ExtValue(SString("Nope"))).getType(), TypeNull);
}

TEST(NeuroClassLibObject, RemovingClassesKeepsTheSelectionRight) {
  LibFixture f;
  f.object.select(24);  // Sin
  // removeClass takes the class out of the library and returns it, and the caller has to delete
  // it. Sin slides from index 24 to 23 and the selection follows the class, not the number.
  delete f.library.removeClass(0);
  EXPECT_EQ(f.object.getSelectedIndex(), 23) << "an earlier class left";
  EXPECT_EQ(f.selectedName(), "Sin");
  delete f.library.removeClass(23);
  EXPECT_EQ(f.object.getSelectedIndex(), -1) << "the selected class left";
  EXPECT_EQ(f.selectedName(), "Invalid");
}

TEST(NeuroClassLibObject, GlyphReadsAndWritesTheIcon) {
  LibFixture f;
  f.object.select(f.library.findClassIndex("*", true));
  Param& cls = f.object.getClassParam();
  const int32_t* builtin = f.library.findClass("*", true)->getIcon();
  std::string expected;
  // The first number of an icon is the count of those after it, so the loop runs up to and
  // including builtin[0].
  for (int i = 0; i <= builtin[0]; i++) expected += (i ? "," : "") + std::to_string(builtin[i]);
  EXPECT_EQ(cls.getStringById("glyph"), expected.c_str()) << "the count, then that many numbers";
  EXPECT_EQ(expected.substr(0, 5), "29,4,");

  LogCapture log;
  // Announces three numbers but brings two. The text is still accepted: the error is logged and
  // the count is corrected, so it reads back as "2,1,1".
  cls.setStringById("glyph", "3,1,1");
  EXPECT_EQ(log.text(),
            "[ERROR] NeuroClassLibObject.convertVectorData: Incorrect number count in neuron icon definition (should "
            "be 2 instead of 3) (while setting icon for *)");
  EXPECT_EQ(cls.getStringById("glyph"), "2,1,1");
  // Fetched again, because setting the glyph gave the class a new array and builtin refers to the
  // former one.
  const int32_t* icon = f.library.findClass("*", true)->getIcon();
  EXPECT_EQ(icon[0], 2);
  EXPECT_TRUE(f.library.findClass("*", true)->getOwnsIcon());

  cls.setStringById("glyph", "");
  EXPECT_EQ(cls.getStringById("glyph"), "") << "no numbers, no icon";
  EXPECT_EQ(f.library.findClass("*", true)->getIcon(), nullptr);
}

TEST(NeuroClassLibObject, ConvertVectorData) {
  struct Case {
    const char* text;
    const char* icon;  // numbers joined by ','; "" for none
    bool logged;
  };
  const Case cases[] = {
      {"2,5,6", "2,5,6", false}, {"", "", false}, {"0", "0", false},
      {"4,x,7", "2,0,7", true},  {"1,2,3", "2,2,3", true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Gives a new array that the caller must delete[], or null for empty text. In "4,x,7" the x is
    // read as 0 and the count 4 is corrected to 2, giving 2,0,7; "0" is an icon with a count and
    // nothing after it.
    int32_t* icon = NeuroClassLibObject::convertVectorData(SString(c.text), "(ctx)");
    std::string text;
    for (int i = 0; icon && i <= icon[0]; i++) text += (i ? "," : "") + std::to_string(icon[i]);
    EXPECT_EQ(text, c.icon) << c.text;
    EXPECT_EQ(log.has("NeuroClassLibObject", "convertVectorData", LOG_ERROR, "(ctx)"), c.logged) << c.text;
    delete[] icon;
  }
}

TEST(NeuroClassLibObject, DescriptorFieldsAreWritable) {
  LibFixture f;
  f.object.select(0);
  Param& cls = f.object.getClassParam();
  // The write goes through to the class in the library, and the summary is made from the current
  // fields, so it mentions 3 inputs at the end.
  cls.setIntById("prefinputs", 3);
  cls.setStringById("description", "changed");
  NeuroClass* n = f.library.getClass(0);
  EXPECT_EQ(n->getPreferredInputs(), 3);
  EXPECT_EQ(n->getDescription(), "changed");
  EXPECT_NE(std::string(cls.getStringById("summary").c_str()).find("uses 3 inputs"), std::string::npos);
}

TEST(NeuroClassLibObject, PropertiesInterfaceListsTheClassFields) {
  LibFixture f;
  f.object.select(0);  // N: four properties
  ExtObject properties = f.object.getClassParam().getObjectById("properties");
  ASSERT_STREQ(properties.getClassName(), "Interface");
  Param temp;
  ParamInterface* iface = properties.getParamInterface(temp);
  EXPECT_EQ(iface->getIntById("size"), 4);
  // Index 0 asks for the first of the four properties, whose id is "in".
  ExtValue args[1] = {ExtValue(0)};
  ExtValue id;
  iface->call(iface->findId("getId"), args, &id);
  EXPECT_EQ(id.getString(), "in");
}

TEST(NeuroClassLibObject, ScriptValuesOfAClassOutliveItSafely) {
  LibFixture f;
  ExtValue held = f.call("getClass", ExtValue(SString("Rnd")));
  ExtObject properties;
  {
    Param temp;
    properties = held.getObject().getParamInterface(temp)->getObjectById("properties");
  }
  // The bare pointer is fetched while the class can still be found by name; it does not count as a
  // holder.
  NeuroClass* rnd = f.library.findClass("Rnd", true);
  // retire() instead of delete: the class has left the library but lives on while something holds
  // it. The count of 1 below is the Interface, so held is a reference that does not keep the class
  // alive.
  NeuroClass::retire(f.library.removeClass(f.library.findClassIndex("Rnd", true)));
  EXPECT_EQ(rnd->getHolderCount(), 1) << "the Interface keeps the class and its table";
  LogCapture log;
  Param temp;
  EXPECT_EQ(held.getObject().getParamInterface(temp)->getStringById("name"), "Rnd")
      << "still alive while held";
  properties = ExtObject();  // the last holder: the class goes now
  EXPECT_EQ(held.getObject().getParamInterface(temp)->getExtValueById("name").getType(), TypeNull)
      << "the value of a deleted class reads null";
}

}  // namespace
