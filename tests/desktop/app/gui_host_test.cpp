// tests/desktop/app/gui_host_test.cpp - the host program renders its demo screen and writes it as a picture.
#include "desktop/app/demo_screen.h"

#include "tests/program_runner.h"
#include "tests/foundation/temp_dir.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::string rgb;
  // Channel values at (x, y) from the top left.
  unsigned at(int x, int y, int channel) const {
    return static_cast<unsigned char>(rgb[static_cast<size_t>((y * width + x) * 3 + channel)]);
  }
};

Picture readPPM(const std::string& data) {
  Picture p;
  std::istringstream in(data);
  std::string magic;
  int maxValue = 0;
  in >> magic >> p.width >> p.height >> maxValue;
  in.get();
  if (magic != "P6" || maxValue != 255) return Picture();
  p.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return p;
}

// The host with the arguments after its name, in dir.
ProgramOutput runHost(const TempDir& dir, std::vector<std::string> args) {
  ProgramRun run;
  run.argv = {ZYLO_GUI_HOST_PATH};
  run.argv.insert(run.argv.end(), args.begin(), args.end());
  run.outputDir = dir.path();
  run.home = dir.path();
  run.workingDir = dir.path();
  // Under the sanitizers the GL driver's window buffers count as leaked when the host exits; the
  // host's own code is checked in-process by the other tests.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const ProgramOutput out = runProgram(run);
  unsetenv("ASAN_OPTIONS");
  return out;
}

TEST(GUIHost, ScreenshotShowsTheClearColourAndTheDemoImage) {
  TempDir dir;
  const ProgramOutput out = runHost(dir, {"-frames", "5", "-ppm", dir / "shot.ppm", "-p0"});
  ASSERT_EQ(out.status, 0) << out.err << out.out;
  const Picture p = readPPM(readWholeFile(dir / "shot.ppm"));
  ASSERT_EQ(p.width, 320);
  ASSERT_EQ(p.height, 240);
  ASSERT_EQ(p.rgb.size(), size_t(320 * 240 * 3));
  for (int c = 0; c < 3; c++) EXPECT_NEAR(p.at(300, 220, c), 0xaau, 2u) << "clear colour, channel " << c;
  const int x = static_cast<int>(DemoScreen::X + DemoScreen::WIDTH / 2),
            y = static_cast<int>(DemoScreen::Y + DemoScreen::HEIGHT / 2);
  EXPECT_NEAR(p.at(x, y, 0), (DemoScreen::COLOR >> 16) & 0xffu, 2u);
  EXPECT_NEAR(p.at(x, y, 1), (DemoScreen::COLOR >> 8) & 0xffu, 2u);
  EXPECT_NEAR(p.at(x, y, 2), DemoScreen::COLOR & 0xffu, 2u);
}

TEST(GUIHost, RefusesWhatItCannotDoWithAMessage) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"-frames", "2", "-ppm", dir / "no_such_dir/shot.ppm"}, "[ERROR] GUIHost.writePPM: cannot write"},
      {{"-frames", "abc"}, "-frames needs a whole number of at least 1, not \"abc\""},
      {{"-frames", "2x"}, "not \"2x\""},
      {{"-frames", "-5"}, "not \"-5\""},
      {{"-frames", "0"}, "not \"0\""},
      {{"-frames"}, "-frames needs a value"},
      {{"-ppm", dir / "shot.ppm"}, "-ppm needs -frames"},
      {{"-script", dir / "no_such.zs"}, "[ERROR] ScriptLab.readOptions: cannot read the script"},
      {{"-script"}, "-script needs a file"},
  };
  for (const Case& c : cases) {
    const ProgramOutput out = runHost(dir, c.args);
    EXPECT_EQ(out.status, 1) << c.args[0] << " " << out.out << out.err;
    EXPECT_NE(out.out.find(c.message), std::string::npos) << c.message << "\n" << out.out << out.err;
  }
}

// Channels of the picture at (x, y), as 0xRRGGBB.
unsigned colourAt(const Picture& p, int x, int y) { return p.at(x, y, 0) << 16 | p.at(x, y, 1) << 8 | p.at(x, y, 2); }

// Runs the script in the lab for 5 frames and reads the picture; the log in out.
Picture runLab(const TempDir& dir, const char* script, ProgramOutput& out) {
  std::ofstream(dir / "lab.zs") << script;
  out = runHost(dir, {"-frames", "5", "-ppm", dir / "shot.ppm", "-p0", "-script", dir / "lab.zs"});
  return readPPM(readWholeFile(dir / "shot.ppm"));
}

// The lab's GUI object covers the host's window.
TEST(GUIHost, TheScriptLabHasTheScriptGUI) {
  TempDir dir;
  ProgramOutput out;
  runLab(dir,
         "GUI.newLabel(\"greeting\", \"hello\");\n"
         "Simulator.print(\"element \" + GUI.get(\"greeting\").name);\n"
         "Simulator.print(\"area \" + GUI.rect.width + \"x\" + GUI.rect.height);\n"
         "Simulator.print(\"inset \" + Rectangle.newFromXYWH(0, 0, 100, 50).inset(10).width);\n"
         "Simulator.print(\"menu \" + GUI.newMenu(\"m\", [\"on/off\"]).name);\n",
         out);
  ASSERT_EQ(out.status, 0) << out.err << out.out;
  EXPECT_NE(out.out.find("Script.Message: inset 80.0"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("Script.Message: menu m"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("Script.Message: element greeting"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("Script.Message: area 320.0x240.0"), std::string::npos) << out.out;
}

// An error as the script runs (one that does not compile, or a failing call) ends the host with status 1.
TEST(GUIHost, AScriptErrorEndsTheHostWithStatusOne) {
  struct Case {
    const char* script;
    int status;
  };
  const Case cases[] = {
      {"var x = ;\n", 1},
      {"Simulator.noSuchMethod();\n", 1},
      {"Simulator.print(\"fine\");\n", 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ProgramOutput out;
    runLab(dir, c.script, out);
    EXPECT_EQ(out.status, c.status) << c.script << out.out << out.err;
  }
}

// Dark points of the bodies (their textures are not in the test's data) inside x0 .. x1, y0 .. y1.
int bodyPixels(const Picture& p, int x0, int y0, int x1, int y1) {
  int dark = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) dark += p.at(x, y, 0) < 0x30 && p.at(x, y, 1) < 0x30 && p.at(x, y, 2) < 0x30;
  return dark;
}

// A list of three creature pictures at the left, 80-pixel rows with the picture first; a model viewer at the right.
TEST(GUIHost, TheScriptLabShowsCreaturePicturesInAListAndAModelViewer) {
  TempDir dir;
  ProgramOutput out;
  const Picture p = runLab(dir,
                           "var l = GUI.newList(\"pictures\");\n"
                           "l.setRect(0, 0, 160, 240);\n"
                           "l.row_height = 80;\n"
                           "l.addItem([\"one\", \"creature:%2F%2F0%0Ap%3A0%2C0%2C0%0Ap%3A1%2C1%2C0%0Aj%3A0%2C1%0A\"]);\n"
                           "l.addItem([\"two\", \"creature:%2F%2F0%0Ap%3A0%2C0%2C0%0Ap%3A0%2C1%2C1%0Aj%3A0%2C1%0A\"]);\n"
                           "l.addItem([\"three\", \"creatureshadow:%2F%2F0%0Ap%3A0%2C0%2C0%0Ap%3A0%2C1%2C0%0Aj%3A0%2C1%0A\"]);\n"
                           "var m = GUI.newModel(\"viewer\", \"//0\\np:0,0,0\\np:1,1,0\\np:1,2,0\\nj:0,1\\nj:1,2\\n\");\n"
                           "m.setRect(160, 0, 160, 240);\n"
                           "Simulator.print(\"rows \" + l.item_count);\n",
                           out);
  ASSERT_EQ(out.status, 0) << out.err << out.out;
  EXPECT_NE(out.out.find("Script.Message: rows 3"), std::string::npos) << out.out;
  ASSERT_EQ(p.width, 320);
  for (int row = 0; row < 3; row++) {
    EXPECT_GT(bodyPixels(p, 0, row * 80, 80, row * 80 + 80), 20) << "the picture of row " << row;
    EXPECT_EQ(bodyPixels(p, 82, row * 80, 160, row * 80 + 80), 0) << "the text of row " << row << " is white";
  }
  EXPECT_GT(bodyPixels(p, 160, 0, 320, 240), 100) << "the viewer's body";
}

// Lines are 10 pixels high in the lab: the window at (100, 60), 100 x 100, titled "T" (10 pixels), has
// its tab at x 176 .. 199, y 60 .. 71, its close box at x 189 .. 198, y 61 .. 70 and its client below.
TEST(GUIHost, TheScriptLabShowsAWindowWithItsTabCloseBoxAndClient) {
  TempDir dir;
  ProgramOutput out;
  const Picture p = runLab(dir,
                           "var d = LabDrawing.new();\n"
                           "d.color = 0x00FF00;\n"
                           "var w = GLDisplay.createWindow(31, \"T\", d);\n"
                           "w.pos_x = 100;\n"
                           "w.pos_y = 60;\n",
                           out);
  ASSERT_EQ(out.status, 0) << out.err << out.out;
  ASSERT_EQ(p.width, 320);
  EXPECT_EQ(colourAt(p, 180, 66), 0x323296u) << "the tab at the window's top right";
  EXPECT_EQ(colourAt(p, 194, 62), 0xc8c8c8u) << "the close box in its corner";
  EXPECT_EQ(colourAt(p, 150, 110), 0x00ff00u) << "the client";
  EXPECT_EQ(colourAt(p, 150, 65), DemoScreen::COLOR & 0xffffffu) << "the title band left of the tab shows what lies behind";
}

TEST(GUIHost, TheScriptLabDeletesWindowsAndRefusesWhatIsNoWindow) {
  TempDir dir;
  ProgramOutput out;
  const Picture p = runLab(dir,
                           "var d = LabDrawing.new();\n"
                           "d.color = 0x0000FF;\n"
                           "var w = GLDisplay.createWindow(0, \"\", d);\n"
                           "GLDisplay.deleteWindow(w);\n"
                           "GLDisplay.deleteWindow(5);\n"
                           "GLDisplay.deleteWindow(w);\n",
                           out);
  EXPECT_EQ(out.status, 1) << "the refusals are errors of the script: " << out.err << out.out;
  EXPECT_EQ(colourAt(p, 50, 50), DemoScreen::COLOR & 0xffffffu) << "the deleted window is not drawn";
  EXPECT_NE(out.out.find("[ERROR] GLDisplay.deleteWindow: "), std::string::npos) << out.out;
}

// The chart fills its borderless 100 x 100 window at (100, 60): values 0 and 10, then 5s, put the red line
// half-way down, in the window's row 50; the scale label is a black box in its top-left corner.
TEST(GUIHost, TheScriptLabShowsADynaChartFedByTheScript) {
  TempDir dir;
  ProgramOutput out;
  const Picture p = runLab(dir,
                           "var c = DynaChart.new();\n"
                           "var w = GLDisplay.createWindow(0, \"\", c);\n"
                           "w.pos_x = 100;\n"
                           "w.pos_y = 60;\n"
                           "w.size_x = 100;\n"
                           "w.size_y = 100;\n"
                           "c.add(0);\n"
                           "c.add(10);\n"
                           "for (var i = 0; i < 60; i++) c.add(5);\n",
                           out);
  ASSERT_EQ(out.status, 0) << out.err << out.out;
  auto redRows = [&](int x) {
    std::vector<int> rows;
    for (int y = 62; y < 160; y++)
      if (colourAt(p, x, y) == 0xff0000u) rows.push_back(y);
    return rows;
  };
  for (int x : {145, 170, 195}) {
    const std::vector<int> rows = redRows(x);
    ASSERT_FALSE(rows.empty()) << x;
    EXPECT_GE(rows.front(), 109) << x;
    EXPECT_LE(rows.back(), 111) << x;
  }
  EXPECT_TRUE(redRows(120).empty()) << "older than the values added";
  EXPECT_EQ(colourAt(p, 105, 65), 0x000000u) << "the scale label";
}

// A constant feeds a neuron, which feeds another: one symbol each, side by side in the 300 x 150 window. The
// constant's link is magenta (1, faded half-way); the middle neuron starts at 0, so its link is dark blue,
// and takes red with the neuron's rising output once steps have run.
TEST(GUIHost, TheScriptLabShowsTheLiveNetworkOfACreature) {
  const std::string script =
      "var c = Populations[0].add(\"//0\\np:\\nn:d=*\\nn:d=N\\nc:1, 0\\nn:d=N\\nc:2, 1\\n\");\n"
      "c.nn_active = 1;\n"
      "var d = NeuroDiagram.new();\n"
      "d.showCreature(c);\n"
      "var w = GLDisplay.createWindow(0, \"\", d);\n"
      "w.size_x = 300;\n"
      "w.size_y = 150;\n";
  for (const int steps : {0, 5}) {
    TempDir dir;
    ProgramOutput out;
    const std::string stepping = "for (var i = 0; i < " + std::to_string(steps) + "; i++) Simulator.step();\n";
    const Picture p = runLab(dir, (script + stepping).c_str(), out);
    ASSERT_EQ(out.status, 0) << out.err << out.out;
    auto count = [&](auto matches, int fromX, int toX) {
      int n = 0;
      for (int y = 0; y < 150; y++)
        for (int x = fromX; x < toX; x++)
          if (matches(colourAt(p, x, y))) n++;
      return n;
    };
    auto is = [](unsigned colour) { return [colour](unsigned c) { return c == colour; }; };
    auto reddened = [](unsigned c) { return (c & 0xffffu) == 0x7fu && (c >> 16) > 0 && (c >> 16) < 0x7f; };
    EXPECT_GT(count(is(0x222222u), 0, 100), 20) << "the constant's symbol";
    EXPECT_GT(count(is(0x222222u), 100, 200), 20) << "the middle neuron's symbol";
    EXPECT_GT(count(is(0x222222u), 200, 300), 20) << "the last neuron's symbol";
    EXPECT_GT(count(is(0x7f007fu), 0, 300), 10) << steps << " steps";
    EXPECT_EQ(count(is(0x00007fu), 0, 300) > 10, steps == 0) << steps << " steps";
    EXPECT_EQ(count(reddened, 0, 300) > 10, steps > 0) << steps << " steps";
  }
}

}  // namespace
