// tests/canvas/world_user_input_test.cpp - WorldUserInput over a world of real creatures: double-click selection, grabbing, dragging, picking.
#include "canvas/world_user_input.h"

#include "foundation/log/log.h"
#include "tests/canvas/one_creature_world.h"
#include "tests/canvas/top_view.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The view centred on the creature's first part.
class OneCreatureTopView : public OneCreatureWorld {
 protected:
  void SetUp() override {
    // A failed ASSERT in the base SetUp returns only from that function, so the fatal failure is
    // checked before first is used. With first at the origin it shows at pixel (500, 400), the
    // middle of the 1000 × 800 view.
    OneCreatureWorld::SetUp();
    if (HasFatalFailure()) return;
    view.origin = first->pos;
    makeInput(view);
  }

  // Where the part shows in the view.
  std::pair<int, int> pixel(const MechPart* part) {
    int out[2] = {};
    // EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(view.project(part->pos, out), 1);
    return {out[0], out[1]};
  }

  TopView view;
};

TEST_F(OneCreatureTopView, TheGrabberIsInitialisedOnceAndReleasedWhenTheInputGoes) {
  EXPECT_EQ(grabberCalls, std::vector<std::string>{"init"});
  auto [x, y] = pixel(second);
  input->mouseDown(x, y, MANIPULATION);
  // Destroying the input in the middle of a drag must let go of the part first: release comes
  // before destroyed.
  input.reset();
  EXPECT_EQ(grabberCalls, (std::vector<std::string>{"init", "grab", "release", "destroyed"}));
}

TEST_F(OneCreatureTopView, ADoubleClickOnAPartSelectsExactlyItsCreatureAndStillReachesTheRecordingInput) {
  Creature* other =
      simulator->getPopulations().createFromGeno(Geno(SString("//0\np:\n")), simulator->getPopulations().getPopulation(0), 0);
  ASSERT_NE(other, nullptr);
  // 50 units at 10 pixels each put it 500 pixels up the screen.
  other->getBody()->move(Pt3D(0, 50, 0));  // far out of reach of the click
  selection.add(other);
  selection.add(other);
  auto [x, y] = pixel(second);
  // The click is 3 + 2 = 5 pixels off the part's centre, well within reach. The result is the next
  // handler's answer with DOUBLE_CLICK added, as the empty-ground test shows with an answer of 0.
  EXPECT_EQ(input->mouseDown(x + 3, y - 2, DOUBLE_CLICK), 0x403);
  // The other creature was selected before, so a count of 1 shows that the selection is replaced
  // and not extended.
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.get(0), creature);
  EXPECT_EQ(next.calls, std::vector<std::string>{"down " + std::to_string(x + 3) + "," + std::to_string(y - 2) + " 1025"});
  EXPECT_EQ(grabberCalls, std::vector<std::string>{"init"}) << "a double click grabs nothing";
}

TEST_F(OneCreatureTopView, WithSelectionOffADoubleClickOnlyReachesTheNextHandler) {
  input->selectionEnabled = false;
  auto [x, y] = pixel(second);
  // One click on the part and one on empty ground, since these take different paths when selection
  // is on.
  for (auto [px, py] : {std::pair{x, y}, std::pair{10, 10}}) {
    input->mouseDown(px, py, DOUBLE_CLICK);
    EXPECT_EQ(selection.count(), 0) << px << "," << py;
  }
  selection.add(creature);
  input->mouseDown(10, 10, DOUBLE_CLICK);
  EXPECT_EQ(selection.count(), 1) << "empty ground does not clear it either";
  EXPECT_EQ(next.calls.size(), 3u);
}

TEST_F(OneCreatureTopView, ADoubleClickOnEmptyGroundClearsTheSelection) {
  selection.add(creature);
  next.result = 0;
  // The next handler answers 0, yet the result is DOUBLE_CLICK: the input itself counts the click
  // as handled.
  EXPECT_EQ(input->mouseDown(10, 10, DOUBLE_CLICK), DOUBLE_CLICK);
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(next.calls, std::vector<std::string>{"down 10,10 1025"});
}

TEST_F(OneCreatureTopView, ADoubleClickOnABodyWithoutCreatureClearsTheSelection) {
  MechObject* body = simulator->getMechWorld().createObject();
  // 10 units below the first part is 100 pixels down the screen, beyond the reach of 90, so the
  // click cannot pick the creature's part instead.
  body->addPart(first->pos + Pt3D(0, -10, 0));
  selection.add(creature);
  auto [x, y] = pixel(body->getPart(0));
  input->mouseDown(x, y, DOUBLE_CLICK);
  EXPECT_EQ(selection.count(), 0);
}

TEST_F(OneCreatureTopView, AManipulationPressGrabsThePartAndTheDragMovesTheTargetAcrossTheScreen) {
  auto [x, y] = pixel(second);
  // The press is one pixel off the centre on both axes. The target must follow the pointer's way
  // from the press, not jump to the pointer.
  EXPECT_EQ(input->mouseDown(x + 1, y + 1, MANIPULATION), MANIPULATION);
  EXPECT_EQ(grabber->held, second);
  EXPECT_TRUE(next.calls.empty()) << "the press stops here";
  const Pt3D start = second->pos;
  // 30 pixels right and 20 up: 3 and 2 world units on the top view.
  input->mouseMove(x + 11, y - 4, MouseInput::MANIPULATE);
  // Measured from the press at (x + 1, y + 1) this is 30 right and 20 up. The move before it must
  // not change the sum, however the way is split.
  input->mouseMove(x + 31, y - 19, MouseInput::MANIPULATE);
  EXPECT_NEAR(grabber->target.x, start.x + 3, 1e-9);
  EXPECT_NEAR(grabber->target.y, start.y + 2, 1e-9);
  EXPECT_EQ(grabber->target.z, start.z);
  EXPECT_TRUE(next.calls.empty()) << "drag moves stop here";
  // Unlike the press and the drag moves, the button's release is also passed on after the part is
  // let go.
  input->mouseUp(x + 31, y - 19, MANIPULATION);
  EXPECT_EQ(grabber->held, nullptr);
  EXPECT_EQ(next.calls, std::vector<std::string>{"up " + std::to_string(x + 31) + "," + std::to_string(y - 19) + " 17"});
  // Not dragging any more: moves go on.
  input->mouseMove(0, 0, MouseInput::MANIPULATE);
  EXPECT_EQ(next.calls.size(), 2u);
}

TEST_F(OneCreatureTopView, WithoutScreenAxesTheTargetMovesByTheViewFractions) {
  view.hasAxes = false;
  auto [x, y] = pixel(first);
  input->mouseDown(x, y, MANIPULATION);
  const Pt3D start = first->pos;
  // Without axes each coordinate moves by its share of the view: 100 / 1000 = 0.1 to the right and
  // 200 / 800 = 0.25 up, whatever the scale.
  input->mouseMove(x + 100, y - 200, MouseInput::MANIPULATE);
  EXPECT_NEAR(grabber->target.x, start.x + 0.1, 1e-9);
  EXPECT_NEAR(grabber->target.y, start.y + 0.25, 1e-9);
  EXPECT_EQ(grabber->target.z, start.z);
}

TEST_F(OneCreatureTopView, AManipulationPressOnEmptyGroundGrabsNothingAndIsNotPassedOn) {
  // The press is reported as taken even though no part is in reach, but no drag begins, so the
  // move and the button's release after it go to the next handler.
  EXPECT_EQ(input->mouseDown(5, 5, MANIPULATION), MANIPULATION);
  EXPECT_EQ(grabberCalls, std::vector<std::string>{"init"});
  EXPECT_TRUE(next.calls.empty());
  input->mouseMove(50, 50, MouseInput::MANIPULATE);
  EXPECT_EQ(next.calls, std::vector<std::string>{"move 50,50 16"}) << "no drag started";
  input->mouseUp(50, 50, MANIPULATION);
  EXPECT_EQ(grabberCalls, std::vector<std::string>{"init"}) << "nothing to release";
}

TEST_F(OneCreatureTopView, OtherPressesGoToTheRecordingInput) {
  next.result = 0x7;
  auto [x, y] = pixel(first);
  EXPECT_EQ(input->mouseDown(x, y, MouseInput::FIRST_BUTTON), 0x7);
  // MANIPULATE with another button is not MANIPULATION, so even on a part it grabs nothing.
  EXPECT_EQ(input->mouseDown(x, y, MouseInput::MANIPULATE | MouseInput::SECOND_BUTTON), 0x7);
  EXPECT_EQ(next.calls.size(), 2u);
  EXPECT_EQ(grabberCalls, std::vector<std::string>{"init"});
}

TEST_F(OneCreatureTopView, AViewWithoutAreaMovesNoTarget) {
  auto [x, y] = pixel(first);
  input->mouseDown(x, y, MANIPULATION);
  // The area goes away during the drag. Shares of a zero width or height have no value, so the
  // move must leave the target where the press put it; a NaN would fail the comparison.
  view.setViewportSize(0, 0);
  input->mouseMove(x + 10, y + 10, MouseInput::MANIPULATE);
  EXPECT_EQ(grabber->target, first->pos);
}

TEST_F(OneCreatureTopView, TheNearestPartWithinAManhattanReachOfNinetyPixelsIsPicked) {
  // The second part shows 20 pixels right of the first; offsets go left, away from it.
  struct Case {
    int dx, dy;
    bool picked;
    const char* note;
  };
  // The reach is exclusive: 45 + 44 = 89 is picked and 45 + 45 = 90 is not. It is 90 at 1000 × 800
  // and 30 at 400 × 200, in both cases a twentieth of width plus height.
  const Case cases[] = {
      {0, 0, true, "on the centre"},
      {-45, -44, true, "89 away"},
      {-45, 45, false, "90 away"},
      {-89, 0, true, "89 along x"},
      {0, 90, false, "90 along y"},
  };
  auto [x, y] = pixel(first);
  for (const Case& c : cases) EXPECT_EQ(input->pickPart(x + c.dx, y + c.dy), c.picked ? first : nullptr) << c.note;
  view.setViewportSize(400, 200);  // reach 30
  // The view's middle moved to (200, 100) with the new size, so the pixel has to be worked out
  // again.
  auto [sx, sy] = pixel(first);
  EXPECT_EQ(input->pickPart(sx - 29, sy), first);
  EXPECT_EQ(input->pickPart(sx - 30, sy), nullptr);
}

TEST_F(OneCreatureTopView, OnATieTheEarlierPartWins) {
  auto [x1, y1] = pixel(first);
  auto [x2, y2] = pixel(second);
  ASSERT_EQ(y1, y2);
  ASSERT_EQ(x2 - x1, 20);
  // 10 pixels from either part is a tie. One pixel further on it is 11 against 9 and the second
  // part wins.
  EXPECT_EQ(input->pickPart(x1 + 10, y1), first);
  EXPECT_EQ(input->pickPart(x1 + 11, y1), second);
}

TEST_F(OneCreatureTopView, OnlyPickableBodiesAndProjectedPartsArePicked) {
  auto [x, y] = pixel(first);
  creature->getBody()->bodyFlags &= ~MechObject::SURFACE_CONTACT;
  EXPECT_EQ(input->pickPart(x, y), nullptr);
  // Setting the flag again brings the pick back, so it was the flag alone that hid the part.
  creature->getBody()->bodyFlags |= MechObject::SURFACE_CONTACT;
  EXPECT_EQ(input->pickPart(x, y), first);
  view.projects = false;
  EXPECT_EQ(input->pickPart(x, y), nullptr);
}

TEST_F(OneCreatureTopView, WithoutAGrabberAPressOnAPartIsTakenButGrabsNothing) {
  RecordingInput alone;
  // A handler of its own keeps these calls apart from the fixture's. It is declared before bare
  // and so outlives it.
  WorldUserInput bare(*simulator, view, selection, &alone, nullptr);
  EXPECT_TRUE(log.has("WorldUserInput", "WorldUserInput", LOG_ERROR)) << log.text();
  auto [x, y] = pixel(first);
  // The press is still taken, but with nothing held no drag begins, and the move and the button's
  // release go on to the next handler.
  EXPECT_EQ(bare.mouseDown(x, y, MANIPULATION), MANIPULATION);
  bare.mouseMove(x + 10, y, MouseInput::MANIPULATE);
  bare.mouseUp(x + 10, y, MANIPULATION);
  EXPECT_EQ(alone.calls, (std::vector<std::string>{"move " + std::to_string(x + 10) + "," + std::to_string(y) + " 16",
                                                   "up " + std::to_string(x + 10) + "," + std::to_string(y) + " 17"}));
}

}  // namespace
