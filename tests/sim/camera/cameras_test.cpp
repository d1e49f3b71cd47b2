// tests/sim/camera/cameras_test.cpp - SimpleCamera, TrackingCamera and CreaturesCamera: fits, transitions, tracking, mouse.
#include "sim/camera/creatures_camera.h"

#include "sim/population/creature.h"
#include "sim/camera/creature_selection.h"
#include "sim/physics/mech_object.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The checks do not end the test, so a failure reports each coordinate that is off.
void expectNear(const Pt3D& actual, const Pt3D& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using CreaturesCameraTest = SimulatorScripts;

// This curve starts and ends with zero slope and passes through 0, 0.5 and 1 at t = 0, 0.5 and 1.
// At 0.25 it gives 0.15625, so a move begins slowly.
double smooth(double t) { return 3 * t * t - 2 * t * t * t; }

TEST(SimpleCamera, AFreshCameraLooksAlongXFromTenUnitsBack) {
  SimpleCamera camera;
  // The camera looks at the origin, so the eye lies at the target minus the view direction times
  // the distance of 10.
  expectNear(camera.getPosition(), Pt3D(-10, 0, 0));
  expectNear(camera.getOrient().x, Pt3D(1, 0, 0));
  EXPECT_EQ(camera.getViewAngle(), 45);
}

TEST(SimpleCamera, FitsSkipTheSizeTheyFittedLast) {
  SimpleCamera camera;
  // A distance other than 10 gives the first fit something to change.
  camera.setDistance(5);
  int counter = camera.changeCounter;
  camera.fitDistance(10);
  EXPECT_NEAR(camera.getDistance(), 10, 1e-9);  // tan(45) = 1
  expectNear(camera.getPosition(), Pt3D(-10, 0, 0));
  EXPECT_EQ(camera.changeCounter, counter + 1);
  EXPECT_EQ(camera.changeStamps[SimpleCamera::POSITION], camera.changeCounter);
  // The size differs from the remembered 10 by only 0.0005, which counts as the same size, so
  // nothing changes and the counter stays.
  camera.fitDistance(10.0005);
  EXPECT_EQ(camera.changeCounter, counter + 1);
  camera.fitViewAngle(10);  // shares the remembered size
  EXPECT_EQ(camera.getViewAngle(), 45);
  camera.setDistance(20);  // forgets it
  // With distance 20 and size 20 the fitted angle is again 45, so the angle alone would not show
  // that the fit ran. The change stamp does.
  camera.fitViewAngle(20);
  EXPECT_NEAR(camera.getViewAngle(), 45, 1e-9);
  EXPECT_EQ(camera.changeStamps[SimpleCamera::VIEW_ANGLE], camera.changeCounter);
}

TEST(SimpleCamera, KeepPositionOperationsLeaveTheEyeWhereItWas) {
  struct Case {
    const char* name;
    void (*change)(SimpleCamera&);
  };
  const Case cases[] = {
      {"lookAtKeepPosition", [](SimpleCamera& c) { c.lookAtKeepPosition(Pt3D(3, 4, 5)); }},
      {"setOrientKeepPosition", [](SimpleCamera& c) { c.setOrientKeepPosition(Orient(Pt3D(0.3, -0.4, 1.2))); }},
      {"setTargetKeepPosition", [](SimpleCamera& c) { c.setTargetKeepPosition(Pt3D(-2, 7, 1)); }},
  };
  for (const Case& c : cases) {
    SimpleCamera camera;
    // This puts the eye at (-9, 2, 3), away from the origin, so an operation that mixed up eye and
    // target would be noticed.
    camera.setTarget(Pt3D(1, 2, 3));
    Pt3D eye = camera.getPosition();
    c.change(camera);
    expectNear(camera.getPosition(), eye);
    // The rule tying the camera's values together must still hold: the target lies at the view
    // distance in front of the eye.
    expectNear(camera.getTarget(), eye + camera.getOrient().x * camera.getDistance());
    SCOPED_TRACE(c.name);
  }
}

TEST(SimpleCamera, SetPositionCarriesTheTargetAlong) {
  SimpleCamera camera;
  camera.setPosition(Pt3D(0, 5, 0));
  // The eye moves to (0, 5, 0) while direction and distance stay, so the target is 10 further
  // along x.
  expectNear(camera.getTarget(), Pt3D(10, 5, 0));
  camera.viewFrom(Pt3D(10, -5, 0));  // the eye moves to the side of that point
  expectNear(camera.getPosition(), Pt3D(10, -5, 0));
}

TEST(TrackingCamera, TickClampsTheTimeSpan) {
  // Position only with speed 0.1: each tick moves the look point by dt * 0.1 of the way.
  struct Case {
    double dt;
    double counted;
  };
  // The time span is held between 0.0001 and 1. A tick of 5 counts as 1 and moves the look point
  // 100 * 1 * 0.1 = 10, while 0 and -3 both count as 0.0001 and move it 0.001.
  for (Case c : {Case{5, 1}, Case{1, 1}, Case{0.5, 0.5}, Case{0, 0.0001}, Case{-3, 0.0001}}) {
    TrackingCamera camera;
    camera.cam_trspeed = 0.1;
    camera.moveTarget(100, 0, 0, 10);
    camera.tick(c.dt);
    EXPECT_NEAR(camera.getLookPoint().x, 100 * c.counted * 0.1, 1e-9) << c.dt;
  }
}

TEST(TrackingCamera, TransitionsByKind) {
  // From (0,0,0) size 10 to (100,0,0) size 20, ticks of 0.25.
  struct Case {
    int32_t change;
    double lookX[4];  // after each of four ticks
    int phaseAfterFirst;
  };
  // The transition's time is held at 0.9999 for its last tick. That leaves the look point about
  // 0.000003 short of 100, more than the tolerance of 1e-9, so the expected value must use the
  // same limit.
  const double s25 = smooth(0.25), s50 = smooth(0.5), s75 = smooth(0.75), s9999 = smooth(0.9999);
  const Case cases[] = {
      {TrackingCamera::CHANGE_CUT, {100, 100, 100, 100}, 0},
      {TrackingCamera::CHANGE_MOVE, {100 * s25, 100 * s50, 100 * s75, 100 * s9999}, 2},
      {TrackingCamera::CHANGE_ZOOM_CUT, {0, 100, 100, 100}, 2},
  };
  for (const Case& c : cases) {
    TrackingCamera camera;
    camera.cam_change = c.change;
    camera.moveTarget(0, 0, 0, 10);
    // restoreNow puts the camera on the first target at once. Only the setTarget after it starts
    // the transition under test.
    camera.restoreNow();
    camera.setTarget(100, 0, 0, 20);
    for (int i = 0; i < 4; i++) {
      camera.tick(0.25);
      EXPECT_NEAR(camera.getLookPoint().x, c.lookX[i], 1e-9) << "change " << c.change << " tick " << i;
      EXPECT_NEAR(camera.getTarget().x, c.lookX[i], 1e-9);
      // After one tick a cut is already over, while the other two kinds are under way. All of them
      // are finished after four ticks of 0.25.
      if (i == 0) {
        EXPECT_EQ(camera.getTransitionPhase(), c.phaseAfterFirst) << c.change;
      }
    }
    EXPECT_EQ(camera.getTransitionPhase(), 0) << c.change;
  }
}

TEST(TrackingCamera, ZoomMoveWidensToTheWholeWayAndBack) {
  TrackingCamera camera;
  camera.cam_change = TrackingCamera::CHANGE_ZOOM_MOVE;
  camera.moveTarget(0, 0, 0, 10);
  camera.restoreNow();
  camera.setTarget(100, 0, 0, 10);
  // The targets lie 100 apart and the size starts at 10, so this is 0.5 * 100 + 0.5 * 10 = 55.
  const double widened = smooth(0.5) * 100 + (1 - smooth(0.5)) * 10;  // half way to the distance of the targets
  // Widening takes the first quarter of the transition, so 0.125 is half way through it and the
  // look point has not moved yet.
  camera.tick(0.125);
  EXPECT_NEAR(camera.getLookSize(), widened, 1e-9);
  EXPECT_EQ(camera.getLookPoint().x, 0);
  EXPECT_NEAR(camera.getDistance(), widened / 0.8, 1e-9);  // the distance follows the size
  camera.tick(0.375);  // the move, at the widest view
  EXPECT_NEAR(camera.getLookPoint().x, 100 * smooth(0.5), 1e-9);
  // A tick only does the work of the stage it falls in. The step from 0.125 to 0.5 jumps over the
  // end of the widening, so the size stays at 55 and does not reach 100.
  EXPECT_NEAR(camera.getLookSize(), widened, 1e-9);
  // Now at 0.875, half way through the narrowing, which starts from 100 whatever size was reached
  // before: 0.5 * 10 + 0.5 * 100 = 55. The look point stays at 50, where the move last put it.
  camera.tick(0.375);  // narrowing again
  EXPECT_NEAR(camera.getLookSize(), smooth(0.5) * 10 + (1 - smooth(0.5)) * 100, 1e-9);
  EXPECT_NEAR(camera.getLookPoint().x, 100 * smooth(0.5), 1e-9);
}

TEST(TrackingCamera, LookMoveTurnsTowardsTheNewTargetThenMoves) {
  TrackingCamera camera;
  camera.cam_change = TrackingCamera::CHANGE_LOOK_MOVE;
  camera.moveTarget(0, 0, 0, 10);
  camera.restoreNow();
  camera.setTarget(0, 100, 0, 10);  // heading 90, level
  // This comes to about 90.0066 and not exactly 90, so with a tolerance of 1e-9 the expectation
  // has to be built from the same factor.
  const double heading = 57.3 * M_PI / 2;
  camera.tick(0.25);  // the first half turns: half way from (30, 45) to (heading, 20)
  EXPECT_NEAR(camera.cam_dir, 0.5 * heading + 0.5 * 30, 1e-9);
  EXPECT_NEAR(camera.cam_h, 0.5 * 20 + 0.5 * 45, 1e-9);
  EXPECT_EQ(camera.getLookPoint().y, 0);
  // At 0.75 the second half is half done: y is at 50 and the height is half way back from 20 to
  // 45, which is 32.5.
  camera.tick(0.5);  // the second half moves and lifts the view back
  EXPECT_NEAR(camera.getLookPoint().y, 50, 1e-9);
  EXPECT_NEAR(camera.cam_h, 32.5, 1e-9);
  camera.tick(0.25);
  EXPECT_EQ(camera.getTransitionPhase(), 0);
  // The time limit just below 1 leaves the height about 0.000003 short of 45, hence the wider
  // tolerance.
  EXPECT_NEAR(camera.cam_h, 45, 1e-5);
  // The turn stays half done, because no tick fell into the rest of the first half.
  EXPECT_NEAR(camera.cam_dir, 0.5 * heading + 0.5 * 30, 1e-9);
}

TEST(TrackingCamera, ASettingsResetGivesTheTableDefaultsManualTrackingOff) {
  TrackingCamera camera;
  // This is the checked field whose starting value differs from its table default: 1 in a new
  // camera, 0 after setDefaults.
  EXPECT_EQ(camera.cam_distrac, 1);
  camera.cam_tracking = 3;
  camera.cam_zoom = 2;
  camera.cam_world = 0;
  camera.getParam().setDefaults();
  EXPECT_EQ(camera.cam_distrac, 0);
  // The other settings are compared with a new camera, so the test keeps holding if a default is
  // changed in both places.
  TrackingCamera fresh;
  EXPECT_EQ(camera.cam_tracking, fresh.cam_tracking);
  EXPECT_EQ(camera.cam_change, fresh.cam_change);
  EXPECT_EQ(camera.cam_trspeed, fresh.cam_trspeed);
  EXPECT_EQ(camera.cam_chspeed, fresh.cam_chspeed);
  EXPECT_EQ(camera.cam_zoom, fresh.cam_zoom);
  EXPECT_EQ(camera.cam_dir, fresh.cam_dir);
  EXPECT_EQ(camera.cam_h, fresh.cam_h);
  EXPECT_EQ(camera.cam_restrac, fresh.cam_restrac);
  EXPECT_EQ(camera.cam_world, fresh.cam_world);
}

TEST(TrackingCamera, ChaseIgnoresSmallMotion) {
  TrackingCamera camera;
  camera.cam_tracking = TrackingCamera::TRACKING_CHASE;
  camera.tick(1);
  double heading = camera.cam_dir;
  // The target moves 0.1 per tick, little against its size of 10. The heading must stay exactly
  // equal, not just close, even though the small moves add up to 0.5.
  for (int i = 1; i <= 5; i++) {
    camera.moveTarget(0.1 * i, 0, 0, 10);  // 0.5 in total
    camera.tick(1);
  }
  EXPECT_EQ(camera.cam_dir, heading);
  for (int i = 1; i <= 5; i++) {
    // The target goes on from 0.5 in steps of 2 along x. The heading turns from its starting value
    // towards 0, and only the direction of that turn is checked, not its speed.
    camera.moveTarget(0.5 + 2 * i, 0, 0, 10);  // heading 0 now
    camera.tick(0.1);
  }
  EXPECT_LT(camera.cam_dir, heading);
}

TEST(TrackingCamera, StaticCameraJumpsAheadOnlyWhenTheTargetGetsFar) {
  TrackingCamera camera;
  camera.cam_tracking = TrackingCamera::TRACKING_STATIC;
  camera.moveTarget(0, 0, 0, 1);
  camera.setPosition(Pt3D(1, 0, 0));
  camera.tick(1);
  Pt3D eye = camera.getPosition();
  camera.moveTarget(1.5, 0, 0, 1);  // within 2 sizes of the eye
  camera.tick(1);
  expectNear(camera.getPosition(), eye);
  // The eye is at x = 1, so the target is now 9 away, beyond the limit of 2 sizes. The eye jumps
  // to one size past the target in its direction of motion and looks back and down at it.
  camera.moveTarget(10, 0, 0, 1);
  camera.tick(1);
  expectNear(camera.getPosition(), Pt3D(11, 0, 1));  // one size ahead, one above
  expectNear(camera.getOrient().x, Pt3D(-1, 0, -1) * (1 / std::sqrt(2.0)));
}

TEST(TrackingCamera, WheelChangesTheZoomWhenTrackingElseTheDistance) {
  TrackingCamera camera;
  EXPECT_EQ(camera.mouseDown(0, 0, MouseInput::WHEEL_IN), MouseInput::WHEEL_IN) << "taken";
  // The zoom starts at 0.8 and one step multiplies it by 1.2. While tracking, the distance itself
  // follows only at the next tick, so it still reads 10 here.
  EXPECT_NEAR(camera.cam_zoom, 0.96, 1e-12);
  EXPECT_EQ(camera.getDistance(), 10);
  camera.cam_tracking = TrackingCamera::TRACKING_OFF;
  camera.mouseDown(0, 0, MouseInput::WHEEL_OUT);
  // Without tracking a step out multiplies the distance by 1.2 and a step in divides by it, so one
  // of each returns to 10.
  EXPECT_NEAR(camera.getDistance(), 12, 1e-12);
  camera.mouseDown(0, 0, MouseInput::WHEEL_IN);
  EXPECT_NEAR(camera.getDistance(), 10, 1e-12);
}

// Distance 10; the floor lets one step in (to 8.33) and refuses the next
// (to 6.94); out always works.
TEST(TrackingCamera, AWheelStepInStopsAtTheMinimumDistance) {
  struct Case {
    int32_t tracking;
    const char* note;
  };
  for (const Case& c : {Case{TrackingCamera::TRACKING_OFF, "distance"}, Case{TrackingCamera::TRACKING_POSITION, "zoom"}}) {
    TrackingCamera camera;
    camera.cam_tracking = c.tracking;
    camera.minDistance = 7;
    camera.mouseDown(0, 0, MouseInput::WHEEL_IN);
    if (c.tracking == TrackingCamera::TRACKING_OFF) EXPECT_NEAR(camera.getDistance(), 10 / 1.2, 1e-12) << c.note;
    else EXPECT_NEAR(camera.cam_zoom, 0.96, 1e-12) << c.note;
    // No tick runs in this test, so a tracking camera would still be at 10 and the floor of 7
    // would not refuse the next step.
    camera.setDistance(10 / 1.2);  // where the tick would put a tracking camera
    const double zoom = camera.cam_zoom;
    EXPECT_EQ(camera.mouseDown(0, 0, MouseInput::WHEEL_IN), MouseInput::WHEEL_IN) << c.note << ": taken, not passed on";
    EXPECT_NEAR(camera.getDistance(), 10 / 1.2, 1e-12) << c.note;
    EXPECT_EQ(camera.cam_zoom, zoom) << c.note << ": no zoom piles up beyond the floor";
    camera.mouseDown(0, 0, MouseInput::WHEEL_OUT);
    if (c.tracking == TrackingCamera::TRACKING_OFF) EXPECT_NEAR(camera.getDistance(), 10, 1e-12) << c.note;
    else EXPECT_NEAR(camera.cam_zoom, zoom / 1.2, 1e-12) << c.note;
  }
}

TEST(TrackingCamera, PanningSuspendsTrackingUntilTheTimeToRestore) {
  TrackingCamera camera;
  camera.cam_restrac = 2;
  // With both buttons down the second one wins. The return value names only the button that was
  // taken, and interacting reports 2 for it.
  EXPECT_EQ(camera.mouseDown(0, 0, MouseInput::SECOND_BUTTON | MouseInput::FIRST_BUTTON), MouseInput::SECOND_BUTTON);
  EXPECT_EQ(camera.interacting(), 2);
  camera.mouseMove(30, 0, 0);
  EXPECT_EQ(camera.cam_tracking, TrackingCamera::TRACKING_OFF);
  camera.mouseUp(30, 0, MouseInput::SECOND_BUTTON);
  EXPECT_EQ(camera.interacting(), 0);
  camera.tick(1);
  // Exactly 2 seconds have now passed without interaction, which is not yet beyond cam_restrac.
  // The further half second makes 2.5 and brings tracking back.
  camera.tick(1);
  EXPECT_EQ(camera.cam_tracking, TrackingCamera::TRACKING_OFF);
  camera.tick(0.5);
  EXPECT_EQ(camera.cam_tracking, TrackingCamera::TRACKING_POSITION);
  EXPECT_EQ(camera.mouseDown(0, 0, MouseInput::FIRST_BUTTON | MouseInput::DOUBLE), MouseInput::FIRST_BUTTON);
  EXPECT_EQ(camera.interacting(), 1);
  // The first button is still held: an event the camera does not take leaves the turn under way,
  // and the next mouseMove carries it on.
  EXPECT_EQ(camera.mouseDown(0, 0, MouseInput::TOGGLE), 0) << "nothing it acts on: not taken";
  // Moving 10 to the left turns the direction from 30 to 40. Moving 400 down would raise the
  // height from 45 to 445, so it ends at the limit of 90.
  camera.mouseMove(-10, 400, 0);
  EXPECT_EQ(camera.cam_dir, 40);
  EXPECT_EQ(camera.cam_h, 90);  // clamped
}

TEST_F(CreaturesCameraTest, FollowsTheSelectionElseTheWorldElseStays) {
  CreatureSelection selection;
  CreaturesCamera camera(&selection, &simulator->getWorld());
  // With a cut the camera is on a new target after a single tick, so each check needs just one.
  camera.cam_change = TrackingCamera::CHANGE_CUT;
  camera.tick(1);
  expectNear(camera.getTrackedTarget(), Pt3D(10, 10, 0));  // the world of size 20
  EXPECT_NEAR(camera.getTrackedSize(), 20 * std::sqrt(2.0), 1e-9);

  Creature* creature = Creature::fromObject(eval("return Populations[0].add(\"//0\\np:\\n\");"));
  // The steps below use the creature's body, so a failed add has to end the test here.
  ASSERT_NE(creature, nullptr);
  selection.add(creature);
  camera.tick(1);
  Pt3D centre = (creature->getBody()->boxLow + creature->getBody()->boxHigh) * 0.5;
  expectNear(camera.getTrackedTarget(), centre);
  expectNear(camera.getTarget(), centre);

  // With the world switched off and the population emptied there is nothing left to follow. The
  // centre was stored as a value earlier, so the check does not touch the removed creature.
  camera.cam_world = 0;
  eval("Populations[0].clear();");
  camera.tick(1);
  expectNear(camera.getTrackedTarget(), centre);
}

TEST_F(CreaturesCameraTest, TheScriptViewRunsTheCreaturesCameraTick) {
  CreatureSelection selection;
  CreaturesCamera camera(&selection, &simulator->getWorld());
  simulator->getGlobalCode().addObject(&camera.getParam());
  // The rows run one after another on the same camera. The height stops at its limit of 90, while
  // the direction wraps round: 400 - 360 = 40.
  expectTexts({
      {"TrackingCam.cam_change=1; TrackingCam.tick(5); return TrackingCam.interacting;", "0"},
      {"TrackingCam.setTarget(1,2,3,4); TrackingCam.tick(0); return 1;", "1"},
      {"TrackingCam.cam_h=100; return TrackingCam.cam_h;", "90.0"},
      {"TrackingCam.cam_dir=400; return TrackingCam.cam_dir;", "40.0"},
  });
  // The creatures camera's own tick replaced the script's target by the world's centre.
  expectNear(camera.getTarget(), Pt3D(10, 10, 0));
  // The camera is a local object and the global code belongs to the simulator, which outlives it,
  // so the param must be taken out before the camera is gone.
  simulator->getGlobalCode().removeObject(&camera.getParam());
}

}  // namespace
