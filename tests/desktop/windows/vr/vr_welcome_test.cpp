// tests/desktop/windows/vr/vr_welcome_test.cpp - the welcome's message by screen and controller, its buttons, Escape, and the flying outlines.
#include "desktop/windows/vr/vr_welcome.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/glut_game_input.h"
#include "desktop/windows/vr/vr_game_input.h"
#include "desktop/windows/vr/vr_welcome_background.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/windows/vr/vr_gui_fixture.h"
#include <string>
#include <vector>

namespace {

// Builds a VR welcome under a root of a chosen navigation mode and checks its message, buttons,
// keys and moving outlines. Controller state reaches the welcome through the input chain, and its
// callback appends the reported ids to the vector that heard points at. SetUp prepares only the
// chain and that pointer, so a test calls make() before it touches a welcome. The last test needs
// no welcome: it draws the outlines alone and reads back pixels and blend state.
std::vector<int>* heard = nullptr;
void recordOwner(const GUICallbackArg& arg, void*) { heard->push_back(arg.id); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const kKeyboardLine = "<li>Use your keyboard (keys: AD SW, JL KI) and mouse to interact with the application.";
const char* const kDesktopNote = " The VR mode for the desktop is in development.";

// A welcome in a root of a chosen navigation mode, over a chain with the keyboard source.
class Welcome : public vrtest::VRGUIFixture {
 protected:
  void SetUp() override {
    VRGUIFixture::SetUp();
    chain.addClient(&vr);
    heard = &calls;
  }
  // The pointer is cleared only after the base teardown, so a report sent during that teardown
  // would still find a vector.
  void TearDown() override {
    VRGUIFixture::TearDown();
    heard = nullptr;
  }
  // The navigation mode is fixed when a root is constructed, so each call replaces the fixture's
  // root. The new root holds the welcome after the decref here, and the returned reference is good
  // only while that root lives.
  VRWelcome& make(int navigationMode, int options, bool cancellable) {
    root->decref();
    root = new GUIRoot(400, 300, navigationMode);
    auto* w = new VRWelcome(options, cancellable, GUIFunctionCallback::make(recordOwner), vr);
    w->setRect(0, 0, 400, 300);
    root->addChild(w);
    w->decref();
    chain.addClient(w);
    w->updateMessage();
    welcome = w;
    return *w;
  }
  // Three backslash presses bring the keyboard source to the kind Keyboard. A failed ASSERT here
  // returns from this helper only, not from the test that called it.
  void keyboardAsKind6() {
    keyboard.key('\\', true);
    keyboard.key('\\', true);
    keyboard.key('\\', true);
    ASSERT_EQ(keyboard.gameInput().kind, GameInput::Keyboard);
  }

  // Declared before the keyboard, which is constructed with a reference to it, and therefore also
  // destroyed after it.
  GameInputChain chain;
  GLUTGameInput keyboard{chain};
  VRGameInput vr;
  VRWelcome* welcome = nullptr;
  std::vector<int> calls;
};

TEST_F(Welcome, MessageAndFirstButtonByScreenAndController) {
  struct Case {
    int navigationMode;
    int options;
    bool keyboard;
    const char* button;
    std::vector<const char*> has, lacks;
    const char* note;
  };
  // The three keyboard cases come first, so the keyboard is switched on once and off once in the
  // whole table.
  const Case cases[] = {
      {0, VRWelcome::LIST_STYLE, true, "Continue anyway", {"danger-icon", kDesktopNote, kKeyboardLine}, {"vr-goggles"},
       "desktop with the keyboard"},
      {0, 0, true, "Continue anyway", {kDesktopNote}, {"<li>", kKeyboardLine}, "desktop without list style"},
      {2, VRWelcome::LIST_STYLE, true, "Continue", {"vr-goggles", "<li>Put your device", kKeyboardLine},
       {kDesktopNote, "danger-icon"}, "goggles phone with the keyboard"},
      {2, VRWelcome::LIST_STYLE, false, "Continue anyway", {"vr-goggles", "You need a game controller or a keyboard"},
       {kKeyboardLine}, "goggles phone without a controller"},
      {1, 0, false, "Continue anyway", {"Please launch this application"}, {kDesktopNote, "<li>"},
       "a phone that does not fit goggles"},
  };
  for (const Case& c : cases) {
    // Keyboard state carries over between cases, so keys are pressed only when the state has to
    // change: three presses to switch on, one more to switch off.
    if (c.keyboard && !keyboard.enabled()) keyboardAsKind6();
    if (!c.keyboard && keyboard.enabled()) keyboard.key('\\', true);
    VRWelcome& w = make(c.navigationMode, c.options, true);
    EXPECT_TRUE(w.message().rfind("<h1>Entering VR mode</h1>", 0) == 0) << c.note;
    EXPECT_EQ(w.continueButton()->label.getText(), c.button) << c.note;
    for (const char* part : c.has) EXPECT_TRUE(contains(w.message(), part)) << c.note << ": " << part;
    for (const char* part : c.lacks) EXPECT_FALSE(contains(w.message(), part)) << c.note << ": " << part;
  }
}

TEST_F(Welcome, APartialControllerIsNamedAndTheMessageFollowsTheController) {
  GameInput pad;
  pad.kind = GameInput::Gamepad;
  // Only two controls are reported as available, which makes this pad a partial controller.
  pad.availableMask = GameInput::bit(0) | GameInput::bit(15);
  VRWelcome& w = make(2, VRWelcome::LIST_STYLE, true);
  EXPECT_TRUE(contains(w.message(), "You need a game controller"));
  // The test does not call updateMessage() after this; the new text has to come from the chain
  // passing the input on to its clients.
  chain.setInput(&pad);
  EXPECT_TRUE(contains(w.message(), "<li>The currently connected gamepad does not support all the functions needed for "
                                    "the VR interaction, but you can try."));
  EXPECT_EQ(w.continueButton()->label.getText(), "Continue anyway");
  chain.setInput(nullptr);  // the pad goes before the chain's clients
}

TEST_F(Welcome, ButtonsAndEscapeReportToTheOwner) {
  VRWelcome& w = make(0, VRWelcome::LIST_STYLE, true);
  ASSERT_NE(w.cancelButton(), nullptr);
  EXPECT_EQ(w.cancelButton()->label.getText(), "Cancel");
  w.layoutIfNeeded();
  tap(w.continueButton());
  tap(w.cancelButton());
  // Escape is key code 27 and reports the same id as the cancel button, hence two CANCEL entries
  // below. The x key is refused and adds no entry.
  EXPECT_TRUE(w.key(27, 0));
  EXPECT_FALSE(w.key('x', 0));
  EXPECT_EQ(calls, (std::vector<int>{VRWelcome::CONTINUE, VRWelcome::CANCEL, VRWelcome::CANCEL}));
}

TEST_F(Welcome, MadeWithoutCancellingItHasNoCancelButton) {
  VRWelcome& w = make(0, VRWelcome::LIST_STYLE, false);
  EXPECT_EQ(w.cancelButton(), nullptr);
  int buttons = 0;
  // Counts the buttons among the children too, since a null cancelButton() alone would not rule
  // out a button left in the tree.
  for (GUIControl* c : w.getChildren()) buttons += dynamic_cast<GUIButton*>(c) != nullptr;
  EXPECT_EQ(buttons, 1);
}

TEST_F(Welcome, OutlinesShrinkWithDepthAndFadeAtBothEnds) {
  VRWelcome& w = make(0, 0, true);
  w.layoutIfNeeded();
  VRWelcome::Background& b = *w.background();
  b.animate(100.25f);
  float lastWidth = 1e9f;
  for (int k = 0; k < VRWelcome::Background::OUTLINES; k++) {
    const Rectf r = b.outline(k)->getRect();
    // Outline k lies at depth k + 2 minus the fraction of the time, and an outline at depth 3
    // would measure 400 by 200. At 100.25, outline 0 has depth 1.75 and is about 686 wide, while
    // outline 1 has depth 2.75 and is about 436 wide.
    const float s = 3 / (float(k) + 2 - 0.25f);
    EXPECT_NEAR(r.width, 400 * s, 1e-2) << k;
    EXPECT_NEAR(r.height, 200 * s, 1e-2) << k;
    EXPECT_NEAR(r.x + r.width / 2, 200, 1e-2) << k;
    EXPECT_NEAR(r.y + r.height / 2, 150, 1e-2) << k;
    EXPECT_LT(r.width, lastWidth);
    lastWidth = r.width;
  }
  // Depth 4.5 is the brightest (alpha 40); the nearest and farthest are faint.
  b.animate(0.5f);
  // The top byte of the colour is the alpha: 0x28 is 40, and outline 3 has depth 3 + 2 - 0.5 =
  // 4.5.
  EXPECT_EQ(b.outline(3)->color2, 0x28ffffffu);
  EXPECT_LT(b.outline(0)->color2 >> 24, 15u);
  EXPECT_LT(b.outline(6)->color2 >> 24, 15u);
}

}  // namespace

namespace {

// The outlines alone on the test window, cleared to black; no texture files, so each is a plain quad.
class OutlineDrawing : public guitest::OnWindow<guitest::GUIFixture> {};

TEST_F(OutlineDrawing, OutlinesAddUpAndNormalBlendingComesBack) {
  auto* background = new VRWelcome::Background;
  background->setRect(0, 0, glwindow::kWidth, glwindow::kHeight);
  root->addChild(background);
  background->decref();
  setTime(100.5);  // depths 1.5 .. 7.5: alphas 4, 12, 24, 40, 24, 12, 4
  root->draw();
  // The outlines share one centre, so this pixel lies under all of them and shows their sum: 4 +
  // 12 + 24 + 40 + 24 + 12 + 4 = 120.
  const uint32_t centre = WindowPixels::colourAt(glwindow::kWidth / 2, glwindow::kHeight / 2);
  // Added: 120; blended over one another they would give about 100.
  EXPECT_NEAR(double(centre >> 16), 120, 5);
  EXPECT_EQ(centre >> 16, centre & 0xff) << "white";
  // Blend state is global to the GL context, so an additive mode left behind would change how
  // later controls are drawn.
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace
