// tests/desktop/app/genotype_extraction_test.cpp - the extract action: its message, the window, the clone file and the show switch.
#include "desktop/app/genotype_extraction.h"

#include "desktop/app/gl_display.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "foundation/files/app_filesystem.h"
#include "model/geno.h"
#include "shell/show_manager.h"
#include "sim/camera/creature_selection.h"
#include "sim/genepool/genotype.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/fixed_pacing_clock.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// Tests the HTML that GenotypeExtraction::message builds from a Geno, and then the action around
// it. extract opens a window and keeps a copy of the genotype when exactly one creature is
// selected; answer acts on the tag of the chosen button, and for MAKE_CLONE it writes the kept
// copy to a file, opens the menu and switches the show. The fixture builds the simulator, display
// and show manager the action works with, and takes them down again in the reverse order.
const std::string UNSUPPORTED = "<br>However, its genetic language (signature <b>f";

TEST(GenotypeExtractionMessage, FormatsOutsideTheEditableOnesAreNamed) {
  struct Case {
    char format;
    bool notBallAndStick;
    const char* sentence;  // after the signature; null: no sentence
  };
  // The format alone decides whether the sentence appears: '9' has none even with the flag set.
  // For '4' the flag adds the part about the body.
  const Case cases[] = {
      {'1', false, nullptr},
      {'9', true, nullptr},
      {'4', false, "4</b>) is not supported by our gene editing technology.<br>"},
      {'4', true, "4</b>) is not supported by our gene editing technology, and its body cannot be accurately "
                  "simulated.<br>"},
  };
  for (const Case& c : cases) {
    const std::string m = GenotypeExtraction::message(Geno("X", c.format, "Fred", ""), c.notBallAndStick);
    // UNSUPPORTED stops just before the format's character, so the row's sentence is compared from
    // the position right after it.
    const size_t at = m.find(UNSUPPORTED);
    if (!c.sentence) {
      EXPECT_EQ(at, std::string::npos) << m;
    } else {
      ASSERT_NE(at, std::string::npos) << m;
      EXPECT_EQ(m.compare(at + UNSUPPORTED.size(), std::strlen(c.sentence), c.sentence), 0) << m;
    }
    EXPECT_NE(m.find("The genotype of <b>Fred</b> has been sequenced."), std::string::npos) << m;
    // The last place of the question must be the message's length less its own, which means that
    // nothing follows it.
    EXPECT_EQ(m.rfind("<br>Do you want to make a clone in \"My creatures\"?</small></center>"),
              m.size() - std::strlen("<br>Do you want to make a clone in \"My creatures\"?</small></center>"));
  }
}

TEST(GenotypeExtractionMessage, TheNameCannotInjectMarkup) {
  const std::string m = GenotypeExtraction::message(Geno("X", '1', "<b>A&B</b>", ""), false);
  // The bold tags around the name are the message's own. Those inside the name arrive as &lt; and
  // &gt;, and its ampersand as &amp;, so they are shown as text.
  EXPECT_NE(m.find("The genotype of <b>&lt;b&gt;A&amp;B&lt;/b&gt;</b> has"), std::string::npos) << m;
}

TEST(GenotypeExtractionMessage, TheGenesArePercentEncodedInTheImageSource) {
  // The genes hold a quote and angle brackets, which would end the src attribute or the tag early
  // if they went in as they are.
  const std::string m = GenotypeExtraction::message(Geno("p:\"<x>", '0', "n", ""), false);
  const std::string start = "<img src=\"creatureshadow:";
  const size_t at = m.find(start);
  ASSERT_NE(at, std::string::npos) << m;
  // Looks for the closing quote together with the width that follows it, so a bare quote from the
  // genes would end up inside source and fail the check below.
  const size_t end = m.find("\" width=6em>", at + start.size());
  ASSERT_NE(end, std::string::npos) << m;
  const std::string source = m.substr(at + start.size(), end - at - start.size());
  EXPECT_EQ(source.find_first_of("\"<> "), std::string::npos) << source;
}

class GenotypeExtractionAction : public guitest::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
    app.setup();
    simulator.init();
    // The display and the show manager are built from the simulator, and the extraction from both
    // of them, so this order has to stay.
    display = std::make_unique<GLDisplay>(simulator, clock, simulator.getVM());
    shows = std::make_unique<ShowManager>(simulator, nullptr, simulator.getVM());
    extraction = std::make_unique<GenotypeExtraction>(*display, *shows);
  }
  void TearDown() override {
    // The selection lets go of its creatures while the simulator that made them still exists; then
    // the objects go from the last built to the first.
    selection.clear();
    extraction.reset();
    shows.reset();
    display.reset();
    app.restore();
    PopupFixture::TearDown();
  }
  // Makes a creature from the smallest text used here and puts it into population 0. A null result
  // is recorded as a failure but still returned.
  Creature* born(const char* name) {
    LiveLibrary& populations = simulator.getPopulations();
    Creature* c = populations.createFromGeno(Geno("p:\n", '0', name, ""), populations.getPopulation(0), 0);
    EXPECT_NE(c, nullptr);
    return c;
  }
  // Reads the clone file from the scripts_output folder of the temporary home. It gives an empty
  // string when nothing was written.
  std::string written() {
    std::ifstream in(home.path() + "/scripts_output/" + GenotypeExtraction::OUTPUT_NAME);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t windows() {
    // Windows may be shown or still waiting, so settle runs first and both the stack and the queue
    // are counted.
    settle();
    return manager->getStack().size() + manager->getQueue().size();
  }

  TempDir home, resources;
  AppFilesystem app;
  Simulator simulator;
  FixedPacingClock clock;
  std::unique_ptr<GLDisplay> display;
  std::unique_ptr<ShowManager> shows;
  std::unique_ptr<GenotypeExtraction> extraction;
  CreatureSelection selection;
};

TEST_F(GenotypeExtractionAction, OnlyOneSelectedCreatureIsExtracted) {
  Creature* a = born("A");
  Creature* b = born("B");
  // Nothing is selected yet here, and below two creatures are; neither case may open a window or
  // keep a copy.
  extraction->extract(selection);
  selection.add(a);
  selection.add(b);
  extraction->extract(selection);
  EXPECT_EQ(windows(), 0u);
  EXPECT_TRUE(extraction->getCopy().isEmpty());
  selection.remove(b);
  extraction->extract(selection);
  ASSERT_EQ(windows(), 1u);
  // The cast gives null for another kind of window, which the assertion catches before the buttons
  // are read.
  auto* window = dynamic_cast<GUIPopMessageWindow*>(manager->getStack().back().control);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->buttons.size(), 2u);
  // The window passes its choice on as a tag, so the first button must carry the one that answer
  // acts on.
  EXPECT_EQ(window->buttons[0]->tag, GenotypeExtraction::MAKE_CLONE);
}

TEST_F(GenotypeExtractionAction, MakeCloneWritesTheLastCopyOpensTheMenuAndSwitchesTheShow) {
  Creature* a = born("Alpha");
  Creature* b = born("Beta");
  selection.add(a);
  extraction->extract(selection);
  // A tag other than MAKE_CLONE leaves things as they were: no file is written and the menu stays
  // closed.
  extraction->answer(0);  // "Cancel"
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/scripts_output/mobi-current.gen"));
  EXPECT_EQ(display->getMenuVisible(), 0);
  selection.clear();
  selection.add(b);
  // The copy of Beta takes the place of Alpha's, so the clone comes from the latest extraction and
  // not from the first.
  extraction->extract(selection);
  extraction->answer(GenotypeExtraction::MAKE_CLONE);
  const std::string file = written();
  EXPECT_EQ(file.find("org:\n"), 0u) << file;
  // The search starts at 1 to pass the heading at the beginning; a second one would mean that more
  // than one genotype was written.
  EXPECT_EQ(file.find("org:", 1), std::string::npos) << file;
  EXPECT_NE(file.find("name:Beta\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("Alpha"), std::string::npos) << file;
  EXPECT_NE(file.find("\"imported\":1"), std::string::npos) << file;
  EXPECT_NE(file.find("\"water_velocity\":0"), std::string::npos) << file;
  Genotype* copy = Genotype::fromObject(ExtValue(extraction->getCopy()));
  ASSERT_NE(copy, nullptr);
  // The kept copy stands on its own and belongs to no gene pool.
  EXPECT_EQ(copy->getPool(), nullptr);
  EXPECT_EQ(display->getMenuVisible(), 1);
  // The show manager was built with its own show; the new name proves that the answer switched it.
  EXPECT_STREQ(shows->getShowName().c_str(), "VN-eval");
}

}  // namespace
