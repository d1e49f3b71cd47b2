// tests/viewer/style/visual_style_test.cpp - VisualStyle: which file a style name reads, what loading installs, and the display switches.
#include "viewer/style/visual_style.h"

#include "foundation/files/split_file_system.h"
#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "sim/energy/energy_particles.h"
#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include "tests/test_support.h"
#include "tests/viewer/style_files_fixture.h"
#include "viewer/style/geom_builder.h"
#include <string>
#include <gtest/gtest.h>

namespace {

// A style file whose code tells which file it came from through onLoad.
std::string styleFile(const std::string& title, const std::string& extra = "") {
  // The code field is closed by its own tilde line, and the blank line after it ends the style
  // section, so extra can hold further sections such as property blocks.
  return "style:\nname:" + title + "\ninfo:about " + title +
         "\ncode:~\nfunction onLoad() { GeomBuilder.defaultStyle = \"" + title + "\"; }\n~\n\n" + extra;
}

// The style is a pointer so that a test can write its files first and can also destroy the style
// early. It is declared last and so is destroyed before the builder it was given.
class VisualStyleTest : public StyleFiles {
 protected:
  VisualStyleTest() { parent.compiler = &compiler; }

  // The style built after the files exist, as the type lists them at construction.
  VisualStyle& make(Simulator* simulator = nullptr) {
    style = std::make_unique<VisualStyle>(builder, options, simulator);
    return *style;
  }
  // Looks the id up afresh on each call because loading a style adds and removes properties, which
  // can shift an index kept from earlier. Gives -1 for an id that is not there.
  int fieldIndex(const char* id) {
    MutableParamList& l = style->getList();
    for (int i = 0; i < l.getPropCount(); i++)
      if (std::string(l.getId(i)) == id) return i;
    return -1;
  }

  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, nullptr};
  std::unique_ptr<VisualStyle> style;
};

TEST_F(VisualStyleTest, NameChoosesDirectoryStyleBeforeFileStyle) {
  // Both of these files answer to the name standard, so the title that gets loaded tells which
  // path was tried first.
  dir.write("standard/this.style", styleFile("in directory"));
  dir.write("standard.style", styleFile("in file"));
  dir.write("other.style", styleFile("other"));
  VisualStyle& s = make();
  EXPECT_EQ(s.setStyle(SString("standard")), PSET_CHANGED);
  EXPECT_STREQ(s.name.c_str(), "in directory");
  EXPECT_STREQ(builder.defaultStyle.c_str(), "in directory") << "onLoad ran";
  EXPECT_EQ(std::string(options.styleDir.c_str()), dir.path() + "/standard") << "its models are looked for there first";
  // Two forms of the same place: options.styleDir is the path on disk, while the style's own
  // styleDir is named relative to the resources.
  EXPECT_STREQ(s.styleDir.c_str(), "3dobj/standard");
  EXPECT_STREQ(builder.getStyleDirectory().c_str(), "3dobj/standard");

  EXPECT_EQ(s.setStyle(SString("other")), PSET_CHANGED);
  EXPECT_STREQ(s.name.c_str(), "other");
  // A file style has no directory of its own, so the one left by the previous style must be
  // emptied, and the relative name falls back to 3dobj.
  EXPECT_STREQ(options.styleDir.c_str(), "");
  EXPECT_STREQ(s.styleDir.c_str(), "3dobj");
}

// Style code includes files beside its style, named relative to the resources
// as the program names them, and each style change moves where they are found.
TEST_F(VisualStyleTest, IncludesAreFoundBesideEachStyle) {
  // Both styles include the same file name, and onLoad stores what the included title() returns,
  // so the text shows which copy was found.
  auto withInclude = [](const std::string& title) {
    return "style:\nname:" + title + "\ncode:~\n@include \"title.inc\"\n"
           "function onLoad() { GeomBuilder.defaultStyle = title(); }\n~\n";
  };
  dir.write("3dobj/boxes/this.style", withInclude("boxes"));
  dir.write("3dobj/boxes/title.inc", "function title() { return \"from the directory\"; }\n");
  dir.write("3dobj/flat.style", withInclude("flat"));
  dir.write("3dobj/title.inc", "function title() { return \"beside the file\"; }\n");
  SplitFileSystem resources;
  // Names relative to the resources are read below the test directory, so 3dobj/boxes/title.inc
  // leads to the file written above.
  resources.readers = {{&files, dir.path()}};
  VirtFILE::selectFileSystem(&resources);
  // Set before make(), because the style lists the available names from this directory when it is
  // constructed.
  options.baseDir = (dir.path() + "/3dobj").c_str();
  VisualStyle& s = make();
  // boxes comes twice, so the include directory must also move back after flat has changed it.
  const struct {
    const char* style;
    const char* title;
  } cases[] = {{"boxes", "from the directory"}, {"flat", "beside the file"}, {"boxes", "from the directory"}};
  for (const auto& c : cases) {
    // A new capture for each style keeps an error from one load out of the count for the next.
    LogCapture log;
    s.setStyle(SString(c.style));
    EXPECT_STREQ(builder.defaultStyle.c_str(), c.title) << c.style << "\n" << log.text();
    EXPECT_EQ(log.getErrorCount(), 0) << log.text();
  }
}

TEST_F(VisualStyleTest, TypeListsStandardThenFileThenDirectoryStylesSorted) {
  // Written out of order so that the sorting shows: files alpha, zeta, then directories box, mid.
  // plain is left out because it has no this.style, and standard leads the list although no such
  // file was written.
  dir.write("zeta.style", "");
  dir.write("alpha.style", "");
  dir.write("mid/this.style", "");
  dir.write("box/this.style", "");
  dir.write("plain/readme.txt", "");
  make();
  EXPECT_STREQ(style->getStyleType(), "s 0 0 standard ~alpha~zeta~box~mid");
  EXPECT_STREQ(style->getList().getType(fieldIndex("style")), "s 0 0 standard ~alpha~zeta~box~mid");
}

TEST_F(VisualStyleTest, SameNameDoesNotReloadButStreloadDoes) {
  dir.write("one.style", styleFile("first"));
  VisualStyle& s = make();
  s.setStyle(SString("one"));
  // The file changes on disk under the same name, so the title that stays first shows that setting
  // the name again did not read it.
  dir.write("one.style", styleFile("second"));
  EXPECT_EQ(s.setStyle(SString("one")), 0);
  EXPECT_STREQ(s.name.c_str(), "first");
  const int generation = builder.getGeneration();
  ExtValue result;
  // Filled with a number beforehand, so that the emptying by the procedure can be seen.
  result.setInt(5);
  s.getList().call(fieldIndex("streload"), nullptr, &result);
  EXPECT_STREQ(s.name.c_str(), "second");
  EXPECT_GT(builder.getGeneration(), generation) << "a load rebuilds every visual";
  EXPECT_EQ(result.getType(), ExtValue().getType()) << "the procedure's result is emptied";
}

TEST_F(VisualStyleTest, PropertiesOfTheFileAppearAndGoWithTheNextStyle) {
  dir.write("props.style", styleFile("props", "property:\nid:size\nname:Size\ntype:f 0 1 0.5\n\n"
                                               "property:\nid:count\nname:Count\ntype:d 0 9 3\n\n"));
  dir.write("bare.style", styleFile("bare"));
  VisualStyle& s = make();
  // Counted before any load, so the test does not depend on how many fields the style has by
  // itself.
  const int fixed = s.getList().getPropCount();
  s.setStyle(SString("props"));
  EXPECT_EQ(s.getList().getPropCount(), fixed + 2);
  EXPECT_GE(fieldIndex("size"), 0);
  EXPECT_GE(fieldIndex("count"), 0);
  s.setStyle(SString("bare"));
  EXPECT_EQ(s.getList().getPropCount(), fixed);
  EXPECT_LT(fieldIndex("size"), 0);
}

TEST_F(VisualStyleTest, PropertiesStartAtTheirDefaultsBeforeOnLoadRuns) {
  dir.write("props.style",
            "style:\nname:props\ncode:~\nfunction onLoad() { GeomBuilder.defaultStyle = \"\" + VisProperties.count; }\n~\n\n"
            "property:\nid:size\nname:Size\ntype:f 0 1 0.5\n\n"
            "property:\nid:count\nname:Count\ntype:d 0 9 3\n\n");
  VisualStyle& s = make();
  // The count property is declared with type d 0 9 3, so its default is 3. onLoad copies it into
  // defaultStyle as text, which would not be 3 if the defaults were set after the code ran.
  s.setStyle(SString("props"));
  EXPECT_DOUBLE_EQ(s.getList().getDouble(fieldIndex("size")), 0.5);
  EXPECT_EQ(s.getList().getInt(fieldIndex("count")), 3);
  EXPECT_STREQ(builder.defaultStyle.c_str(), "3") << "onLoad sees the defaults";
}

TEST_F(VisualStyleTest, MissingOrEscapingNameLoadsNothing) {
  dir.write("good.style", styleFile("good"));
  dir.write("inner/this.style", styleFile("inner"));
  std::filesystem::create_directories(dir.path() + "/sub");
  // This file does exist, so sub/x is turned down for its form and not because nothing is found.
  dir.write("sub/x.style", styleFile("escaped"));
  const char* names[] = {"absent", "sub/x", "../" , "..", "sub\\x", ""};
  VisualStyle& s = make();
  for (const char* n : names) {
    // Loads a working style before each bad name, so the test shows that a failed load clears the
    // previous name and code and does not simply leave them.
    s.setStyle(SString("good"));
    ASSERT_STREQ(s.name.c_str(), "good");
    LogCapture log;
    s.setStyle(SString(n));
    EXPECT_STREQ(s.name.c_str(), "No style loaded") << n;
    EXPECT_STREQ(builder.code.getSource().c_str(), "") << n;
    EXPECT_TRUE(log.has("VisualParams", "set_style", LOG_WARN, "Style definition")) << n;
  }
}

TEST_F(VisualStyleTest, FileCanSetTheReadOnlyTexts) {
  VisualStyle& s = make();
  EXPECT_EQ(VisualStyle::getStaticTable()[2].flags & PARAM_READONLY, PARAM_READONLY);
  // The static table keeps the read-only flag, while the style's own list drops it, which lets a
  // loaded file fill in these fields.
  EXPECT_EQ(s.getList().getFlags(fieldIndex("name")) & PARAM_READONLY, 0);
  EXPECT_EQ(s.getList().getFlags(fieldIndex("code")) & PARAM_READONLY, 0);
}

TEST_F(VisualStyleTest, SwitchesReachTheLoaderAndTheBuilder) {
  VisualStyle& s = make();
  s.tex = 2;
  s.smooth = 0;
  s.neurons = 0;
  // Assigning the fields directly bypasses any setter, so this call passes them on. tex goes to
  // two places, the loader options and the builder's sprites.
  s.applySettings();
  EXPECT_EQ(options.texturesMode, 2);
  EXPECT_FALSE(options.smooth);
  EXPECT_FALSE(builder.showNeurons);
  EXPECT_EQ(builder.sprites.texturesMode, 2);
  EXPECT_EQ(builder.visualStyle, &s);
}

TEST_F(VisualStyleTest, DustAndEnergyRegisterOneUserEach) {
  Simulator simulator;
  VisualStyle& s = make(&simulator);
  MechWorld& world = simulator.getMechWorld();
  EnergyParticles& energy = simulator.getEnergyParticles();
  // Taken after the style is made, so the checks count only the users added by the switches.
  const int dust0 = world.getDustUsers(), energy0 = energy.getUserCount();
  EXPECT_EQ(s.setDust(1), PSET_CHANGED);
  // Switching on twice must not register a second user, or the single switch-off below would leave
  // one behind.
  EXPECT_EQ(s.setDust(1), 0);
  EXPECT_EQ(s.setEnergy(1), PSET_CHANGED);
  EXPECT_EQ(s.setEnergy(1), 0);
  EXPECT_EQ(world.getDustUsers(), dust0 + 1);
  EXPECT_EQ(energy.getUserCount(), energy0 + 1);
  s.setDust(0);
  s.setEnergy(0);
  EXPECT_EQ(world.getDustUsers(), dust0);
  EXPECT_EQ(energy.getUserCount(), energy0);
  s.setDust(1);
  // Destroyed here while the simulator still exists: the style is a fixture member and would
  // otherwise outlive this local simulator, which it has to reach to release its dust user.
  style.reset();
  EXPECT_EQ(world.getDustUsers(), dust0) << "a style going away releases its users";
}

TEST(VisualStyleAlone, DustWithoutSimulatorChangesNothing) {
  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, nullptr};
  SSGLoaderExt options;
  VisualStyle s(builder, options, nullptr);
  // With no world to register in, the switch stays at 0 and does not claim to be on.
  EXPECT_EQ(s.setDust(1), 0);
  EXPECT_EQ(s.dust, 0);
}

}  // namespace
