// tests/desktop/gui/menu/gui_menu_model_test.cpp - the menu item's defaults: icon names, value texts by kind, equality, and lookup by identifier.
#include "desktop/gui/menu/gui_menu_model.h"

#include "tests/desktop/gui/menu/gui_menu_test_model.h"
#include <gtest/gtest.h>

namespace {

using guitest::TestItem;
using guitest::TestModel;

// The prefix is put before whatever the identifier holds, so an item with an empty identifier
// still gives "menuicon_" and not an empty name.
TEST(MenuItems, TheIconNameIsThePrefixedIdentifier) {
  EXPECT_EQ(TestItem(MenuItemType::SubMenu, "More", "more").iconName(), "menuicon_more");
  EXPECT_EQ(TestItem(MenuItemType::SubMenu, "More", "").iconName(), "menuicon_");
}

TEST(MenuItems, TheValueTextFollowsTheKind) {
  struct Case {
    int32_t type;
    float value, minimum;
    const char* shown;
  };
  const Case cases[] = {
      {MenuItemType::Float, 0.5f, 0, "0.5"},
      {MenuItemType::Float, 0.25f, 0, "0.25"},
      {MenuItemType::Integer, 7.0f, 0, "7"},
      {MenuItemType::Enumeration, 0, -1, "low"},   // index value - minimum = 1
      {MenuItemType::Enumeration, 1.9f, 0, "low"},  // truncated toward zero
      {MenuItemType::Boolean, 1, 0, ""},
      {MenuItemType::Plain, 3, 0, ""},
  };
  // Each case builds a fresh item, so no value, minimum or list of names carries over from the
  // case before.
  for (const Case& c : cases) {
    // The base class's text, not the test item's own for texts and string choices.
    TestItem item(c.type, "t", "id");
    item.v = c.value;
    item.lo = c.minimum;
    item.names = {"off", "low", "high"};
    EXPECT_EQ(item.GUIMenuModel::Item::getValueText(), c.shown) << c.type << " " << c.value;
  }
  // Value and minimum are left at their defaults: even with a name in the list, the base text of a
  // string choice stays empty.
  TestItem choice(MenuItemType::StringChoice, "t", "id");
  choice.names = {"a"};
  EXPECT_EQ(choice.GUIMenuModel::Item::getValueText(), "") << "string choices give their text themselves";
}

// The base class is built directly, with nothing overridden. Its text "0" is the value 0 written
// as an integer, and the empty choice name shows that index 0 is accepted although there are no
// choices.
TEST(MenuItems, TheBaseItemHasNoValueAndARangeOfOne) {
  GUIMenuModel::Item item(MenuItemType::Integer, "n", "n");
  EXPECT_EQ(item.value(), 0);
  EXPECT_EQ(item.minimum(), 0);
  EXPECT_EQ(item.maximum(), 1.0f);
  EXPECT_EQ(item.choiceCount(), 0);
  EXPECT_EQ(item.choiceName(0), "");
  EXPECT_FALSE(item.subMenu());
  EXPECT_EQ(item.getValueText(), "0");
}

// Each pair differs in text or kind, which must not matter. "ab" and "a" are compared both ways
// round, because a comparison that stopped at the end of the shorter identifier would call them
// equal. Two empty identifiers count as equal.
TEST(MenuItems, ItemsAreEqualByIdentifierAlone) {
  TestItem a(MenuItemType::Boolean, "one", "same"), b(MenuItemType::Action, "two", "same");
  TestItem ab(MenuItemType::Plain, "x", "ab"), justA(MenuItemType::Plain, "x", "a");
  TestItem empty1(MenuItemType::Plain, "x", ""), empty2(MenuItemType::Plain, "y", "");
  EXPECT_TRUE(a.equals(b));
  EXPECT_FALSE(ab.equals(justA));
  EXPECT_FALSE(justA.equals(ab));
  EXPECT_TRUE(empty1.equals(empty2));
}

// The identifier "a" is there twice, at 0 and 2, and the lower index wins. "ab" stands between
// them to catch a match on a prefix, and "b" to catch a match inside an identifier.
TEST(MenuModels, FindItemGivesTheFirstExactMatch) {
  TestModel m;
  m.add(MenuItemType::Plain, "first a", "a");
  m.add(MenuItemType::Plain, "ab", "ab");
  m.add(MenuItemType::Plain, "second a", "a");
  EXPECT_EQ(m.findItem("a"), 0);
  EXPECT_EQ(m.findItem("ab"), 1);
  EXPECT_EQ(m.findItem("b"), -1);
  EXPECT_EQ(m.findItem(""), -1);
  EXPECT_FALSE(m.getItemById("b"));
  ASSERT_TRUE(m.getItemById("a"));
  EXPECT_EQ(m.getItemById("a")->text, "first a");
  // Three items have the indexes 0 to 2, so 3 is the first one past the end. An index out of range
  // on either side gives an empty reference.
  EXPECT_FALSE(m.getItem(3));
  EXPECT_FALSE(m.getItem(-1));
}

}  // namespace
