// tests/desktop/windows/vr/vr_help_test.cpp - the controller help's topics by controller, its tabs, and the picture's markers.
#include "desktop/windows/vr/vr_help.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/gamepad_image.h"
#include "desktop/windows/vr/glut_game_input.h"
#include "desktop/windows/vr/vr_game_input.h"
#include "tests/desktop/windows/vr/vr_gui_fixture.h"
#include <string>
#include <vector>

namespace {

// Builds the controller help over a real input chain and checks which topics, text, tabs and
// picture it offers for the inputs a controller has. The fixture connects a pad or keyboard source
// to the chain; VRGameInput derives bindings from it and the help derives its topics from those.
// The last tests use the picture alone, with layouts and topics passed in directly, and compare
// marker positions with the layout's hot spots.
std::vector<std::string> titles(const VRHelp& help) {
  std::vector<std::string> t;
  for (const VRHelpTopic& topic : help.topics()) t.push_back(topic.title);
  return t;
}

// A help filling the 200 × 100 root, over a chain fed by a pad or by the keyboard source.
class Help : public vrtest::VRGUIFixture {
 protected:
  void SetUp() override {
    VRGUIFixture::SetUp();
    // Binds input 22, without which "Move freely" is not offered, as the case lacking bit 22
    // shows.
    vr.setExtraAction(0, [] {});
    chain.addClient(&vr);
  }
  void TearDown() override {
    // The fixture keeps the reference from new beside the root's, so it gives it up here, before
    // the base class takes the GUI down. Tests that never call make() leave the pointer null.
    if (help) help->decref();
    VRGUIFixture::TearDown();
  }
  VRHelp& make() {
    help = new VRHelp(vr);
    help->setRect(0, 0, 200, 100);
    root->addChild(help);
    chain.addClient(help);
    return *help;
  }
  // The mask alone varies; activate and back keep naming inputs 20 and 21 whatever it holds. Works
  // before or after make(), since the help follows a change of controller.
  void connectPad(uint64_t mask) {
    pad.kind = GameInput::Gamepad;
    pad.availableMask = mask;
    pad.activateButton = 20;
    pad.backButton = 21;
    chain.setInput(&pad);
  }

  GameInput pad;  // outlives the clients that tell it their masks as they leave
  GameInputChain chain;
  GLUTGameInput keyboard{chain};
  VRGameInput vr;
  VRHelp* help = nullptr;
};

// Sets bits 0 to INPUT_COUNT - 1, as a count of 3 would give binary 111. The 1 is widened first so
// that the shift happens in 64 bits.
constexpr uint64_t kFullPad = (uint64_t(1) << GameInput::INPUT_COUNT) - 1;

TEST_F(Help, WithoutAControllerItSaysSoAndShowsNoPicture) {
  VRHelp& h = make();
  EXPECT_TRUE(h.topics().empty());
  EXPECT_EQ(h.shownText(), "<center>No controller found :-(</center>");
  EXPECT_EQ(h.picture(), nullptr);
  EXPECT_EQ(h.tab(0), nullptr);
}

TEST_F(Help, TopicsFollowTheBoundInputs) {
  struct Case {
    uint64_t mask;
    std::vector<std::string> topics;
    const char* note;
  };
  const Case cases[] = {
      {kFullPad, {"Cursor keys", "Laser pointer", "Move freely"}, "everything bound"},
      {kFullPad & ~GameInput::bit(26), {"Cursor keys", "Move freely"}, "no right click"},
      {kFullPad & ~GameInput::bit(18), {"Laser pointer", "Move freely"}, "no down"},
      {kFullPad & ~GameInput::bit(22), {"Cursor keys", "Laser pointer"}, "no move-back button"},
      {GameInput::bit(0) | GameInput::bit(20), {}, "a stick and a button"},
  };
  VRHelp& h = make();
  // One help serves all the cases, so its topics have to be rebuilt at each change, including down
  // to none.
  for (const Case& c : cases) {
    connectPad(c.mask);
    EXPECT_EQ(titles(h), c.topics) << c.note;
  }
}

TEST_F(Help, KeyboardSourceGetsAllTopicsOnTheKeyboardPicture) {
  keyboard.key('\\', true);  // first switch-on: the gamepad kind
  keyboard.key('\\', true);
  keyboard.key('\\', true);  // then the keyboard
  ASSERT_EQ(keyboard.gameInput().kind, GameInput::Keyboard);
  VRHelp& h = make();
  EXPECT_EQ(titles(h), (std::vector<std::string>{"Cursor keys", "Laser pointer", "Move freely"}));
  EXPECT_EQ(h.shownTopic(), 0);
  ASSERT_NE(h.picture(), nullptr);
  ASSERT_NE(h.picture()->layout(), nullptr);
  EXPECT_EQ(h.picture()->layout()->image, "ipad-keyboard");
  EXPECT_NE(h.picture()->picture(), nullptr);
  EXPECT_EQ(h.shownText(),
            "The directional pad moves the focus. <b>Button#20</b> activates the focused element. "
            "<b>Button#21</b> cancels the action or goes back.");
}

TEST_F(Help, ATabClickOrTheFocusOnATabSwitchesTopics) {
  connectPad(kFullPad);
  VRHelp& h = make();
  ASSERT_EQ(h.topics().size(), 3u);
  // The tabs have no usable rectangles before a layout, and tap() aims at the middle of one.
  h.layoutIfNeeded();
  tap(h.tab(1));
  EXPECT_EQ(h.shownTopic(), 1);
  EXPECT_EQ(h.shownText(), h.topics()[1].body);
  EXPECT_EQ(root->getFocused(), h.tab(1));

  // Here the focus moves without a touch. The help follows it once it has drawn and the queued
  // calls have run.
  root->setFocus(h.tab(2));
  h.draw();
  guiRunCalls();
  EXPECT_EQ(h.shownTopic(), 2);
  ASSERT_NE(h.picture(), nullptr);
  EXPECT_EQ(h.picture()->layout()->image, "gamepad");
}

TEST_F(Help, TheCloseButtonHidesTheHelp) {
  VRHelp& h = make();
  h.layoutIfNeeded();
  tap(h.closeButton());
  // Closing hides the control but does not destroy it, so the pointer can still be read.
  EXPECT_FALSE(h.visible);
}

TEST(GamePadPicture, MarkersOnlyForInputsWithHotSpotsAndDotsOnTheirSpots) {
  const GamePadLayout* layout = gamePadLayout(GameInput::Gamepad);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(gamePadLayout(GameInput::NoDevice), nullptr);
  EXPECT_EQ(gamePadLayout(GameInput::Remote), nullptr);
  // Three entries cover three outcomes: 20 gets a marker with a label, 19 has no hot spot and gets
  // no marker, and 0 gets a marker but no label because its text is empty.
  const VRHelpTopic topic{"t", "b", {{20, VRHelpEntry::Button, "Activate"}, {19, VRHelpEntry::Button, "none"},
                                     {0, VRHelpEntry::Stick, ""}}};
  auto* image = new GamePadImage(layout, topic);
  // The picture is 1.6 times as wide as high, so 320 gives 200.
  EXPECT_FLOAT_EQ(image->getPreferredHeight(320), 200);
  image->setRect(0, 0, 400, 200);  // wider than the picture: fitted to the height, centred
  image->layoutIfNeeded();
  ASSERT_EQ(image->markers().size(), 2u);
  const GamePadImage::Marker& activate = image->markers()[0];
  ASSERT_NE(activate.label, nullptr);
  EXPECT_EQ(activate.label->getText(), "Activate");
  EXPECT_EQ(image->markers()[1].label, nullptr);
  // A height of 200 allows a width of 320; the 80 left over from 400 is split into 40 on either
  // side.
  EXPECT_EQ(image->picture()->getRect().x, 40);
  EXPECT_EQ(image->picture()->getRect().width, 320);
  // At t = 0 a button dot has its plain size.
  image->animate(0);
  const Rectf dot = activate.blackDot->getRect();
  // Hot spots are fractions of the picture, so its left margin is added: 40 + 262.5 = 302.5.
  EXPECT_NEAR(dot.x + dot.width / 2, 40 + 0.8203125f * 320, 1e-3);
  EXPECT_NEAR(dot.y + dot.height / 2, 0.39375f * 200, 1e-3);
  EXPECT_NEAR(dot.width, 0.08f * 320, 1e-3);
  image->decref();

  auto* bare = new GamePadImage(nullptr, topic);
  EXPECT_EQ(bare->picture(), nullptr);
  EXPECT_TRUE(bare->markers().empty());
  // Without a layout there is no picture ratio, and the height asked for equals the width.
  EXPECT_FLOAT_EQ(bare->getPreferredHeight(50), 50);
  bare->decref();
}

TEST(GamePadPicture, KeyboardStickDotJumpsToTheKeyOfItsDirection) {
  const GamePadLayout* layout = gamePadLayout(GameInput::Keyboard);
  ASSERT_NE(layout, nullptr);
  auto* image = new GamePadImage(layout, {"t", "b", {{0, VRHelpEntry::Stick, "Fly"}}});
  image->setRect(0, 0, 236, 100);
  image->layoutIfNeeded();
  const Rectf pic = image->picture()->getRect();
  // The swing (0.7 sin 2t)² is largest at t = π/4, where the angle points down-right, x first.
  const float t = 3.14159265f / 4;
  // At π/4 sin 2t is 1, so the swing reaches 0.49.
  image->animate(t);
  const Rectf dot = image->markers()[0].blackDot->getRect();
  const GamePadHotSpot* centre = layout->spot(0);
  const GamePadHotSpot* key = layout->spot(6);  // stick 0 right
  ASSERT_NE(key, nullptr);
  // Turns the dot's centre back into a fraction of the picture, the unit of the hot spots.
  const float cx = (dot.x + dot.width / 2 - pic.x) / pic.width;
  EXPECT_NEAR(cx, key->x, 1e-3);
  // Guards against a layout whose key and centre spots coincide, where the check above would pass
  // without any jump.
  EXPECT_GT(cx, centre->x);
  image->decref();
}

}  // namespace
