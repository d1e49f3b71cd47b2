// tests/canvas/zylo_draw_toolkit_3d_test.cpp - wireframe bodies through appearances, colours and the table.
#include "canvas/zylo_draw_toolkit_3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "canvas/color_defs.h"
#include "foundation/math/random_generator.h"
#include "model/geno.h"
#include "model/model.h"
#include "sim/camera/wireframe_appearance.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/world/zylo_surface.h"
#include "tests/canvas/recording_drawing.h"
#include "tests/canvas/top_view.h"

namespace {

using Calls = std::vector<std::string>;

// A living model: every part gets a mechanical record at its own position
// lifted to z 100, where the view's depth is 0 (no fading).
struct Living {
  // Each record is written into its part's bodyModelSlot, where the toolkit finds it. The records
  // are held by pointer so that their addresses stay valid while the vector grows.
  explicit Living(const char* f0, const char* style = "")
      : model(Geno(f0, "0", "", ""), Model::SHAPETYPE_UNKNOWN) {
    model.vis_style = style;
    for (int i = 0; i < model.getPartCount(); i++) {
      mech.push_back(std::make_unique<MechPart>(model.getPart(i)->p + Pt3D(0, 0, 100), Orient::identity));
      model.getPart(i)->userdata[bodyModelSlot()] = mech.back().get();
    }
  }
  // mech is destroyed before model, so the slots are emptied first; otherwise the model's parts
  // would point at freed records while it is taken down.
  ~Living() {
    for (int i = 0; i < model.getPartCount(); i++) model.getPart(i)->userdata[bodyModelSlot()] = nullptr;
  }
  Model model;
  std::vector<std::unique_ptr<MechPart>> mech;
};

struct Scene {
  // The table is filled after kit was built with its address, so the kit has to look colours up
  // when it draws. colors, looks and view are declared before kit because it keeps using them.
  Scene() {
    colors.cdef_wxcreat = 0x010101;
    colors.cdef_wmani = 0x040404;  // entry 6
    colors.cdef_sjfixed = 0x252525;
    colors.cdef_sjhinges = 0x262626;
    kit.setAppearances(&looks);
    kit.setProjection(&view);
  }
  // The colours the lines were drawn in.
  Calls colours() {
    Calls c;
    // take also empties the recording, so each call gives just what was drawn since the last one.
    for (const std::string& call : out.take())
      if (call.rfind("setColor", 0) == 0) c.push_back(call);
    return c;
  }
  ColorValues colors;
  WireframeAppearance looks;
  TopView view;
  ZyloDrawToolkit3D kit{&colors};
  RecordingDrawing out{&kit};
};

const char* kSegment = "//0\np:\np:1\nj:0,1";  // one line of an appearance

// Ground of height base + slope * x.
class SlopedGround : public ZyloSurface {
 public:
  SlopedGround(double base, double slope) : base(base), slope(slope) {}
  // Only getHeight matters to these tests; the other overrides are fixed answers that satisfy the
  // interface.
  bool setMap(const SString&, double) override { return true; }
  double getHeight(double x, double) override { return base + slope * x; }
  bool test(const Pt3D&, const Pt3D&, Pt3D&) override { return false; }
  double ray(const Pt3D&, const Pt3D&, Pt3D*, double) override { return -1; }

 private:
  double base, slope;
};

// The stick of a two-part body at z 100, from pixel (500, 400) to (510, 400).
const char* kStick = "p:\np:1\nj:0,1";

// Table colours hold red in the lowest byte, so 0x0000FF gives "setColor 255 0 0". Appearance and
// caller colours are the other way round: there 0xFF0000 is red.
std::string colourCall(int32_t bgr) {
  return "setColor " + std::to_string(bgr & 0xFF) + " " + std::to_string((bgr >> 8) & 0xFF) + " " +
         std::to_string((bgr >> 16) & 0xFF);
}

}  // namespace

// A body of one part looks under "1p_", a larger one under "p_". The style's name up to its
// bracket is added, and when no such appearance exists the bare prefix is used.
TEST(ZyloDrawToolkit3D, BallPartAppearanceFollowsJointsAndStyleName) {
  const struct {
    const char* body;
    const char* style;
    const char* expectId;
  } cases[] = {
      {"p:", "stick(x=1)", "1p_stick"}, {"p:", "other", "1p_"},  {"p:\np:1\nj:0,1", "stick", "p_stick"},
      {"p:\np:1\nj:0,1", "zzz", "p_"},
  };
  for (const auto& c : cases) {
    Scene s;
    s.looks.clear();
    const char* ids[] = {"1p_stick", "1p_", "p_stick", "p_"};
    // Blue is the lowest byte of an appearance colour, so entry i draws with "setColor 0 0 i+1".
    // The loop below turns the expected id into the same number.
    for (int i = 0; i < 4; i++) s.looks.set(ids[i], kSegment, 0x000000 + i + 1);  // tell them by blue
    Living l(c.body, c.style);
    s.kit.drawModel(&l.model, -1);
    int expected = 0;
    for (int i = 0; i < 4; i++)
      if (std::string(ids[i]) == c.expectId) expected = i + 1;
    Calls colours = s.colours();
    ASSERT_FALSE(colours.empty()) << c.expectId;
    // A joint's line sets colours too, so only the last one, which comes from the parts'
    // appearance, is compared.
    EXPECT_EQ(colours.back(), "setColor 0 0 " + std::to_string(expected)) << c.expectId;
  }
}

// DEFAULT_CREATURE draws in cdef_wxcreat and -6 in table entry 6. A plain colour gives way to the
// caller's, unless that is -1, which means none.
TEST(ZyloDrawToolkit3D, AppearanceColoursAndJointTableEntries) {
  const struct {
    int appearanceColour, callerColour;
    const char* drawn;
  } cases[] = {
      {WireframeAppearance::DEFAULT_CREATURE, -1, "setColor 1 1 1"},
      {-6, -1, "setColor 4 4 4"},
      {0x00FF00, 0xFF0000, "setColor 255 0 0"},
      {0x00FF00, -1, "setColor 0 255 0"},
  };
  for (const auto& c : cases) {
    Scene s;
    s.looks.clear();
    s.looks.set("1p_", kSegment, c.appearanceColour);
    Living l("p:");
    s.kit.drawModel(&l.model, c.callerColour);
    EXPECT_EQ(s.colours(), (Calls{c.drawn, c.drawn})) << c.appearanceColour;  // chosen, then drawn
  }
  Scene s;
  s.looks.clear();
  Living l("p:\np:1\np:2\nj:0,1,sh=1\nj:1,2,sh=2");
  s.kit.drawModel(&l.model, 0xFF0000);
  // The joints keep their table colours, 0x25 = 37 for sh=1 and 0x26 = 38 for sh=2, although the
  // caller passed red. With looks cleared the parts add nothing.
  EXPECT_EQ(s.colours(), (Calls{"setColor 37 37 37", "setColor 38 38 38", "setColor 37 37 37", "setColor 38 38 38"}));
}

TEST(ZyloDrawToolkit3D, BodiesWithoutMechanicalRecordsOrProjectionDrawNothing) {
  Scene s;
  Living l("p:\np:1\nj:0,1");
  // The model itself stays whole; empty slots alone must be enough to skip the body.
  for (int i = 0; i < l.model.getPartCount(); i++) l.model.getPart(i)->userdata[bodyModelSlot()] = nullptr;
  s.kit.drawModel(&l.model, -1);
  EXPECT_TRUE(s.out.take().empty());
  Living alive("p:\np:1\nj:0,1");
  s.kit.setProjection(nullptr);
  s.kit.drawModel(&alive.model, -1);
  EXPECT_TRUE(s.out.take().empty());
}

TEST(ZyloDrawToolkit3D, NeuronsAreDrawnAtTheirLevelOnlyWithAPosition) {
  Scene s;
  s.looks.clear();
  s.view.scale = 100;  // a neuron's 0.05 is 5 pixels: a dot, not an icon
  s.colors.cdef_wneuro = 0x0A0A0A;
  Living l("p:\nn:p=0\nn:p=0");
  s.kit.drawModel(&l.model, -1);
  EXPECT_TRUE(s.out.take().empty()) << "level 0 draws no neurons";
  s.kit.neuronLevel = 1;
  s.kit.drawModel(&l.model, -1);
  int dots = 0;
  // The length is only looked at once the call is known to start with "dot ", so substr always has
  // four characters to take.
  for (const std::string& call : s.out.take()) dots += call.rfind("dot ", 0) == 0 && call.substr(call.size() - 4) == " 5 5";
  EXPECT_EQ(dots, 2);
  Pt3D a, b;
  ASSERT_TRUE(s.kit.getNeuroPosition(l.model.getNeuro(0), a, l.model.getNeuro(0)->getClass()));
  ASSERT_TRUE(s.kit.getNeuroPosition(l.model.getNeuro(1), b, l.model.getNeuro(1)->getClass()));
  // A neuron is drawn near its part, not exactly on it: the part's record is at (0, 0, 100) and
  // the neuron may be up to 0.05 off.
  EXPECT_LE(std::abs(a.x - 0), 0.05);
  EXPECT_LE(std::abs(a.z - 100), 0.05);
  l.model.getPart(0)->userdata[bodyModelSlot()] = nullptr;  // the body is gone
  s.kit.drawModel(&l.model, -1);
  EXPECT_TRUE(s.out.take().empty());
}

// The stick is 1 long at height 100. Offset 0.5 lifts the ground from 99 to 99.5, still below,
// while 99.5 + 1 = 100.5 is above. Slope 1.5 takes it from 98 to 99.5 under the stick: below the
// line throughout, yet the rise of 1.5 exceeds the length, so there is no shadow.
TEST(ZyloDrawToolkit3D, ShadowsFallOnGroundBelowTheLinesThatItDoesNotRiseTooSteeplyUnder) {
  const struct {
    bool hasGround;
    double base, slope, offset;
    bool shadow;
    const char* note;
  } cases[] = {
      {false, 0, 0, 0, false, "no ground"},
      {true, 99, 0, 0, true, "flat ground below"},
      {true, 99, 0, 0.5, true, "raised by the offset, still below"},
      {true, 99.5, 0, 1, false, "raised by the offset above the line"},
      {true, 101, 0, 0, false, "ground above the line"},
      {true, 98, 0.9, 0, true, "rising less than the line is long"},
      {true, 98, 1.5, 0, false, "rising more than the line is long"},
  };
  for (const auto& c : cases) {
    Scene s;
    s.looks.clear();
    s.colors.cdef_wshad = 0x646464;
    SlopedGround ground(c.base, c.slope);
    if (c.hasGround) s.kit.ground = &ground;
    s.kit.groundOffset = c.offset;
    Living l(kStick);
    s.kit.drawModel(&l.model, -1);
    const Calls calls = s.out.take();
    // The shadow's fade is 100 over the depth fade 0: 100 of the colour's 256 parts go to the black background.
    const std::string shadow = colourCall(0x3C3C3C);
    // Each channel of 100 keeps 156 of 256 parts: 60.9, cut to 60 or 0x3C. Seen from above, shadow
    // and body cover the same pixels, so only this colour, set two calls before the line with the
    // width in between, tells them apart.
    int shadows = 0;
    for (size_t i = 0; i + 2 < calls.size(); i++)
      shadows += calls[i] == shadow && calls[i + 2] == "lineP 500 400 510 400";
    EXPECT_EQ(shadows, c.shadow ? 1 : 0) << c.note;
    EXPECT_EQ(calls.back(), "lineP 500 400 510 400") << c.note << ": the body itself still drawn last";
  }
}

TEST(ZyloDrawToolkit3D, RipplesMarkTheWaterOverLinesThatReachBelowIt) {
  // The stick lies at height 100. Water at 100.05 covers it by too little to show a ripple, water
  // at 100.5 covers it by half a unit, and water at -1000 is far below.
  const struct {
    double level;
    bool ripple;
  } cases[] = {{ZyloDrawToolkit3D::kNoWater, false}, {100.05, false}, {100.5, true}, {-1000, false}};
  for (const auto& c : cases) {
    Scene s;
    s.looks.clear();
    s.colors.cdef_wwat = 0x070707;
    s.kit.waterLevel = c.level;
    Living l(kStick);
    s.kit.drawModel(&l.model, -1);
    const Calls calls = s.out.take();
    int ripples = 0;
    for (size_t i = 0; i + 2 < calls.size(); i++) {
      if (calls[i] != colourCall(0x070707)) continue;
      int x1, y1, x2, y2;
      // The format does not match "lineP", so a body line in this place would fail here instead of
      // passing as a ripple.
      ASSERT_EQ(std::sscanf(calls[i + 2].c_str(), "line %d %d %d %d", &x1, &y1, &x2, &y2), 4) << calls[i + 2];
      EXPECT_EQ(y1, 400);
      EXPECT_EQ(y2, 400);
      // Half the stick's 10 pixels at most on either side of its middle, at 505.
      EXPECT_LE(500, x1);
      EXPECT_LE(x1, 505);
      EXPECT_LE(505, x2);
      EXPECT_LE(x2, 510);
      ripples++;
    }
    EXPECT_EQ(ripples, c.ripple ? 1 : 0) << c.level;
  }
  Scene s;
  s.looks.clear();
  // The stroke's ends are random. At 10 pixels per unit two frames could easily round to the same
  // pixels, so the view is enlarged a hundredfold.
  s.view.scale = 1000;  // strokes up to 500 pixels on either side
  s.kit.waterLevel = 100.5;
  Living l(kStick);
  // A fixed seed makes every run draw the same two strokes.
  getRandomGenerator().setSeed(7);
  std::vector<std::string> strokes;
  for (int frame = 0; frame < 2; frame++) {
    s.kit.drawModel(&l.model, -1);
    // The ripple is the last call of a frame; the body's own line would be alike in both.
    strokes.push_back(s.out.take().back());
  }
  EXPECT_NE(strokes[0], strokes[1]) << "a new stroke every frame";
}
