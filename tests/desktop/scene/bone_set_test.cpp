// tests/desktop/scene/bone_set_test.cpp - posing bones from keys, interpolation, playing in frame time, looping and keys that do not fit.
#include "desktop/scene/bone_set.h"

#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <cmath>

namespace {

// Frame f of the key table: bone 0 at (f, 2f, 0) turned f × 0.1 about z, bone 1 at (0, 0, −f) turned f × 0.2 about x.
BoneKey keyOf(int frame, int track) {
  // Both bones move linearly with the frame, so the pose at a fractional frame is easy to predict:
  // frame 2.5 puts bone 0 at (2.5, 5, 0), turned by 0.25.
  const float f = float(frame);
  if (track == 0) return {{f, 2 * f, 0}, Quaternion::fromAxisAngle(f * 0.1f, Vec3f{0, 0, 1})};
  return {{0, 0, -f}, Quaternion::fromAxisAngle(f * 0.2f, Vec3f{1, 0, 0})};
}

BoneAnimData* tenFrames() {
  auto* data = new BoneAnimData;
  data->name = "walk";
  data->frameCount = 10;
  // Each track names the index of the bone it moves. Keys are stored frame by frame, so the key of
  // frame f and track t is at f · 2 + t. The caller adopts the one reference of the returned data.
  data->tracks = {0, 1};
  for (int f = 0; f < 10; f++)
    for (int t = 0; t < 2; t++) data->keys.push_back(keyOf(f, t));
  return data;
}

class BoneSetGL : public SceneGL {
 protected:
  void SetUp() override {
    SceneGL::SetUp();
    set.bones = {&bone0, &bone1};
    auto* entry = new BoneAnimEntry;
    CountedRef<BoneAnimData> data = CountedRef<BoneAnimData>::adopt(tenFrames());
    // The entry keeps its own reference, so the data stays alive when the local one ends. The set
    // takes over the entry, and walk only points to it.
    entry->setData(data.get());
    set.addAnimation(entry);
    walk = entry;
  }
  void expectPose(float frame) {
    // The lower key stops at 8 so that c + 1 is still a key. Frame 9 is then checked as key 8 with
    // a fraction of 1, which is key 9.
    const int c = std::min(int(frame), 8);
    const float f = frame - float(c);
    for (int t = 0; t < 2; t++) {
      INode3D& bone = t == 0 ? bone0 : bone1;
      const BoneKey a = keyOf(c, t), b = keyOf(c + 1, t);
      const Vec3f p = a.position + (b.position - a.position) * f;
      const Quaternion q = Quaternion::slerp(a.rotation, b.rotation, f);
      EXPECT_NEAR(bone.getPosition().x, p.x, 1e-5) << "frame " << frame << " bone " << t;
      EXPECT_NEAR(bone.getPosition().y, p.y, 1e-5);
      EXPECT_NEAR(bone.getPosition().z, p.z, 1e-5);
      const Quaternion r = bone.getRotation();
      // A quaternion and its negative are the same rotation, so the absolute value of their dot
      // product is compared with 1.
      EXPECT_NEAR(std::fabs(r.x * q.x + r.y * q.y + r.z * q.z + r.w * q.w), 1, 1e-5) << "frame " << frame;
    }
  }

  // The bones are declared before the set, so they outlive the pointers it holds to them.
  INode3D bone0, bone1;
  BoneSet set;
  BoneAnimEntry* walk = nullptr;
};

TEST_F(BoneSetGL, SetTimePosesBetweenKeysAndClampsIntoTheAnimation) {
  const struct {
    float time;
    float shown;
  } cases[] = {{2.5f, 2.5f}, {12, 9}, {-1, 0}, {0, 0}, {7.25f, 7.25f}, {9, 9}};
  for (const auto& c : cases) {
    walk->setTime(c.time);
    expectPose(c.shown);
  }
  // Halfway, the rotation is the midpoint of the arc.
  walk->setTime(2.5f);
  EXPECT_NEAR(bone0.getRotation().angle(), 0.25f, 1e-4);
}

TEST_F(BoneSetGL, TheSamePoseTwiceCountsOnce) {
  walk->setTime(2.5f);
  const int32_t after = set.poseCounter;
  walk->setTime(2.5f);
  EXPECT_EQ(set.poseCounter, after);
  walk->setTime(12);
  walk->setTime(9);
  EXPECT_EQ(set.poseCounter, after + 1) << "12 is clamped to frame 9";
  // The time −1 is clamped to frame 0 and counts as one new pose; asking for frame 0 straight
  // after adds nothing.
  walk->setTime(-1);
  walk->setFrame(0);
  EXPECT_EQ(set.poseCounter, after + 2);
}

TEST_F(BoneSetGL, PlayingAdvancesByFrameTimeAndLoops) {
  // The set measures elapsed time from the frame time at which play was called, so 5 is the
  // starting point here.
  pass.frameTime = 5;
  set.play(walk, 10);
  expectPose(0);
  pass.frameTime = 6;
  set.updateIfPlaying();
  // One unit of time at speed 10 gives exactly 10, the frame count. That is not wrapped yet and
  // shows the last key, 9; only the next step, to about 10.1, wraps to 0.1.
  EXPECT_FLOAT_EQ(set.time, 10);
  expectPose(9);
  pass.frameTime = 6.01f;
  set.updateIfPlaying();
  EXPECT_GT(set.time, 0);
  EXPECT_LT(set.time, 0.2f) << "wrapped to just above 0";
  pass.frameTime = 3;  // the clock went back: nothing moves, the clock is taken
  const float held = set.time;
  set.update();
  EXPECT_FLOAT_EQ(set.time, held);
  EXPECT_FLOAT_EQ(set.lastTime, 3);
  set.stop();
  pass.frameTime = 4;
  set.updateIfPlaying();
  EXPECT_FLOAT_EQ(set.time, held) << "stopped";
}

TEST_F(BoneSetGL, AnimationsAreFoundByNameAndRemoved) {
  EXPECT_EQ(set.findAnimation("walk"), walk);
  EXPECT_EQ(set.findAnimation("run"), nullptr);
  EXPECT_EQ(set.getAnimation(1), nullptr);
  EXPECT_EQ(walk->owner, &set);
  set.play(walk, 1);
  // This deletes the entry, so walk must not be used from here on.
  set.removeAnimation(0);
  EXPECT_EQ(set.animationCount(), 0);
  EXPECT_EQ(set.current, nullptr) << "no pointer to the deleted entry stays";
  // Removing from an empty list must do nothing.
  set.removeAnimation(0);
}

TEST_F(BoneSetGL, KeysThatDoNotFitAreNeverRead) {
  const Vec3f start{7, 7, 7};
  bone0.setPosition(start);
  BoneAnimEntry* bad = new BoneAnimEntry;
  CountedRef<BoneAnimData> data = CountedRef<BoneAnimData>::adopt(tenFrames());
  // Ten frames of two tracks need 20 keys, and this leaves 19.
  data->keys.resize(data->keys.size() - 1);
  bad->setData(data.get());
  set.addAnimation(bad);
  bad->setTime(9);
  // All keys around frame 2.5 are present, yet nothing may be posed: a list of the wrong length is
  // refused as a whole.
  bad->setTime(2.5f);
  EXPECT_EQ(set.poseCounter, 0) << "a short key list poses nothing";
  EXPECT_FLOAT_EQ(bone0.getPosition().x, 7);

  data->keys.push_back(keyOf(9, 1));
  // The entry refers to this same data, so the change reaches it without another setData. Track 1
  // now moves bone 0, and at frame 3 its key is number 3 · 2 + 1 = 7, with the position (0, 0,
  // −3).
  data->tracks = {5, 0};  // track 0 names no bone; the list is 20 long again
  bad->setTime(3);
  EXPECT_EQ(set.poseCounter, 1);
  EXPECT_FLOAT_EQ(bone0.getPosition().x, 0) << "the track that fits is posed, from key 3 of track 1";
  EXPECT_FLOAT_EQ(bone0.getPosition().z, -3);
}

}  // namespace
