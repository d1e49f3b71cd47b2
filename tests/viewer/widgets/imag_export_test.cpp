// tests/viewer/widgets/imag_export_test.cpp - ImagExport: defaults, frame timing and numbering, single frames, PPM and JPEG files read back, failures.
#include "viewer/widgets/imag_export.h"

#include "canvas/scanvas_impl.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "sim/camera/simple_camera.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include "tests/viewer/gl_test_window.h"
#include "tests/viewer/picture_files.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/widgets/jpeg_exporter.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using viewertest::Picture;
using viewertest::Rgb;
using viewertest::SIZE;

// A back-end that only notes the view's redraw requests.
class RedrawRequests : public SCanvas_Impl {
 public:
  using SCanvas_Impl::SCanvas_Impl;
  // Nothing is drawn here. The request is only noted, so that a test decides when the draw
  // follows.
  void refresh() override { requested = true; }
  bool requested = false;
};

// A red view of the test window's size, a step list, and an export into a fresh folder.
class ImageExportGL : public ::testing::Test {
 protected:
  ImageExportGL() {
    // The file system is a global of the whole program. The previous one is kept here and put back
    // by the destructor, or later tests would run with a pointer to a destroyed member.
    saved = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&files);
    scene.backcolor = 0x0000FF;  // red in the low byte
    view.resize(SIZE, SIZE);
    exporter.outputDirectory = dir.path().c_str();
    exporter.fileNamePattern = "f%02d.ppm";
  }
  ~ImageExportGL() override { VirtFILE::selectFileSystem(saved); }

  // One simulation step, then the draw it asked for.
  void step() {
    // A running export has a node on this list that asks the view for a redraw on the steps whose
    // frame it wants. On other steps nothing is requested and nothing is drawn.
    steps.action(0);
    if (backend.requested) {
      // Cleared before the draw, so that a request made while drawing is kept for the next step.
      backend.requested = false;
      view.draw();
    }
  }
  std::string read(const std::string& name) const { return readFile(dir / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  int fileCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) n++;
    return n;
  }
  // Registered nodes: on the step list and on the view's post-draw list.
  std::pair<int, int> nodes() const { return {steps.size(), view.postDrawListeners.size()}; }

  TempDir dir;
  StdioFileSystem files;
  SimpleCamera camera;
  SSGViewScene scene;
  // The order of these members matters: the view needs the camera and the scene, and the exporter
  // needs the view and the step list. Destruction runs backwards, so the exporter goes while the
  // lists that hold its nodes still exist.
  SSGView view{&camera, &scene};
  RedrawRequests backend{&view};
  CallbackList steps;
  ImagExport exporter{&view, &steps};
  LogCapture log;

 private:
  VirtFileSystem* saved = nullptr;
};

TEST(ImageExportTable, FieldsStartWithTheTablesDefaults) {
  ImagExport exporter;
  Param& p = exporter.getParam();
  EXPECT_STREQ(p.getName(), "ImageExport");
  EXPECT_STREQ(p.getGroupName(0), "Export world: OpenGL image");
  const struct {
    const char* id;
    const char* value;
  } cases[] = {
      {"imgex_outdir", "."},      {"imgex_outfiles", "scene_%04d.jpg"}, {"imgex_format", "0"},
      {"imgex_compress", "15"},   {"imgex_skip", "0"},                  {"imgex_startf", "0"},
      {"imgex_maxframes", "10000"}, {"imgex_currframe", "0"},           {"imgex_enabled", "0"},
      {"imgex_lastfile", ""},
  };
  // Values are compared as text, so numbers and strings share one table. The default format is 0
  // although the default pattern ends in .jpg; a later test shows that the format field decides.
  for (const auto& c : cases) EXPECT_EQ(p.get(p.findId(c.id)).getString(), SString(c.value)) << c.id;
  for (const char* procedure : {"imgex_enable", "imgex_disable", "imgex_now"}) {
    const int i = p.findId(procedure);
    ASSERT_GE(i, 0) << procedure;
    EXPECT_STREQ(p.getType(i), "p");
    EXPECT_EQ(p.getFlags(i), PARAM_CARRIED8);
  }
  for (const char* shown : {"imgex_currframe", "imgex_enabled", "imgex_lastfile"})
    EXPECT_EQ(p.getFlags(p.findId(shown)), PARAM_NOTSAVED | PARAM_USERREADONLY) << shown;
}

TEST(JPEGExporterQuality, IsOneHundredLessTheCompressionAndAtLeastOne) {
  // The default compression of 15 gives quality 85. At 100 the difference would be 0, so the
  // result is held at 1.
  const int32_t cases[][2] = {{0, 100}, {15, 85}, {98, 2}, {99, 1}, {100, 1}};
  for (const auto& c : cases) EXPECT_EQ(JPEGExporter::qualityFor(c[0]), c[1]) << c[0];
}

TEST_F(ImageExportGL, AFrameIsTakenAtTheFirstStepThenEveryNPlusOneSteps) {
  const struct {
    int32_t skip;
    std::vector<int> steps;
  } cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7}},
      {1, {1, 3, 5, 7}},
      {2, {1, 4, 7}},
  };
  for (const auto& c : cases) {
    // The period is skip + 1: with skip 2 the frames come at steps 1, 4 and 7.
    exporter.skip = c.skip;
    exporter.enable();
    std::vector<int> taken;
    for (int s = 1; s <= 7; s++) {
      // A step that writes a frame is recognised by the advance of currentFrame. It is read anew
      // before each step, because enable() sets it back to the starting frame for every case.
      const int32_t before = exporter.currentFrame;
      step();
      if (exporter.currentFrame != before) taken.push_back(s);
    }
    EXPECT_EQ(taken, c.steps) << "skip " << c.skip;
    // The export is switched off so that the next case's enable() starts a new count of steps,
    // with its first frame at step 1 again.
    exporter.disable();
  }
}

TEST_F(ImageExportGL, TheDefaultsNumberFromZeroAndTheFormatFieldChoosesTheWriter) {
  exporter.fileNamePattern = "scene_%04d.jpg";
  exporter.enable();
  for (int i = 0; i < 2; i++) step();
  // rfind with position 0 tests for a prefix. "P6" is the signature of a binary PPM file, so files
  // named .jpg hold PPM data while the format is 0.
  for (const char* name : {"scene_0000.jpg", "scene_0001.jpg"}) EXPECT_EQ(read(name).rfind("P6\n", 0), 0u) << name;
  EXPECT_FALSE(exists("scene_0002.jpg"));
  EXPECT_EQ(exporter.lastFileName, SString((dir / "scene_0001.jpg").c_str()));
  // currentFrame is the number of the next frame, one more than that of the last file written.
  EXPECT_EQ(exporter.getParam().getIntById("imgex_currframe"), 2);
}

TEST_F(ImageExportGL, TheMaximumOfFramesIsWrittenThenTheExportSwitchesItselfOff) {
  exporter.startFrame = 5;
  // The maximum counts frames, not frame numbers: starting at 5, three frames are 5, 6 and 7, and
  // currentFrame stops at 8.
  exporter.maxFrames = 3;
  exporter.enable();
  EXPECT_EQ(nodes(), std::make_pair(1, 1));
  // More steps than frames, so that the export has to switch itself off on the way and the
  // remaining steps show that nothing more is written.
  for (int i = 0; i < 10; i++) step();
  EXPECT_EQ(fileCount(), 3);
  for (const char* name : {"f05.ppm", "f06.ppm", "f07.ppm"}) EXPECT_TRUE(exists(name)) << name;
  EXPECT_EQ(exporter.enabled, 0);
  EXPECT_EQ(exporter.currentFrame, 8);
  // Switching off takes the nodes out of both lists, so later steps and draws no longer reach the
  // exporter.
  EXPECT_EQ(nodes(), std::make_pair(0, 0));
  EXPECT_FALSE(exporter.isFramePending()) << "the frame asked for at the switch-off is dropped";
  exporter.enable();
  step();
  EXPECT_EQ(exporter.currentFrame, 6) << "enabling starts again from the starting frame";
}

// Paints the upper half of the view blue after the view's own drawing, before the export reads it.
void paintUpperHalfBlue(void*, intptr_t) {
  glEnable(GL_SCISSOR_TEST);
  // OpenGL counts rows from the bottom, so the half that starts at SIZE / 2 is the upper one. The
  // scissor limits glClear to it.
  glScissor(0, SIZE / 2, SIZE, SIZE / 2);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

TEST_F(ImageExportGL, BothFormatsHoldTheViewTopRowFirst) {
  // This node has to be added before enable() adds the exporter's own, because the list calls its
  // nodes in order. The other way round the export would read a view that is still all red.
  view.postDrawListeners.add(new FunctionCallbackNode(paintUpperHalfBlue, nullptr));
  const struct {
    int32_t format;
    const char* name;
  } cases[] = {{ImagExport::PPM, "f00.ppm"}, {ImagExport::JPEG, "f01.ppm"}};
  exporter.enable();
  for (const auto& c : cases) {
    // The format is read for each frame, so it can change while the export runs. The second file
    // holds JPEG data under a .ppm name.
    exporter.format = c.format;
    step();
    const std::string data = read(c.name);
    const Picture picture = c.format == ImagExport::PPM ? viewertest::readPPM(data) : viewertest::readJPEG(data);
    ASSERT_EQ(picture.width, SIZE) << c.name;
    ASSERT_EQ(picture.height, SIZE) << c.name;
    const Rgb blue{0, 0, 255}, red{255, 0, 0};
    for (int x : {0, SIZE - 1}) {
      // Red and blue would change places if the rows were written in OpenGL's bottom-up order. The
      // comparison is approximate because JPEG does not keep exact colours.
      EXPECT_TRUE(viewertest::near(picture.at(x, 0), blue)) << c.name << " top row";
      EXPECT_TRUE(viewertest::near(picture.at(x, SIZE - 1), red)) << c.name << " bottom row";
    }
  }
}

TEST_F(ImageExportGL, ExportNowSavesTheNextDrawOnce) {
  exporter.exportNow();
  EXPECT_TRUE(backend.requested);
  // A single frame needs no node on the step list; the node on the post-draw list takes the
  // picture.
  EXPECT_EQ(nodes(), std::make_pair(0, 1)) << "the draw node waits for the frame";
  view.draw();
  EXPECT_TRUE(exists("f00.ppm"));
  EXPECT_EQ(nodes(), std::make_pair(0, 0));
  // The node removed itself after the first draw, so this draw must leave the count at one file.
  view.draw();
  EXPECT_EQ(fileCount(), 1);

  exporter.enable();
  // With an export running no second draw node is added, as two would handle the same draw twice.
  // The existing node must also stay after the frame, since the export goes on.
  exporter.exportNow();
  EXPECT_EQ(nodes(), std::make_pair(1, 1)) << "a running export's draw node serves";
  view.draw();
  EXPECT_TRUE(exists("f00.ppm"));
  EXPECT_EQ(nodes(), std::make_pair(1, 1));
  EXPECT_EQ(exporter.enabled, 1);
}

TEST_F(ImageExportGL, WithoutAViewEnableAndExportNowOnlyWarn) {
  ImagExport viewless(nullptr, &steps);
  viewless.enable();
  viewless.exportNow();
  int warnings = 0;
  for (const auto& e : log.entries())
    warnings += e.object == "ImagExport" && e.method == "save" && e.level == LOG_WARN &&
                e.text == "You need the OpenGL window to export world's images";
  EXPECT_EQ(warnings, 2) << log.text();
  EXPECT_EQ(viewless.enabled, 0);
  EXPECT_FALSE(viewless.isFramePending());
  EXPECT_EQ(steps.size(), 0);
}

TEST_F(ImageExportGL, AFailedFrameSwitchesTheExportOffAndIsStillCounted) {
  // The first two cases fail at the directory. In the second the missing folder comes from the
  // pattern, so the directory named is that of the complete path. The third passes the directory
  // check and fails at the writer, since format 2 has none, and names the file.
  const std::string missing = dir / "missing";
  const struct {
    std::string directory, pattern;
    int32_t format;
    std::string message;
  } cases[] = {
      {missing, "f%02d.ppm", 0, "Can't write to output directory '" + missing + "'. Disabling export..."},
      {dir.path(), "sub/f%02d.ppm", 0, "Can't write to output directory '" + dir / "sub" + "'. Disabling export..."},
      {dir.path(), "f%02d.ppm", 2, "Problem writing image file '" + dir / "f00.ppm" + "'. Disabling export..."},
  };
  for (const auto& c : cases) {
    exporter.outputDirectory = c.directory.c_str();
    exporter.fileNamePattern = c.pattern.c_str();
    exporter.format = c.format;
    exporter.enable();
    step();
    EXPECT_TRUE(log.has("ImagExport", "saveScene", LOG_WARN, c.message.c_str())) << log.text();
    EXPECT_EQ(exporter.enabled, 0) << c.message;
    // enable() starts at 0 and the failed frame still takes its number, so every case ends at 1.
    EXPECT_EQ(exporter.currentFrame, 1) << c.message;
    EXPECT_EQ(nodes(), std::make_pair(0, 0)) << c.message;
  }
}

TEST_F(ImageExportGL, AnUnwritableDirectoryIsRefused) {
  // Permissions do not stop the superuser, so the export would succeed and the test would fail.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes everywhere";
  const std::string locked = dir / "locked";
  std::filesystem::create_directories(locked);
  // Without the write permission the folder can be listed but no file can be created in it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  exporter.outputDirectory = locked.c_str();
  exporter.exportNow();
  view.draw();
  EXPECT_TRUE(log.has("ImagExport", "saveScene", LOG_WARN, ("'" + locked + "'").c_str())) << log.text();
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST_F(ImageExportGL, AnEmptyOutputDirectoryBecomesTheCurrentOne) {
  exporter.outputDirectory = "";
  // The folder in the pattern does not exist, so the export fails and leaves no picture in the
  // directory the tests run in. The name is still put together and kept in lastFileName.
  exporter.fileNamePattern = "no-such-folder-of-the-test/f%d.ppm";
  exporter.exportNow();
  view.draw();
  EXPECT_EQ(exporter.outputDirectory, SString("."));
  EXPECT_EQ(exporter.lastFileName, SString("./no-such-folder-of-the-test/f0.ppm"));
}

TEST_F(ImageExportGL, PatternsAreNeverReadAsAPrintfFormat) {
  // Only the first %d is replaced, and %% becomes a single %. Everything else stays as text:
  // "%d_%d%%.ppm" gives "0_%d%.ppm". In a real printf call %s and %n would use arguments that
  // nobody passed.
  const struct {
    const char* pattern;
    std::vector<std::string> files;
  } cases[] = {
      {"still.ppm", {"still.ppm"}},
      {"%s%n_%d.ppm", {"%s%n_0.ppm", "%s%n_1.ppm"}},
      {"%d_%d%%.ppm", {"0_%d%.ppm", "1_%d%.ppm"}},
  };
  for (const auto& c : cases) {
    // A fresh folder for every case makes fileCount() count that case's files alone. Without a %d
    // both frames go to still.ppm, so two frames leave one file.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    exporter.fileNamePattern = c.pattern;
    exporter.enable();
    step();
    step();
    exporter.disable();
    EXPECT_EQ(exporter.currentFrame, 2) << c.pattern;
    EXPECT_EQ(fileCount(), int(c.files.size())) << c.pattern;
    for (const std::string& name : c.files) EXPECT_TRUE(exists(name)) << name;
  }
}

TEST_F(ImageExportGL, BeforeSaveCallbacksComeOnceBeforeEachFile) {
  struct Seen {
    ImagExport* exporter;
    std::vector<bool> fileExisted;
  } seen{&exporter, {}};
  exporter.beforeSaveCallbacks.add(new FunctionCallbackNode(
      [](void* data, intptr_t argument) {
        // The lambda captures nothing, because the node takes a plain function, so the test's data
        // arrives through the pointer. lastFileName already names the new file when the callback
        // comes, but the file does not exist yet.
        Seen& s = *static_cast<Seen*>(data);
        EXPECT_EQ(argument, 0);
        s.fileExisted.push_back(std::filesystem::exists(std::string(s.exporter->lastFileName.c_str())));
      },
      &seen));
  exporter.enable();
  step();
  step();
  EXPECT_EQ(seen.fileExisted, std::vector<bool>({false, false}));
}

TEST(ImageExportSettings, ScriptsNameOnlyPlacesInsideTheProgramsDirectories) {
  // Declared before the exporter, so that it outlives the exporter which holds a pointer to it.
  Simulator simulator;
  ImagExport exporter(nullptr, nullptr, &simulator);
  Param& p = exporter.getParam();
  // USER_IN_STEP has a user command active while the simulator is inside a step, and is held to
  // the same limits as a script.
  enum Caller { SCRIPT, USER, USER_IN_STEP };
  const struct {
    const char* id;
    const char* value;
    Caller caller;
    bool taken;
  } cases[] = {
      {"imgex_outdir", "frames", SCRIPT, true},
      {"imgex_outdir", "frames/today", SCRIPT, true},
      {"imgex_outdir", "", SCRIPT, true},
      {"imgex_outdir", "/tmp/frames", SCRIPT, false},
      {"imgex_outdir", "frames/../..", SCRIPT, false},
      {"imgex_outdir", "/tmp/frames", USER_IN_STEP, false},
      {"imgex_outdir", "/tmp/frames", USER, true},
      {"imgex_outdir", "../frames", USER, true},
      {"imgex_outfiles", "img%03d.ppm", SCRIPT, true},
      {"imgex_outfiles", "%s%n.ppm", SCRIPT, true},
      {"imgex_outfiles", "sub/img%03d.ppm", SCRIPT, false},
      {"imgex_outfiles", "../img%03d.ppm", SCRIPT, false},
      {"imgex_outfiles", "sub/img%03d.ppm", USER, true},
  };
  for (const auto& c : cases) {
    LogCapture log;
    const int i = p.findId(c.id);
    // A known value goes in first, one that every caller may set, so that a refused call can be
    // told by "before" still being there. It also makes each accepted value a real change, the
    // empty one included.
    p.setString(i, "before");
    simulator.userCommandActive = c.caller != SCRIPT;
    simulator.inStep = c.caller == USER_IN_STEP;
    EXPECT_EQ(p.setString(i, c.value), c.taken ? PSET_CHANGED : 0) << c.id << " " << c.value;
    EXPECT_EQ(p.getString(i), SString(c.taken ? c.value : "before")) << c.id << " " << c.value;
    const char* setter = std::string(c.id) == "imgex_outdir" ? "setOutputDirectory" : "setFileNamePattern";
    EXPECT_EQ(log.has("ImagExport", setter, LOG_ERROR, "not allowed in script"), !c.taken) << log.text();
  }
  simulator.inStep = false;
}

TEST_F(ImageExportGL, TheNodesFollowTheViewAndTheStepList) {
  CallbackList other;
  // Without a step list enable() sets the switch but registers no node, not even on the view. Both
  // nodes appear once a list is given.
  exporter.setStepList(nullptr);
  exporter.enable();
  EXPECT_EQ(nodes(), std::make_pair(0, 0)) << "no step list yet";
  exporter.setStepList(&other);
  EXPECT_EQ(other.size(), 1);
  EXPECT_EQ(view.postDrawListeners.size(), 1);
  // Moving to another list takes the node off the old one. That has to happen before the test
  // ends, since `other` is a local and is destroyed before the fixture's exporter.
  exporter.setStepList(&steps);
  EXPECT_EQ(other.size(), 0);
  EXPECT_EQ(nodes(), std::make_pair(1, 1));
  exporter.setDisplay(nullptr);
  EXPECT_EQ(nodes(), std::make_pair(0, 0));
  // Losing the view takes the nodes away but keeps the export enabled, so giving the view back is
  // enough to go on.
  EXPECT_EQ(exporter.enabled, 1);
  exporter.setDisplay(&view);
  EXPECT_EQ(nodes(), std::make_pair(1, 1));
  step();
  EXPECT_TRUE(exists("f00.ppm"));
}

}  // namespace
