// tests/sim/scripts/signal_view_script_test.cpp - the script object SignalView: mode, entries, labels, clear and reset.
#include "sim/signals/signal_view_settings.h"

#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using SignalViewScript = ScriptCases;

TEST_F(SignalViewScript, EntriesKeepTheirChannelColourKindAndFilter) {
  // The last call passes colour 9, the three angles 0, 0 and a quarter turn, then flavor 2 and
  // filter 3. The calls without a filter must store NO_FILTER.
  text("SignalView.mode=1; SignalView.addMap(\"food\", 255);"
       "SignalView.addSignals(\"sound\", 7, 0, 0, 0);"
       "SignalView.addSignalsFilter(\"smell\", 9, 0, 0, 1.5707963267948966, 2, 3);");
  const std::vector<SignalViewSettings::Entry>& entries = simulator->getSignalView().getEntries();
  // This stops the test on a wrong count, because the checks below index three entries directly.
  ASSERT_EQ(entries.size(), 3u) << log.text();
  struct Case {
    const char* channel;
    int color, kind;
    double flavor, filter;
  };
  const Case cases[] = {
      {"food", 255, SignalViewSettings::KIND_MAP, 0, SignalViewSettings::NO_FILTER},
      {"sound", 7, SignalViewSettings::KIND_SIGNALS, 0, SignalViewSettings::NO_FILTER},
      {"smell", 9, SignalViewSettings::KIND_SIGNALS, 2, 3},
  };
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(entries[i].channel, SString(cases[i].channel));
    EXPECT_EQ(entries[i].color, cases[i].color) << i;
    EXPECT_EQ(entries[i].kind, cases[i].kind) << i;
    EXPECT_EQ(entries[i].flavor, cases[i].flavor) << i;
    EXPECT_EQ(entries[i].filter, cases[i].filter) << i;
    // No call above sets a range, so 0 to 100 is what a new entry starts with.
    EXPECT_EQ(entries[i].rangeLow, 0);
    EXPECT_EQ(entries[i].rangeHigh, 100);
  }
  EXPECT_EQ(entries[1].orient, Orient::identity) << "angles 0, 0, 0";
  // A quarter turn about z takes the x axis to y.
  EXPECT_NEAR(entries[2].orient.x.x, 0, 1e-12);
  // The result is compared with a tolerance, since the sine and cosine of a rounded quarter turn
  // are not exact.
  EXPECT_NEAR(entries[2].orient.x.y, 1, 1e-12);
  EXPECT_EQ(simulator->getSignalView().mode, 1);
}

TEST_F(SignalViewScript, ClearAndTheResetDropTheEntriesAndSetTheAutomaticMode) {
  // The cases run in order on one simulator. The first reads the starting mode 2, and the second
  // shows that clear brings back 2 after a script chose 0.
  expectTexts({
      {"return SignalView.mode;", "2"},
      {"SignalView.mode=0; SignalView.addMap(\"a\", 1); SignalView.clear(); return SignalView.mode;", "2"},
      {"SignalView.labels=\"return Signal.power;\"; return SignalView.labels;", "return Signal.power;"},
  });
  EXPECT_TRUE(simulator->getSignalView().getEntries().empty());
  EXPECT_STREQ(simulator->getSignalView().getLabelFormula().name, "Signal label formula");
  // The mode and an entry are set again first, so that the reset has something to undo.
  text("SignalView.mode=1; SignalView.addMap(\"a\", 1);");
  simulator->resetToDefaults(false);
  EXPECT_TRUE(simulator->getSignalView().getEntries().empty());
  expectTexts({{"return SignalView.mode;", "2"}});
}

TEST_F(SignalViewScript, TheObjectSitsBetweenModelGeometryAndUserScripts) {
  const std::vector<VMObjectRef>& objects = simulator->getGlobalCode().getObjects();
  // The value -1 stands for not found. Requiring a position above 0 also makes the access to the
  // preceding object valid.
  int at = -1;
  for (size_t i = 0; i < objects.size(); i++)
    if (std::string(objects[i].object->getName()) == "SignalView") at = static_cast<int>(i);
  ASSERT_GT(at, 0);
  EXPECT_STREQ(objects[at - 1].object->getName(), "ModelGeometry");
  EXPECT_STREQ(objects[at + 1].object->getName(), "UserScripts");
}

}  // namespace
