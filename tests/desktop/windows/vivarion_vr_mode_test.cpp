// tests/desktop/windows/vivarion_vr_mode_test.cpp - Vivarion started in VR mode, seen through the pictures its share action writes: the welcome and its answers, two eye images of the world, the laser and the settings bar.
//
// A show takes a screenshot and shares it every few frames; the share action
// writes it to "guishare_test_image.ppm" in the program's current folder. The
// test takes each picture away as it comes (a rename), so every picture read
// is whole and newer than the last.
#include "tests/desktop/app/linux/animora_child.h"
#include "tests/desktop/windows/shipped_resources.h"
#include "tests/foundation/temp_dir.h"
#include "tests/program_runner.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>
// After gtest: Xlib defines None.
#include "tests/desktop/windows/x_window_control.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 640, kHeight = 480;
const char* const kTitle = "Vivarion VR test";

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first

  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  int brightness(int x, int y) const {
    const uint8_t* p = at(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  }
  // Grey within a few steps on every channel, between low and high.
  bool grey(int x, int y, int low, int high) const {
    const uint8_t* p = at(x, y);
    const int mn = std::min({p[0], p[1], p[2]}), mx = std::max({p[0], p[1], p[2]});
    return mx - mn <= 12 && mn >= low && mx <= high;
  }
};

// A whole binary PPM, or nothing.
std::optional<Picture> parsePicture(const std::string& file) {
  std::istringstream in(file);
  std::string magic;
  Picture p;
  int depth = 0;
  in >> magic;
  if (magic != "P6") return std::nullopt;
  in >> std::ws;
  while (in.peek() == '#') {
    std::string comment;
    std::getline(in, comment);
  }
  in >> p.width >> p.height >> depth;
  if (!in || depth != 255 || p.width <= 0 || p.height <= 0) return std::nullopt;
  in.get();
  const size_t size = static_cast<size_t>(p.width) * p.height * 3;
  const size_t offset = static_cast<size_t>(in.tellg());
  if (file.size() != offset + size) return std::nullopt;
  p.rgb.assign(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end());
  return p;
}

// The shipped data, and a show that shares the screen every ten frames.
void makeResources(const std::string& res) {
  copyShippedResources(ZYLO_DATA_DIR, res);
  std::ofstream(res + "/scripts/screenshots.show")
      << "show:\nname:Screenshots\ncode:~\n"
         "global frames;\n"
         "function onLoad() { frames = 0; }\n"
         "function onShowStep() {\n"
         "  frames++;\n"
         "  if (frames % 10 == 0) { Sharing.addScreenshot(); Sharing.execute(); }\n"
         "}\n~\n\n";
}

// The program as a child in a folder of its own, with the show and VR mode asked for on its command line.
class VivarionInVR {
 public:
  VivarionInVR() {
    const std::string home = dir.path() + "/home", res = dir.path() + "/res";
    std::filesystem::create_directories(home);
    makeResources(res);
    child = startAnimoraChild({VIVARION_PATH, "-d" + home, "-D" + res, "-w" + std::to_string(kWidth),
                               "-h" + std::to_string(kHeight), std::string("-t") + kTitle,
                               "ShowManager.show = \"screenshots\";", "GLDisplay.mode = 1;"},
                              output(), dir.path());
  }
  ~VivarionInVR() {
    if (child > 0 && !exited) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
  }

  bool started() const { return child > 0; }
  std::string output() const { return dir.path() + "/stdout.txt"; }

  // The next picture shared; nothing when the program ended or none came in time.
  std::optional<Picture> nextPicture(Clock::time_point deadline) {
    const std::string shared = dir.path() + "/guishare_test_image.ppm", taken = dir.path() + "/taken.ppm";
    while (Clock::now() < deadline && !hasExited()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::error_code missing;
      std::filesystem::rename(shared, taken, missing);
      if (missing) continue;
      // The program may still be writing it: wait until it is whole.
      for (const auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
        if (std::optional<Picture> p = parsePicture(readWholeFile(taken))) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    return std::nullopt;
  }

  // Pictures until one meets the test; the last one seen otherwise.
  template <typename Test>
  std::optional<Picture> pictureWhere(Test test, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    std::optional<Picture> last;
    while (std::optional<Picture> p = nextPicture(deadline)) {
      last = std::move(p);
      if (test(*last)) break;
    }
    return last;
  }

  bool hasExited() {
    if (!exited && waitpid(child, &status, WNOHANG) == child) exited = true;
    return exited;
  }
  // Waits for the end; the exit status, or -1.
  int waitForExit(std::chrono::seconds patience) {
    for (const auto deadline = Clock::now() + patience; Clock::now() < deadline && !hasExited();)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  TempDir dir;
  pid_t child = -1;
  int status = 0;
  bool exited = false;
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  int centreX() const { return x + width / 2; }
  int centreY() const { return y + height / 2; }
};

// An outlined button in the lower half: the outline (light grey, brighter
// than the background's rings) leftmost (or rightmost) and lowest on the
// screen, followed around.
std::optional<Box> findOutlinedButton(const Picture& p, bool rightmost) {
  const auto outline = [&](int x, int y) { return p.grey(x, y, 130, 220); };
  int startX = -1, startY = -1;
  for (int i = 0; i < p.width && startX < 0; i++)
    for (int y = p.height - 1, x = rightmost ? p.width - 1 - i : i; y > p.height / 2 && startX < 0; y--)
      if (outline(x, y)) startX = x, startY = y;
  if (startX < 0) return std::nullopt;
  std::vector<bool> seen(static_cast<size_t>(p.width) * p.height);
  std::vector<std::pair<int, int>> todo = {{startX, startY}};
  int left = startX, right = startX, top = startY, bottom = startY;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= p.width || y >= p.height || seen[size_t(y) * p.width + x] || !outline(x, y)) continue;
    seen[size_t(y) * p.width + x] = true;
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) todo.push_back({x + dx, y + dy});
  }
  const Box b{left, top, right - left + 1, bottom - top + 1};
  if (b.width < 40 || b.height < 10) return std::nullopt;
  return b;
}

// The welcome's first button, left of "Cancel".
std::optional<Box> findContinueButton(const Picture& p) { return findOutlinedButton(p, false); }

// The middle of a button, clear of its outline: where its label lies.
Box labelArea(const Box& b) { return {b.x + b.width / 8, b.y + b.height / 4, b.width * 3 / 4, b.height / 2}; }

// Share of the pixels in the box brighter than the threshold.
double brightShare(const Picture& p, const Box& b, int threshold) {
  int bright = 0;
  for (int y = b.y; y < b.y + b.height; y++)
    for (int x = b.x; x < b.x + b.width; x++) bright += p.brightness(x, y) > threshold;
  return double(bright) / (double(b.width) * b.height);
}

// The welcome: mostly its dark panel, light text in the message above the
// buttons, and the "Continue" button.
bool welcomeShown(const Picture& p) {
  const std::optional<Box> button = findContinueButton(p);
  if (!button) return false;
  const Box screen{0, 0, p.width, p.height}, message{p.width / 8, p.height / 16, p.width * 3 / 4, button->y - p.height / 8};
  return message.height > 0 && brightShare(p, screen, 60) < 0.2 && brightShare(p, message, 180) > 0.005;
}

// Share of the box in the light, slightly tinted grey of the VR screen's icon buttons.
double iconShare(const Picture& p, const Box& b) {
  int grey = 0;
  for (int y = b.y; y < b.y + b.height; y++)
    for (int x = b.x; x < b.x + b.width; x++) {
      const uint8_t* c = p.at(x, y);
      grey += std::min({c[0], c[1], c[2]}) >= 150 && std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) <= 20;
    }
  return double(grey) / (double(b.width) * b.height);
}

// Where the gear button sits while the settings are hidden: the bottom centre.
Box gearArea(const Picture& p) { return {p.width / 2 - 25, p.height - 45, 50, 45}; }

// Mean brightness of the bottom strip beside the gear, where a lowered
// settings bar would lie.
double bottomStripBrightness(const Picture& p) {
  double sum = 0;
  int count = 0;
  for (int y = p.height - 30; y < p.height; y++)
    for (int x = p.width / 8; x < p.width * 7 / 8; x++)
      if (x < p.width * 3 / 8 || x >= p.width * 5 / 8) sum += p.brightness(x, y), count++;
  return sum / count;
}

// The far end of the laser's red ray in the left eye: its highest red pixel
// above the bottom fifth (where the panel's own marks lie); x is -1 when none.
std::pair<int, int> laserEnd(const Picture& p) {
  for (int y = 0; y < p.height * 4 / 5; y++)
    for (int x = 0; x < p.width / 2; x++) {
      const uint8_t* c = p.at(x, y);
      if (c[0] > c[1] + 60 && c[0] > c[2] + 60) return {x, y};
    }
  return {-1, -1};
}

// The VR screen without the welcome: its close button's light cross at the
// top centre, and no "Continue" button.
bool vrScreenShown(const Picture& p) {
  const Box closeButton{p.width / 2 - 30, 0, 60, p.height / 10};
  return brightShare(p, closeButton, 200) > 0.01 && !findContinueButton(p);
}

// What one eye's image shows of the standard world: the sky's blue and the
// ground's green (their shares of the half, and where they lie on average).
struct EyeImage {
  double sky = 0, ground = 0, skyY = 0, groundY = 0;
};

EyeImage eyeImage(const Picture& p, int half) {
  EyeImage e;
  int count = 0;
  for (int y = 0; y < p.height; y += 2)
    for (int x = half * p.width / 2; x < (half + 1) * p.width / 2; x += 2, count++) {
      const uint8_t* c = p.at(x, y);
      if (c[2] > c[0] + 30 && c[2] > c[1]) e.sky++, e.skyY += y;
      if (c[1] > c[0] + 20 && c[1] > c[2] + 20) e.ground++, e.groundY += y;
    }
  if (e.sky > 0) e.skyY /= e.sky;
  if (e.ground > 0) e.groundY /= e.ground;
  e.sky /= count;
  e.ground /= count;
  return e;
}

// Both halves show the world, sky over ground, and alike, but each from its own eye.
bool twoEyeImages(const Picture& p) {
  const EyeImage left = eyeImage(p, 0), right = eyeImage(p, 1);
  int same = 0;
  for (int y = 0; y < p.height; y++)
    for (int x = 0; x < p.width / 2; x++) same += std::equal(p.at(x, y), p.at(x, y) + 3, p.at(x + p.width / 2, y));
  const auto world = [](const EyeImage& e) { return e.sky > 0.2 && e.ground > 0.1 && e.skyY < e.groundY; };
  return world(left) && world(right) && std::abs(left.sky - right.sky) < 0.15 &&
         std::abs(left.ground - right.ground) < 0.15 && same < 0.9 * (p.width / 2) * p.height;
}

TEST(VivarionVRMode, TheWelcomeShowsAndContinueOpensTheVRScreen) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  FakePointer pointer(display);
  if (!pointer.usable()) {
    XCloseDisplay(display);
    GTEST_SKIP() << "no XTest";
  }
  VivarionInVR program;
  ASSERT_TRUE(program.started());

  // Textures and fonts come in over the first frames: wait for the whole welcome.
  std::optional<Picture> welcome = program.pictureWhere(welcomeShown, std::chrono::seconds(120));
  ASSERT_TRUE(welcome) << "no picture shared\n" << readWholeFile(program.output());
  EXPECT_EQ(welcome->width, kWidth);
  EXPECT_EQ(welcome->height, kHeight);
  ASSERT_TRUE(welcomeShown(*welcome)) << "no welcome with its message and buttons";
  const Box button = *findContinueButton(*welcome);
  EXPECT_GT(button.width, 2 * button.height) << "a wide button";
  EXPECT_LT(button.centreX(), kWidth / 2) << "left of \"Cancel\"";
  EXPECT_FALSE(vrScreenShown(*welcome));
  EXPECT_GT(brightShare(*welcome, labelArea(button), 200), 0.02) << "a light label over the dark welcome";

  Window window = findWindow(display, kTitle);
  ASSERT_NE(window, 0u);
  pointer.click(window, button.centreX(), button.centreY());

  // The welcome fades out in half a second; then the VR screen shows its view.
  std::optional<Picture> vr = program.pictureWhere(vrScreenShown, std::chrono::seconds(120));
  ASSERT_TRUE(vr) << "the program ended or shared nothing\n" << readWholeFile(program.output());
  EXPECT_TRUE(vrScreenShown(*vr)) << "the welcome is gone and the close button is up";
  EXPECT_FALSE(findContinueButton(*vr));
  // The world's textures may come in over the first frames.
  std::optional<Picture> eyes = program.pictureWhere(twoEyeImages, std::chrono::seconds(60));
  ASSERT_TRUE(eyes) << readWholeFile(program.output());
  const EyeImage left = eyeImage(*eyes, 0), right = eyeImage(*eyes, 1);
  EXPECT_TRUE(twoEyeImages(*eyes)) << "sky " << left.sky << " / " << right.sky << ", ground " << left.ground << " / "
                                   << right.ground;

  askToClose(display, window);
  EXPECT_EQ(program.waitForExit(std::chrono::seconds(120)), 0) << readWholeFile(program.output());
  XCloseDisplay(display);
}

// The program in VR mode with its welcome up, and the window to point into.
class VivarionVRSession : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    pointer = std::make_unique<FakePointer>(display);
    if (!pointer->usable()) GTEST_SKIP() << "no XTest";
    program = std::make_unique<VivarionInVR>();
    ASSERT_TRUE(program->started());
    welcome = program->pictureWhere(welcomeShown, std::chrono::seconds(120));
    ASSERT_TRUE(welcome && welcomeShown(*welcome)) << readWholeFile(program->output());
    window = findWindow(display, kTitle);
    ASSERT_NE(window, 0u);
  }
  void TearDown() override {
    if (program && window) {
      askToClose(display, window);
      EXPECT_EQ(program->waitForExit(std::chrono::seconds(120)), 0) << readWholeFile(program->output());
    }
    program.reset();
    if (display) XCloseDisplay(display);
  }
  void click(const Box& b) { pointer->click(window, b.centreX(), b.centreY()); }
  // The pictures of the next seconds, the last one kept.
  Picture settled(std::chrono::seconds wait) {
    std::optional<Picture> p = program->pictureWhere([](const Picture&) { return false; }, wait);
    EXPECT_TRUE(p) << readWholeFile(program->output());
    return p ? *p : Picture{};
  }

  Display* display = nullptr;
  std::unique_ptr<FakePointer> pointer;
  std::unique_ptr<VivarionInVR> program;
  std::optional<Picture> welcome;
  Window window = 0;
};

TEST_F(VivarionVRSession, CancelLeavesTheNormalScreenWithoutTheVRScreensGear) {
  const std::optional<Box> cancel = findOutlinedButton(*welcome, true);
  ASSERT_TRUE(cancel);
  EXPECT_GT(cancel->centreX(), kWidth / 2);
  EXPECT_GT(brightShare(*welcome, labelArea(*cancel), 200), 0.02) << "a light label";
  click(*cancel);
  const std::optional<Picture> normal =
      program->pictureWhere([](const Picture& p) { return !welcomeShown(p) && !vrScreenShown(p); },
                            std::chrono::seconds(60));
  ASSERT_TRUE(normal) << readWholeFile(program->output());
  const Picture later = settled(std::chrono::seconds(2));  // the fade has ended
  EXPECT_FALSE(welcomeShown(later));
  EXPECT_LT(iconShare(later, gearArea(later)), 0.05) << "no gear over the world";
}

TEST_F(VivarionVRSession, TheLaserFollowsTheHoveringMouseAndUseLeavesNoBarOverTheBottom) {
  click(*findContinueButton(*welcome));
  ASSERT_TRUE(program->pictureWhere(vrScreenShown, std::chrono::seconds(60))) << readWholeFile(program->output());

  // Without a button: the aim follows the pointer alone.
  std::pair<int, int> ends[2];
  const int pointerX[2] = {kWidth / 4, kWidth / 2};
  for (int i = 0; i < 2; i++) {
    pointer->moveTo(window, pointerX[i], kHeight / 3);
    ends[i] = laserEnd(settled(std::chrono::seconds(2)));
    ASSERT_GE(ends[i].first, 0) << "a red ray in the left eye, pointer at " << pointerX[i];
  }
  EXPECT_GT(ends[1].first - ends[0].first, kWidth / 16) << "the ray's end moves right with the pointer";

  const Picture before = settled(std::chrono::seconds(1));
  ASSERT_GT(iconShare(before, gearArea(before)), 0.1) << "the gear at the bottom centre";
  click(gearArea(before));
  const Picture open = settled(std::chrono::seconds(2));
  const std::optional<Box> use = findOutlinedButton(open, false);
  ASSERT_TRUE(use) << "the settings bar's \"Use\"";
  EXPECT_LT(use->x + use->width, kWidth / 2) << "left of the seam";
  click(*use);
  const Picture after = settled(std::chrono::seconds(2));
  EXPECT_GT(iconShare(after, gearArea(after)), 0.1) << "the gear is back at the bottom";
  EXPECT_GT(bottomStripBrightness(after), 0.85 * bottomStripBrightness(before))
      << "no dark bar left over the bottom";
}

}  // namespace
