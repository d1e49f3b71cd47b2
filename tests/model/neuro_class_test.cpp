// tests/model/neuro_class_test.cpp - tests of NeuroClass, the descriptor of one kind of neuron.
#include "model/neuro_class.h"

#include "model/neuro_class_library.h"
#include <gtest/gtest.h>

namespace {

// Builds NeuroClass descriptors by hand and from the library, and checks the names, flags and
// summary text derived from their property tables. The table's first entry supplies the class
// names, and the entries after it become the property lines of the summary. The last test covers
// ownership of the icon array.
ParamEntry helpedTable[] = {
    {"Helped", 1, 2, "Hp", nullptr, 0, nullptr, nullptr, nullptr},
    {"k", 0, 0, "knob", "d 0 5 2", 0, nullptr, nullptr, "turn it"},
    {"t", 0, 0, "tag", "s", 0, nullptr, nullptr, ""},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

TEST(NeuroClass, NamesComeFromThePropertyTableHeader) {
  // The numbers after the description are inputs, output and location: 2, 0 and 7. Each gives one
  // line of the summary, except that 7 is no known location. The type "d 0 5 2" becomes "integer
  // 0..5 (default 2)", and the empty help of t leaves out the dash.
  NeuroClass c(helpedTable, "desc", 2, 0, 7, nullptr, false, 4, 3, 15);
  EXPECT_EQ(c.getName(), "Hp");
  EXPECT_EQ(c.getLongName(), "Helped");
  EXPECT_EQ(c.getImplementationCount(), 0);
  EXPECT_TRUE(c.isActive());
  EXPECT_FALSE(c.isGenActive());
  // Location 7 adds no line; the last property line has no line feed.
  EXPECT_EQ(c.getSummary(),
            "desc\n\nCharacteristics:\n   uses 2 inputs\n   does not provide output value\n"
            "\n\nProperties:\n   knob (k) integer 0..5 (default 2) - turn it\n   tag (t) string");
}

TEST(NeuroClass, DefaultClassIsInvalidAndEmpty) {
  NeuroClass c;
  EXPECT_EQ(c.getName(), "Invalid");
  EXPECT_EQ(c.getLongName(), "");
  EXPECT_STREQ(c.getProperties()[0].name, "Empty");
  EXPECT_STREQ(c.getProperties()[0].id, "Empty");
  EXPECT_EQ(c.getProperties()[0].flags, 0);
  // With no description and no properties, the text starts directly at the characteristics and has
  // no Properties section.
  EXPECT_EQ(c.getSummary(),
            "Characteristics:\n   does not use inputs\n   does not provide output value\n"
            "   does not require location in body\n");
}

TEST(NeuroClass, BuiltinSummaries) {
  NeuroClassLibrary library;
  EXPECT_EQ(library.findClass("*", false)->getSummary(),
            "Constant value\n\nCharacteristics:\n   does not use inputs\n   provides output value\n"
            "   does not require location in body\n");
  EXPECT_EQ(library.findClass("Sin", false)->getSummary(),
            "Output frequency = f0+input\n\nCharacteristics:\n   uses single input\n   provides output value\n"
            "   does not require location in body\n\n\nProperties:\n"
            "   base frequency (f0) float -1..1 (default 0.0628319)\n   time (t) float 0..6.28319 (default 0)");
  struct Case {
    const char* name;
    const char* line;
  };
  const Case lines[] = {
      {"N", "   supports any number of inputs\n"},
      {"ChMux", "   uses 2 inputs\n"},
      {"G", "   should be located on a Joint\n"},
      {"T", "   should be located on a Part\n"},
      {"|", "Characteristics:\n   uses single input\n   does not provide output value\n"},
  };
  // indexOf gives a negative number when the text is absent, so 0 or more means that the line
  // occurs somewhere in the summary.
  for (const Case& c : lines)
    EXPECT_GE(library.findClass(c.name, false)->getSummary().indexOf(c.line), 0) << c.name;
  // This class has an empty description, so no blank lines may precede the heading.
  EXPECT_TRUE(library.findClass("|", false)->getSummary().startsWith("Characteristics:"));
}

TEST(NeuroClass, OwnedIconIsFreedWithTheClass) {
  // Has to be a heap array, because passing true for ownership below makes the class free it. A
  // static table would need false there.
  int32_t* icon = new int32_t[3]{2, 0, 0};
  NeuroClass* c = new NeuroClass(helpedTable, "", 0, 1, 0, icon, true, 0, 3, 15);
  EXPECT_EQ(c->getIcon(), icon);
  EXPECT_TRUE(c->getOwnsIcon());
  delete c;  // the sanitizer build reports a leak or a double free here
}

}  // namespace
