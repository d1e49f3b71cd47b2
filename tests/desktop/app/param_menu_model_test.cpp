// tests/desktop/app/param_menu_model_test.cpp - ParamMenuModel and MenuModelWithBanner over small property tables.
#include "desktop/app/param_menu_model.h"

#include "desktop/app/menu_model_with_banner.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/param/mutable_param.h"
#include "shell/gl_display_base.h"
#include "shell/show_manager.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A display for user_interaction, a show manager for its show-code flag and
// a run-time property table with group 0 "Main".
class MenuModelTest : public SimulatorFiles {
 protected:
  // The base fixture goes first: the display and the show manager are both built from the
  // simulator that makeSimulator() provides.
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    display = std::make_unique<GLDisplayBase>(*simulator, clock);
    shows = std::make_unique<ShowManager>(*simulator, nullptr, simulator->getVM());
  }
  // Released in the reverse of the order they were made, before the base fixture goes.
  void TearDown() override {
    shows.reset();
    display.reset();
  }
  // The id is passed a second time as the row's text. The result is the field's index in the
  // table, negative when the property is refused.
  int add(const char* id, const char* type, int flags = 0, int group = 0) {
    return param.addProperty(nullptr, id, type, id, nullptr, flags, group);
  }
  // Group -1 takes the rows of every group. The model is given raw pointers to the fixture's
  // members, so a test must not keep it beyond its own body.
  std::shared_ptr<ParamMenuModel> model(int group = -1) {
    return std::make_shared<ParamMenuModel>(&param, group, display.get(), shows.get());
  }
  std::vector<std::string> ids(GUIMenuModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.count(); i++) out.push_back(m.getItem(i)->identifier);
    return out;
  }

  FixedPacingClock clock;
  std::unique_ptr<GLDisplayBase> display;
  std::unique_ptr<ShowManager> shows;
  MutableParam param{"Test", "Main", 1};
};

TEST_F(MenuModelTest, EachFieldBecomesARowOfItsKind) {
  struct Case {
    const char* id;
    const char* type;
    int flags;
    int kind;
    int choices;
    float max;
  };
  // Near pairs show what decides the kind. "d 0 1" is a switch, but "d 1 2", also with two values,
  // stays an integer because its range does not start at 0. The same "d 0 1" becomes read-only
  // under PARAM_USERREADONLY. A read-only "s 1" is a long text, a plain "s" is not. The showgroup_
  // prefix alone makes a submenu row, even though no group Extra exists here. For "~x~y" the
  // maximum is 1, the index of the last choice.
  const Case cases[] = {
      {"sw", "d 0 1", 0, MenuItemType::Boolean, 0, 1},
      {"count", "d 0 5", 0, MenuItemType::Integer, 0, 5},
      {"free", "d", 0, MenuItemType::Integer, 0, 1},
      {"from1", "d 1 2", 0, MenuItemType::Integer, 0, 2},
      {"pick", "d 0 2 ~a~b~c", 0, MenuItemType::Enumeration, 3, 2},
      {"word", "s ~x~y", 0, MenuItemType::StringChoice, 2, 1},
      {"notes", "s 1", PARAM_READONLY, MenuItemType::LongText, 0, 1},
      {"label", "s", PARAM_READONLY, MenuItemType::ReadOnly, 0, 1},
      {"fixed", "d 0 1", PARAM_USERREADONLY, MenuItemType::ReadOnly, 0, 1},
      {"name", "s", 0, MenuItemType::Text, 0, 1},
      {"speed", "f 0 10", 0, MenuItemType::Float, 0, 10},
      {"go", "p()", 0, MenuItemType::Action, 0, 1},
      {"showgroup_Extra", "p()", 0, MenuItemType::SubMenu, 0, 1},
      {"thing", "o", 0, MenuItemType::Plain, 0, 1},
  };
  for (const Case& c : cases) ASSERT_GE(add(c.id, c.type, c.flags), 0) << c.id;
  auto m = model();
  // Equal counts also show that the table's own fixed rows stay out, so row i can be checked
  // against case i below.
  ASSERT_EQ(m->count(), int(std::size(cases)));
  for (int i = 0; i < m->count(); i++) {
    const Case& c = cases[i];
    auto item = m->getItem(i);
    EXPECT_EQ(item->identifier, c.id);
    EXPECT_EQ(item->type, c.kind) << c.id;
    EXPECT_EQ(item->choiceCount(), c.choices) << c.id;
    EXPECT_FLOAT_EQ(item->maximum(), c.max) << c.id;
  }
}

TEST_F(MenuModelTest, ChoiceNamesAndValues) {
  const int pick = add("pick", "d 0 2 ~a~bb~c");
  const int word = add("word", "s ~alpha~beta");
  auto m = model();
  auto enumeration = m->getItem(0), choice = m->getItem(1);
  EXPECT_EQ(enumeration->choiceName(1), "bb");
  EXPECT_EQ(enumeration->choiceName(2), "c");
  // An index past the last choice gives an empty name.
  EXPECT_EQ(enumeration->choiceName(3), "");
  enumeration->setValue(2);
  EXPECT_EQ(param.getInt(pick), 2);
  EXPECT_FLOAT_EQ(enumeration->value(), 2);
  EXPECT_FLOAT_EQ(enumeration->minimum(), 0);
  EXPECT_EQ(enumeration->getValueText(), "c");

  // "be" selects "beta", index 1, yet the text shown stays what the field holds and is not
  // completed to "beta".
  param.setString(word, SString("be"));  // a choice matches by its beginning
  EXPECT_FLOAT_EQ(choice->value(), 1);
  EXPECT_EQ(choice->getValueText(), "be");
  param.setString(word, SString("gamma"));
  // No match gives -1, since 0 would mean "alpha".
  EXPECT_FLOAT_EQ(choice->value(), -1);
  choice->setText("alpha");
  EXPECT_EQ(std::string(param.getString(word).c_str()), "alpha");
}

TEST_F(MenuModelTest, UnlistedAndShowControlsStayOut) {
  add("show", "s ~a~b");
  add("hidden", "d", PARAM_UNLISTED);
  add("dispinfo", "d 0 1");
  add("kept", "d");
  add("reload", "p()");
  // Only this bit is cleared; the other interaction flags keep their values.
  display->setUserInteraction(display->getUserInteraction() & ~ParamMenuModel::SHOW_CONTROLS);
  // The table's own fixed rows are unlisted too.
  auto m = model();
  EXPECT_EQ(ids(*m), std::vector<std::string>{"kept"});
  // Positions count visible rows, not table fields: "kept" was added fourth but is row 0. A field
  // without a row gives -1.
  EXPECT_EQ(m->positionOfField(param.findId("kept")), 0);
  EXPECT_EQ(m->positionOfField(param.findId("show")), -1);

  display->setUserInteraction(display->getUserInteraction() | ParamMenuModel::SHOW_CONTROLS);
  m->refresh();
  // The flag brings back the three show controls in table order, while "hidden" stays out because
  // PARAM_UNLISTED does not depend on it.
  EXPECT_EQ(ids(*m), (std::vector<std::string>{"show", "dispinfo", "kept", "reload"}));
}

TEST_F(MenuModelTest, GroupsAndSubMenus) {
  const int extra = param.addGroup("Look: colours (all)", true);
  add("main", "d");
  // The link names its group by the title without spaces and punctuation: "Look: colours (all)"
  // becomes "Lookcoloursall".
  add("showgroup_Lookcoloursall", "p()");
  add("showgroup_Nothing", "p()");
  add("tint", "f", 0, extra);
  auto m = model(0);
  ASSERT_EQ(m->count(), 3);
  auto sub = m->getItem(1)->subMenu();
  ASSERT_TRUE(sub);
  EXPECT_EQ(ids(*sub), std::vector<std::string>{"tint"});
  // A link to a group that does not exist keeps its row but has no submenu.
  EXPECT_FALSE(m->getItem(2)->subMenu());
  // Across all groups there are four rows: the three of group 0 and "tint".
  EXPECT_EQ(ids(*model(-1)).size(), 4u);
}

TEST_F(MenuModelTest, WritesAndCallsRunAsShowCode) {
  std::vector<bool> flags;
  const int f = add("speed", "f 0 10");
  auto m = model();
  // The callback is a captureless function with one pointer argument, so what it needs travels in
  // this struct, which must stay alive while the table can still call back.
  struct Probe {
    ShowManager* shows;
    std::vector<bool>* flags;
  } probe{shows.get(), &flags};
  param.onSetOrCall.add(new FunctionCallbackNode(
      [](void* p, intptr_t) {
        auto* pr = static_cast<Probe*>(p);
        pr->flags->push_back(pr->shows->isShowCodeRunning());
      },
      &probe));
  m->getItem(0)->setValue(2.5f);
  m->getItem(0)->setText("4");
  EXPECT_DOUBLE_EQ(param.getDouble(f), 4);
  // Each write called back once, with the flag already raised; afterwards it is down again.
  EXPECT_EQ(flags, (std::vector<bool>{true, true}));
  EXPECT_FALSE(shows->isShowCodeRunning());
}

TEST_F(MenuModelTest, BannerRowSitsAtPositionOne) {
  auto inner = model();
  MenuModelWithBanner banner(inner);
  // With no rows inside there is no position 1 to fill, so the banner itself is left out as well.
  EXPECT_EQ(banner.count(), 0);
  EXPECT_FALSE(banner.getItem(1));

  add("a", "d");
  add("b", "d");
  inner->refresh();
  // The banner follows the inner model's refresh without one of its own, and pushes "b" from row 1
  // to row 2.
  EXPECT_EQ(ids(banner), (std::vector<std::string>{"a", "banner", "b"}));
  EXPECT_EQ(banner.getItem(1)->type, MenuItemType::Plain);
  EXPECT_EQ(banner.getItem(1)->text, "");
  EXPECT_EQ(banner.positionOfField(param.findId("a")), 0);
  EXPECT_EQ(banner.positionOfField(param.findId("b")), 2);
  // Field 0 has no row, and the -1 for that must come through without being shifted for the
  // banner.
  EXPECT_EQ(banner.positionOfField(0), -1);
}

}  // namespace
