// tests/genetics/fF/geno_conv_ff0_test.cpp - tests of GenoConv_fF0, the converter of the foraminifera encoding fF
// into solid shapes (f0s).
#include "genetics/fF/geno_conv_ff0.h"

#include "foundation/log/log.h"
#include "model/model.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// The ten values are, in order, the number of chambers, the three radii of the first one, the
// three growth factors, the step from an aperture and two angles.
const char* const SIMPLEST = "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0";

// The solid-shapes Model of an f0s text.
struct SolidModel {
  explicit SolidModel(const SString& f0s) : model(Geno(f0s.c_str(), "0s", "", ""), Model::SHAPETYPE_SOLIDS) {}
  Model model;
};

double distance(const Pt3D& a, const Pt3D& b) { return (a - b).length(); }

TEST(GenoConvFF0, SimplestShellIsAChainOfGrowingEllipsoids) {
  GenoConv_fF0 converter;
  EXPECT_STREQ(converter.name, "10-parameter Foraminifera encoding");
  EXPECT_EQ(converter.inFormat, "F");
  EXPECT_EQ(converter.outFormat, "0s");
  EXPECT_EQ(converter.mapSupport, 0);
  SString f0s = converter.convert(SIMPLEST, nullptr, false);
  EXPECT_EQ(f0s.indexOf("m:Vstyle=foram\n", 0), 0) << f0s.c_str();
  SolidModel m(f0s);
  ASSERT_TRUE(m.model.isValid()) << f0s.c_str();
  ASSERT_EQ(m.model.getPartCount(), 6);
  ASSERT_EQ(m.model.getJointCount(), 5);
  // Chamber i has radius 0.1 * 1.05^i: the first keeps 0.1 and growth starts with the second, at
  // 0.105.
  double radius = 0.1;
  for (int i = 0; i < 6; i++) {
    const Part* part = m.model.getPart(i);
    EXPECT_EQ(part->shape, Part::SHAPE_ELLIPSOID) << i;
    EXPECT_NEAR(part->scale.x, radius, 1e-12) << i;
    EXPECT_NEAR(part->scale.y, radius, 1e-12) << i;
    EXPECT_NEAR(part->scale.z, radius, 1e-12) << i;
    radius *= 1.05;
  }
  for (int j = 0; j < 5; j++) {
    const Joint* joint = m.model.getJoint(j);
    EXPECT_EQ(joint->shape, Joint::SHAPE_FIXED) << j;
    EXPECT_EQ(joint->part1, m.model.getPart(j)) << j;
    EXPECT_EQ(joint->part2, m.model.getPart(j + 1)) << j;
  }
  // With no step, each chamber's centre lies 1e-7 before the previous aperture;
  // the first aperture is (sx * rad0x, 0, 0).
  EXPECT_NEAR(m.model.getPart(1)->p.x, 0.105 - 1e-7, 1e-12);
  EXPECT_NEAR(m.model.getPart(1)->p.y, 0, 1e-12);
}

TEST(GenoConvFF0, OneChamberSitsAtTheOriginFacingBack) {
  GenoConv_fF0 converter;
  SolidModel m(converter.convert("1, 0.5, 0.7, 0.9, 1.05, 1.05, 1.05, 0, 0, 0", nullptr, false));
  ASSERT_EQ(m.model.getPartCount(), 1);
  EXPECT_EQ(m.model.getJointCount(), 0);
  const Part* part = m.model.getPart(0);
  EXPECT_NEAR(distance(part->p, Pt3D(0, 0, 0)), 0, 1e-12);
  EXPECT_NEAR(part->scale.x, 0.5, 1e-12);
  EXPECT_NEAR(part->scale.y, 0.7, 1e-12);
  EXPECT_NEAR(part->scale.z, 0.9, 1e-12);
  // From the aperture (sx * rad0x, 0, 0) to the centre.
  EXPECT_NEAR(distance(part->o.x, Pt3D(-1, 0, 0)), 0, 1e-9);
}

TEST(GenoConvFF0, TextsThatAreNotTenValuesOnOneLineFail) {
  GenoConv_fF0 converter;
  LogCapture log;
  const char* const failing[] = {
      "",
      "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0",  // nine values
      "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0\n6",
  };
  // A text that cannot be read is answered with an empty result. The text checked after the loop
  // passes because fields may be named and one closing line break is allowed, whereas a second
  // line with content is refused.
  for (const char* genes : failing) EXPECT_EQ(converter.convert(genes, nullptr, false), "") << genes;
  EXPECT_NE(converter.convert("n=2, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, tr=0.5, 0, 0\n", nullptr, false), "");
}

TEST(GenoConvFF0, TooManyChambersAreClampedWithAWarning) {
  GenoConv_fF0 converter;
  LogCapture log;
  // The count is cut to 15 while the parameter is set, so a shell is still built. The capture has
  // to exist before the conversion to see the warning.
  SolidModel m(converter.convert("20, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0", nullptr, false));
  EXPECT_EQ(m.model.getPartCount(), 15);
  EXPECT_EQ(m.model.getJointCount(), 14);
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN, "exceeded allowed range (too big)")) << log.text();
}

TEST(GenoConvFF0, OneCheckpointPerChamber) {
  StandardGenetics genetics;
  // The model gets the F text itself instead of a converted one. Each added chamber leaves a
  // checkpoint, so the one at index i holds i + 1 parts.
  Model m(Geno("4, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0.3, 0.2, 0.1", "F", "", ""), Model::SHAPETYPE_UNKNOWN, false,
          true);
  ASSERT_TRUE(m.isValid());
  ASSERT_EQ(m.getCheckpointCount(), 4);
  for (int i = 0; i < 4; i++) EXPECT_EQ(m.getCheckpoint(i)->getPartCount(), i + 1) << i;
}

// Chambers built one by one, as the conversion builds them.
struct Shell {
  // Chambers must be made in index order, since each one is placed by the aperture of the one
  // before. One radius and one growth factor serve all three axes.
  explicit Shell(int count, double tr, double a1 = 0, double a2 = 0, double r = 0.1, double s = 1.05) {
    for (int i = 0; i < count; i++) converter.createSphere(i, chambers, r, r, r, tr, a1, a2, s, s, s);
  }
  GenoConv_fF0 converter;
  std::vector<fF_Chamber> chambers;
};

TEST(GenoConvFF0, StepFromTheApertureIsLimitedAndNeverZero) {
  struct Case {
    double tr;
    double step;  // of chamber 1's y radius
  };
  // The step is capped at 0.75 of the new chamber's radius in either direction. For tr = 0.9 that
  // radius is 0.1 * 1.05 = 0.105, so the centre moves 0.75 * 0.105 = 0.07875 along x.
  const Case cases[] = {{0.9, 0.75}, {0.75, 0.75}, {0.5, 0.5}, {-1, -0.75}};
  for (const Case& c : cases) {
    Shell shell(2, c.tr);
    const fF_Chamber& second = shell.chambers[1];
    EXPECT_NEAR(second.centre.x - shell.chambers[0].aperture.x, c.step * second.radii.y, 1e-12) << c.tr;
  }
  // A step of zero is replaced by -1e-7, so the new centre does not fall exactly on the aperture.
  Shell still(2, 0);
  EXPECT_NEAR(still.chambers[1].centre.x - still.chambers[0].aperture.x, -1e-7, 1e-15);

  // Chamber 1 grows along the line from the first centre to its aperture,
  // turned by a1: theta = -a1.
  Shell turned(2, 0.5, 0.3, 0.2);
  EXPECT_DOUBLE_EQ(turned.chambers[1].theta, -0.3);
  EXPECT_DOUBLE_EQ(turned.chambers[1].phi, 0.2);
  for (const Shell* shell : {&still, &turned}) {
    const fF_Chamber& c = shell->chambers[1];
    ASSERT_EQ((int)c.points.size(), GenoConv_fF0::kPointCount);
    // The first point is the top of the ellipsoid along the y axis, whether or not the chamber is
    // turned.
    EXPECT_NEAR(distance(c.points[0].position, c.centre + Pt3D(0, c.radii.y, 0)), 0, 1e-12);
    // A new search over the finished chambers must find the same point that createSphere took as
    // the aperture.
    int hole = GenoConv_fF0::find_hole(1, shell->chambers, shell->chambers[0].aperture);
    ASSERT_GE(hole, 0);
    EXPECT_FALSE(c.points[(size_t)hole].marked);
    EXPECT_EQ(c.aperture, c.points[(size_t)hole].position);
  }
}

TEST(GenoConvFF0, ApertureIsTheNearestPointOutsideTheEarlierChambers) {
  Shell shell(3, 0.6, 0.4, 0.2);
  for (int i = 1; i < 3; i++) {
    const fF_Chamber& c = shell.chambers[(size_t)i];
    const Pt3D& target = shell.chambers[(size_t)i - 1].aperture;
    int hole = GenoConv_fF0::find_hole(i, shell.chambers, target);
    ASSERT_GE(hole, 0);
    EXPECT_EQ(c.aperture, c.points[(size_t)hole].position);
    double best = distance(c.aperture, target);
    for (const fF_Point& p : c.points) {
      bool outside = true;
      for (int k = 0; k < i; k++) {
        Pt3D d = p.position - shell.chambers[(size_t)k].centre;
        Pt3D r = shell.chambers[(size_t)k].radii;
        // The sum is below 1 inside an ellipsoid and 1 on its surface, so a touching point counts
        // as outside. With radii of 0.1, an offset of (0.06, 0.06, 0) gives 0.36 + 0.36 = 0.72 and
        // lies inside.
        if (d.x * d.x / (r.x * r.x) + d.y * d.y / (r.y * r.y) + d.z * d.z / (r.z * r.z) < 1) outside = false;
      }
      if (outside) {
        EXPECT_GE(distance(p.position, target), best) << i;
      }
    }
  }
}

TEST(GenoConvFF0, ChamberHiddenInsideEarlierOnesOpensAtItsFirstPoint) {
  GenoConv_fF0 converter;
  std::vector<fF_Chamber> chambers;
  // The factor 0.1 leaves the first chamber's radii at 2 but pulls its aperture in to x = 0.2. The
  // second chamber then has radius 0.2 and reaches to about x = 0.4, deep inside the first.
  converter.createSphere(0, chambers, 2, 2, 2, 0, 0, 0, 0.1, 0.1, 0.1);
  LogCapture log;
  // Radii of a tenth of the first chamber's, centred near its aperture (0.2, 0, 0): all inside.
  converter.createSphere(1, chambers, 2, 2, 2, 0, 0, 0, 0.1, 0.1, 0.1);
  EXPECT_TRUE(log.has("GenoConv_fF0", "createSphere", LOG_ERROR, "find_hole(1) returned -1")) << log.text();
  ASSERT_EQ(chambers.size(), 2u);
  // With all its points covered, the search gives -1 and the chamber falls back to its first
  // point, so it still has an aperture for a next one to start from.
  EXPECT_EQ(chambers[1].aperture, chambers[1].points[0].position);
  EXPECT_EQ(GenoConv_fF0::find_hole(1, chambers, Pt3D(0, 0, 0)), -1);

  // Index 3 would skip chamber 2, so the call logs an error and adds nothing. The search likewise
  // answers an index past the last chamber with -1.
  converter.createSphere(3, chambers, 2, 2, 2, 0, 0, 0, 1, 1, 1);
  EXPECT_TRUE(log.has("GenoConv_fF0", "createSphere", LOG_ERROR, "Chamber 3 asked for after 2 chambers"));
  EXPECT_EQ(chambers.size(), 2u);
  EXPECT_EQ(GenoConv_fF0::find_hole(2, chambers, Pt3D(0, 0, 0)), -1);
}

}  // namespace
