// tests/viewer/app/vandor_program_test.cpp - zylos-vandor run as a user runs it: arguments, an initialization file, standard input, output and exit status.
#include "tests/foundation/temp_dir.h"
#include "tests/program_runner.h"
#include "tests/viewer/picture_files.h"
#include <algorithm>
#include <filesystem>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A home and a resources directory of the test's own, both empty at first.
class Vandor : public ::testing::Test {
 protected:
  Vandor() {
    std::filesystem::create_directories(temp / "home");
    std::filesystem::create_directories(temp / "res");
  }
  std::string home() const { return temp / "home"; }
  std::string resources() const { return temp / "res"; }
  // The styles that come with the viewer, in the resources.
  void installStyles() {
    std::filesystem::copy(std::string(ZYLO_DATA_DIR) + "/3dobj", resources() + "/3dobj",
                          std::filesystem::copy_options::recursive);
  }

  ProgramOutput run(const std::vector<std::string>& arguments, const std::string& input = "") {
    ProgramRun r;
    r.argv = {VANDOR_PATH, "-d" + home(), "-D" + resources()};
    r.argv.insert(r.argv.end(), arguments.begin(), arguments.end());
    r.input = temp.write("stdin.txt", input);
    r.outputDir = temp.path();
    r.home = home();
    return runProgram(r);
  }

  TempDir temp;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Vandor, VersionAndHelpEndAtOnce) {
  for (auto arguments : {std::vector<std::string>{"-V"}, {"-Q", "-V", "CLI.println(1);"}}) {
    ProgramOutput r = run(arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Zylotica Vandor 5.0rc22\n");
  }
  for (const char* ask : {"-h", "-?", "--help", "--h"}) {
    ProgramOutput r = run({ask, "CLI.println(\"ran\");"});
    EXPECT_EQ(r.status, 0) << ask;
    EXPECT_EQ(r.out.rfind("Zylotica Vandor parameters:\n anystring: pass to the interpreter\n -dDIRECTORY", 0), 0u)
        << r.out;
    EXPECT_TRUE(contains(r.out, "\n -fFILENAME: execute file contents\n -iFILENAME: use alternative")) << r.out;
    EXPECT_TRUE(contains(r.out, "-g \"/*9*/LRURRULLUFFL\"\n -q: quit\n")) << r.out;
    EXPECT_EQ(r.out.size() - r.out.find(" -q: quit\n"), std::string(" -q: quit\n").size()) << ask;
  }
}

TEST_F(Vandor, ShowModeRunsTheInitializationFileThenTheArgumentsInOrder) {
  temp.write("res/vandor.ini", "function init() { CLI.println(\"init\"); }\n");
  temp.write("home/lines.txt", "CLI.println(\"file 1\");\nCLI.println(\"file 2\");");
  ProgramOutput r = run({"-Q", "CLI.println(\"first\");", "-f" + home() + "/lines.txt", "CLI.println(\"last\");", "-q",
                         "CLI.println(\"after quit\");"});
  EXPECT_EQ(r.status, 0);
  const size_t init = r.out.find("init\n"), first = r.out.find("first\n"), file = r.out.find("file 1\nfile 2\n"),
               last = r.out.find("last\n");
  ASSERT_NE(init, std::string::npos) << r.out;
  ASSERT_NE(last, std::string::npos) << r.out;
  EXPECT_LT(init, first);
  EXPECT_LT(first, file);
  EXPECT_LT(file, last);
  EXPECT_FALSE(contains(r.out, "after quit"));
  EXPECT_FALSE(contains(r.out, "Shell closed."));
}

// The shipped data as the resources: its initialization file sets up the
// standard experiment and the standard style is found, without a warning.
TEST_F(Vandor, TheShippedDataStartsTheStandardExperimentInTheStandardStyle) {
  std::filesystem::copy(ZYLO_DATA_DIR, resources(), std::filesystem::copy_options::recursive);
  ProgramOutput r = run({"CLI.println(Simulator.expdef + \" \" + VisualStyle.style);", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "standard standard\n")) << r.out;
  EXPECT_FALSE(contains(r.out + r.err, "[WARN]")) << r.out << r.err;
  EXPECT_FALSE(contains(r.out + r.err, "[ERROR]")) << r.out << r.err;
}

// -t and -T choose show mode's textures: the style is loaded with them.
TEST_F(Vandor, TheTextureOptionsReachTheStyle) {
  installStyles();
  const struct {
    const char* option;
    const char* tex;
  } cases[] = {{"-Q", "1"}, {"-t", "0"}, {"-T", "2"}};
  for (const auto& c : cases) {
    ProgramOutput r = run({"-Q", c.option, "CLI.println(\"tex \" + VisualStyle.tex);", "-q"});
    EXPECT_EQ(r.status, 0) << c.option;
    EXPECT_TRUE(contains(r.out, std::string("tex ") + c.tex + "\n")) << c.option << "\n" << r.out;
  }
}

// The window's idle step runs the experiment that a command started, at the
// Speed choice: one frame drawn (GLDisplay.draw from the console) has stepped
// the standard experiment and brought a creature into the world.
TEST_F(Vandor, TheIdleStepRunsTheExperimentACommandStarted) {
  std::filesystem::copy(ZYLO_DATA_DIR, resources(), std::filesystem::copy_options::recursive);
  struct Case {
    const char* speed;
    bool steps;
  };
  const Case cases[] = {{"", true}, {"ShowManager.userspeed = 5;", true}, {"ShowManager.userspeed = 0;", false}};
  for (const Case& c : cases) {
    ProgramOutput r = run({"-Q", "Simulator.start();", c.speed, "GLDisplay.stop();"},
                          "GLDisplay.draw();\n"
                          "CLI.println(\"stepped \" + (Simulator.stepNumber > 0) + \" creatures \" + "
                          "(Populations[0].size > 0));\n");
    EXPECT_EQ(r.status, 0) << c.speed;
    EXPECT_TRUE(contains(r.out, c.steps ? "stepped 1 creatures 1\n" : "stepped 0 creatures 0\n"))
        << c.speed << "\n" << r.out << r.err;
    EXPECT_FALSE(contains(r.out + r.err, "[ERROR]")) << r.out << r.err;
  }
}

// A command line that does not compile, given before -q, is the exit status.
TEST_F(Vandor, AScriptErrorBeforeQuitEndsWithStatusOne) {
  temp.write("home/broken.zs", "var x = ;\n");
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"-Q", "var x = ;", "-q"}, 1},
      {{"-Q", "-f" + home() + "/broken.zs", "-q"}, 1},
      {{"-Q", "CLI.println(1);", "-q"}, 0},
      {{"-Q", "-q", "var x = ;"}, 0},
  };
  for (const Case& c : cases) {
    ProgramOutput r = run(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments[1] << "\n" << r.out << r.err;
  }
}

TEST_F(Vandor, QuitFirstSkipsTheFilesAndTheWindow) {
  temp.write("home/lines.txt", "CLI.println(\"from the file\");\n");
  ProgramOutput r = run({"-Q", "-q", "-f" + home() + "/lines.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(contains(r.out, "from the file")) << r.out;
}

TEST_F(Vandor, TheInitializationFileCanBeChosen) {
  temp.write("res/other.ini", "function init() { CLI.println(\"other init\"); }\n");
  ProgramOutput r = run({"-Q", "-iother.ini", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "other init\n")) << r.out;
}

TEST_F(Vandor, ConsoleModeReadsCommandsUntilTheEndOfInput) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input, expected;
  };
  const Case cases[] = {
      {{"-Q", "GLDisplay.stop();"}, "CLI.println(\"typed \" + 6 * 7);\n", "typed 42\n"},
      {{"-Q", "GLDisplay.stop();"}, "CLI.println(\"no line end\");", "no line end\n"},
      {{"-Q", "GLDisplay.stop();"}, "GLDisplay.quit();\nCLI.println(\"not run\");\n", ""},
      {{"GLDisplay.stop();"}, "CLI.println(\"shown\");\n", "> shown\n> "},
  };
  for (const Case& c : cases) {
    ProgramOutput r = run(c.arguments, c.input);
    EXPECT_EQ(r.status, 0) << c.input;
    const bool found = contains(r.out, c.expected.empty() ? "not run" : c.expected);
    EXPECT_EQ(found, !c.expected.empty()) << r.out;
  }
}

TEST_F(Vandor, TheFrameMeterSwitchedOnByTheInitializationFileShowsInTheWindow) {
  temp.write("res/vandor.ini", "function init() { GLDisplay.fpsvisible = 1; GLDisplay.fpsvisible = 1; }\n");
  ProgramOutput r = run({"-Q", "GLDisplay.draw();"},
                        "CLI.println(\"meter \" + GLDisplay.fpsvisible);\nGLDisplay.fpsvisible = 0;\n"
                        "GLDisplay.fpsvisible = 1;\nGLDisplay.quit();\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "meter 1\n")) << r.out;
  EXPECT_FALSE(contains(r.out, "[ERROR]")) << r.out;
}

// Before the window opens its size is the one it will open with, so a log opened by the start-up lies inside it.
TEST_F(Vandor, ALogOpenedBeforeTheWindowIsSizedToTheWindowItWillOpenWith) {
  temp.write("res/vandor.ini", "function init() { GLDisplay.messagesVisible = 1; }\n");
  ProgramOutput r = run({"-Q",
                         "var w = GLDisplay.messagesWindow; CLI.println(\"log \" + w.pos_x + \" \" + w.pos_y + \" \" + "
                         "w.size_x + \" \" + w.size_y + \" in \" + GLDisplay.size_x + \" \" + GLDisplay.size_y);",
                         "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "log 25 125 450 250 in 500 500\n")) << r.out;
}

TEST_F(Vandor, GenotypeViewerChecksItsSettingsAndTheGenotype) {
  installStyles();
  ProgramOutput r = run({"-Q", "-g", "-vfoo=1", "-v=1", "-vsimtype=1", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "unknown parameter name (foo=1)\ninvalid parameter description (=1)\n");
  r = run({"-Q", "-g", "X("});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n*** The genotype is invalid. ***\n");
  EXPECT_EQ(r.err, "") << "nothing was shown, so nothing is taken down through the style";
  r = run({"-Q", "-g", "-", "-q"}, "X(X,\nX)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Reading from standard input...\nEnter genotype and press Control-Z:\n");
}

// The style's scripts see the mode's own Simulator object, and its messages reach the console.
TEST_F(Vandor, GenotypeViewerStylesPrintThroughTheSimulatorObject) {
  temp.write("res/3dobj/talk.style",
             "style:\nname:Talk\ncode:~\nfunction onLoad() { Simulator.print(\"style says \" + World.simtype); "
             "Simulator.message(\"style warns\", 1); }\n~\n\n");
  ProgramOutput r = run({"-Q", "-g", "-vtalk", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "style says 0")) << r.out;
  EXPECT_TRUE(contains(r.out, "[WARN]")) << r.out;
  EXPECT_TRUE(contains(r.out, "style warns")) << r.out;
}

// One frame of the model, its phase slider and its network window, then the end; the style's
// settings come from -v, and nothing is reported.
TEST_F(Vandor, GenotypeViewerDrawsOneFrameAndEnds) {
  installStyles();
  for (const char* genotype : {"XXXX", "X[|G:1]", "//0\np:\n"}) {
    ProgramOutput r = run({"-Q", "-vneurons=0", "-vsimtype=1", "-g", genotype, "-q"});
    EXPECT_EQ(r.status, 0) << genotype;
    EXPECT_EQ(r.out, "") << genotype;
  }
}

// The export is set up by the first console line or by an argument (the user's own commands may name any
// directory); each further line steps once and draws one frame, and the end of input ends the program.
// The colour is checked in the right-hand corners, away from the Menu button and the frame meter.
TEST_F(Vandor, TheImageExportSavesWhatTheWindowShows) {
  using viewertest::Rgb;
  struct Case {
    std::string backcolor, commands;
    int steps;
    std::vector<std::string> files;
    Rgb colour;
    bool outdirAsArgument = false;
  };
  const Case cases[] = {
      {"0xFF0000", "ImageExport.imgex_outfiles=\"shot%02d.ppm\"; ImageExport.imgex_maxframes=3; ImageExport.imgex_enable();",
       5, {"shot00.ppm", "shot01.ppm", "shot02.ppm"}, {0, 0, 255}},
      {"0x00FF00", "ImageExport.imgex_format=1; ImageExport.imgex_skip=1; ImageExport.imgex_enable();", 4,
       {"scene_0000.jpg", "scene_0001.jpg"}, {0, 255, 0}},
      {"0x0000FF", "ImageExport.imgex_now(); GLDisplay.draw();", 0, {"scene_0000.jpg"}, {255, 0, 0}, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string out = temp / ("out" + std::to_string(index++));
    std::filesystem::create_directories(out);
    const std::string outdir = "ImageExport.imgex_outdir=\"" + out + "\";";
    std::string input = (c.outdirAsArgument ? "" : outdir) + c.commands + "\n";
    for (int i = 0; i < c.steps; i++) input += "Simulator.step(); GLDisplay.draw();\n";
    std::vector<std::string> args = {"-Q", "Scene.backcolor=" + c.backcolor + "; GLDisplay.stop();"};
    if (c.outdirAsArgument) args.push_back(outdir);
    ProgramOutput r = run(args, input);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(out)) written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.files) << c.commands << "\n" << r.out;
    for (const std::string& name : written) {
      const std::string data = readWholeFile(out + "/" + name);
      const bool jpeg = data.rfind("\xFF\xD8", 0) == 0;
      const viewertest::Picture picture = jpeg ? viewertest::readJPEG(data) : viewertest::readPPM(data);
      ASSERT_GE(picture.width, 100) << name;
      ASSERT_GE(picture.height, 100) << name;
      for (auto [x, y] : {std::pair{picture.width - 1, 0}, {picture.width - 1, picture.height - 1}})
        EXPECT_TRUE(viewertest::near(picture.at(x, y), c.colour)) << name << " at " << x << ", " << y;
    }
  }
}


// The banner text is drawn in white at the bottom right, over the 3D view; a show with a name and a description
// (the shipped one) puts them above it, its description wider than the window broken into lines.
TEST_F(Vandor, TheBannerShowsAtTheBottomRight) {
  const struct {
    const char* banner;
    bool shippedShow;
    bool shown;
  } cases[] = {{"", false, false}, {"WWWW banner", false, true}, {"WWWW banner", true, true}};
  int index = 0;
  for (const auto& c : cases) {
    const std::string out = temp / ("banner" + std::to_string(index++));
    std::filesystem::create_directories(out);
    if (c.shippedShow)
      std::filesystem::copy(ZYLO_DATA_DIR, resources(), std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::skip_existing);
    ProgramOutput r = run({"-Q", std::string("Scene.backcolor=0; GLDisplay.banner=\"") + c.banner +
                                     "\"; ImageExport.imgex_outdir=\"" + out +
                                     "\"; ImageExport.imgex_outfiles=\"b.ppm\"; ImageExport.imgex_now(); GLDisplay.draw();"});
    EXPECT_EQ(r.status, 0) << r.out;
    const viewertest::Picture picture = viewertest::readPPM(readWholeFile(out + "/b.ppm"));
    ASSERT_GE(picture.width, 100) << r.out;
    int whiteRight = 0, whiteTopRight = 0, whiteLeft = 0;
    for (int y = 0; y < picture.height; y++)
      for (int x = 0; x < picture.width; x++) {
        const viewertest::Rgb p = picture.at(x, y);
        if (p.r < 200 || p.g < 200 || p.b < 200 || (x < 100 && y < 30)) continue;  // not the Menu button
        (x < picture.width / 2 ? whiteLeft : y >= picture.height - 40 ? whiteRight : whiteTopRight)++;
      }
    EXPECT_EQ(whiteRight > 0, c.shown) << c.banner << " " << whiteRight;
    EXPECT_EQ(whiteTopRight > 0, c.shippedShow) << c.banner;
    EXPECT_EQ(whiteLeft > 0, c.shippedShow) << c.banner << " the description's lines reach across";
  }
}

// The README's command over the shipped data: the first frame looks down on the world, its grass (the only colour
// with green above red and blue) over at least a tenth of the window, not along the ground.
TEST_F(Vandor, TheFirstFrameOfTheShippedDataShowsTheGroundFromAbove) {
  std::filesystem::copy(ZYLO_DATA_DIR, resources(), std::filesystem::copy_options::recursive);
  const std::string out = temp / "first";
  std::filesystem::create_directories(out);
  ProgramOutput r = run({"-Q", "ImageExport.imgex_outdir=\"" + out +
                                   "\"; ImageExport.imgex_outfiles=\"f.ppm\"; ImageExport.imgex_now(); GLDisplay.draw();"});
  EXPECT_EQ(r.status, 0) << r.out;
  const viewertest::Picture picture = viewertest::readPPM(readWholeFile(out + "/f.ppm"));
  ASSERT_GE(picture.width, 100) << r.out;
  int ground = 0;
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++) {
      const viewertest::Rgb p = picture.at(x, y);
      ground += p.g > p.r + 10 && p.g > p.b + 10;
    }
  EXPECT_GE(ground, picture.width * picture.height / 10);
}

// The standard style that comes with the viewer draws a creature: its boxes
// are the only orange in the picture, and with no style loaded there are none.
TEST_F(Vandor, TheStandardStyleShowsACreature) {
  installStyles();
  struct Case {
    const char* styleCommand;
    bool orange;
  };
  const Case cases[] = {{"", true}, {"VisualStyle.style=\"absent\";", false}};
  int index = 0;
  for (const Case& c : cases) {
    const std::string out = temp / ("shots" + std::to_string(index++));
    std::filesystem::create_directories(out);
    ProgramOutput r = run({"-Q", std::string("Populations[0].add(\"XXX\"); Scene.backcolor=0xFFFFFF; ") + c.styleCommand +
                                     "ImageExport.imgex_outdir=\"" + out +
                                     "\"; ImageExport.imgex_outfiles=\"s%02d.ppm\"; ImageExport.imgex_enable(); "
                                     "GLDisplay.stop(); CLI.println(VisualStyle.name);"},
                          "Simulator.step(); GLDisplay.draw();\nSimulator.step(); GLDisplay.draw();\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(contains(r.out, c.orange ? "Standard\n" : "No style loaded\n")) << r.out;
    const viewertest::Picture picture = viewertest::readPPM(readWholeFile(out + "/s01.ppm"));
    ASSERT_GE(picture.width, 100) << r.out;
    int orange = 0;
    for (int y = 0; y < picture.height; y++)
      for (int x = 0; x < picture.width; x++) {
        const viewertest::Rgb p = picture.at(x, y);
        if (p.r > p.g + 10 && p.g > p.b + 20) orange++;
      }
    EXPECT_EQ(orange > 0, c.orange) << c.styleCommand << orange;
  }
}
}  // namespace

// Ctrl+C opens the console while the window runs; at the prompt, with the simulation stopped, it ends
// the program as an unhandled Ctrl+C does. Input stays open so that only the signal can end the program.
TEST(VandorConsole, CtrlCOpensTheConsoleAndASecondOneEndsTheProgram) {
  TempDir temp;
  const std::string home = temp / "home", resources = temp / "res";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(resources);
  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  std::vector<std::string> args = {VANDOR_PATH, "-d" + home, "-D" + resources, "GLDisplay.stop();"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    close(input[1]);
    close(output[0]);
    setenv("HOME", home.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  std::string seen;
  // Reads until text appears after position from; its end, or npos when the output ended first.
  auto waitFor = [&](const std::string& text, size_t from) {
    char buffer[256];
    ssize_t n = 1;
    while (seen.find(text, from) == std::string::npos && (n = read(output[0], buffer, sizeof buffer)) > 0)
      seen.append(buffer, size_t(n));
    const size_t at = seen.find(text, from);
    return at == std::string::npos ? at : at + text.size();
  };
  auto type = [&](const std::string& line) { ASSERT_EQ(write(input[1], line.data(), line.size()), ssize_t(line.size())); };
  size_t at = waitFor("\n> ", 0);
  ASSERT_NE(at, std::string::npos) << seen;
  type("GLDisplay.resume(); CLI.println(\"resumed\");\n");
  at = waitFor("resumed\n", at);
  ASSERT_NE(at, std::string::npos) << seen;
  kill(child, SIGINT);
  at = waitFor("> ", at);
  ASSERT_NE(at, std::string::npos) << seen;
  type("CLI.println(\"typed\");\n");
  at = waitFor("typed\n> ", at);
  ASSERT_NE(at, std::string::npos) << seen;
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  close(input[1]);
  close(output[0]);
}
