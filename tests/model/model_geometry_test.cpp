// tests/model/model_geometry_test.cpp - ModelGeometry and ModelGeometryInfo on small bodies.
#include "model/model_geometry.h"

#include "foundation/log/log.h"
#include "model/geno.h"
#include "model/model.h"
#include "model/model_geometry_info.h"
#include "model/model_object.h"
#include "script/classes/orient_object.h"
#include "script/classes/vector_object.h"
#include "script/classes/xyz_object.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

// A counted script Model of the genotype.
ExtValue scriptModel(const char* genotype) {
  // This form of Geno takes no format argument; the genotypes carry it in their first line, "//0"
  // or "//0s".
  return ExtValue(ModelObject::makeObject(new Model(Geno(SString(genotype)), Model::SHAPETYPE_UNKNOWN)));
}

// The class object of a simulator, with its density.
struct Geometry {
  // The density is set on the class object before forModel is called, because the new object
  // receives its copy at that moment.
  explicit Geometry(double density = 3.0) { classObject.geom_density = density; }
  // forModel of the class object, as a script calls it.
  ExtValue forModel(const ExtValue& model) { return call(classObject.param, "forModel", {model}); }
  // Has no Model of its own, so measuring it directly fails; the measurable objects come from
  // forModel.
  ModelGeometry classObject;
};

// Members of a ModelGeometry object reached through its reference.
struct Handle {
  explicit Handle(const ExtValue& value) : object(value.getObject()) {}
  // The cast goes through DestrBase so that the compiler can adjust the address between base and
  // derived class.
  ModelGeometry* native() const { return static_cast<ModelGeometry*>(static_cast<DestrBase*>(object.getObject())); }
  // The leading :: is needed because the member named call would otherwise hide the free function.
  // The Param member temp is lent to getParamInterface and has to last until the call is done.
  ExtValue call(const char* id) { return ::call(*object.getParamInterface(temp), id); }
  double number(const char* id) { return call(id).getDouble(); }
  // Held by value, since the ExtValue handed to the constructor is usually a temporary that ends
  // with the statement.
  ExtObject object;
  Param temp;
};

// A default cuboid reaches 1 from its centre along the three axes: edge 2, volume 8, area 6 * 4 =
// 24.
const char kCuboid[] = "//0s\np:sh=2\n";
// The second Part has no position and so coincides with the first. Volume and area must therefore
// equal those of a single cuboid.
const char kTwoCuboids[] = "//0s\np:sh=2\np:sh=2\nj:0,1,sh=1\n";
const char kBall[] = "//0s\np:sh=1\n";

}  // namespace

TEST(ModelGeometry, CuboidVolumeAndAreaAtAnyDensity) {
  struct Case {
    const char* genotype;
    double volume, area;
    const char* note;
  };
  const Case cases[] = {
      {kCuboid, 8, 24, "every grid point of a cuboid that fills its box is inside"},
      {kTwoCuboids, 8, 24, "the second cuboid's surface is covered by the first"},
  };
  for (const Case& c : cases)
    for (double density : {1.0, 3.0, 10.0}) {
      Geometry g(density);
      Handle h(g.forModel(scriptModel(c.genotype)));
      EXPECT_DOUBLE_EQ(h.number("volume"), c.volume) << c.note << " at " << density;
      EXPECT_NEAR(h.number("area"), c.area, 1e-9) << c.note << " at " << density;
    }
}

TEST(ModelGeometry, BallAreaIsExactAndItsVolumeApproaches) {
  // Starts huge so that the first density passes; from then on the error may not grow as the grid
  // gets finer.
  double previousError = 1e9;
  for (double density : {1.0, 3.0, 10.0}) {
    Geometry g(density);
    Handle h(g.forModel(scriptModel(kBall)));
    // The area of a sphere of radius 1, 4 * pi, expected at all three densities.
    EXPECT_DOUBLE_EQ(h.number("area"), 12.566370614359172);
    double error = std::fabs(h.number("volume") - 4.0 / 3.0 * kPi);
    EXPECT_LE(error, previousError) << density;
    previousError = error;
  }
  EXPECT_LT(previousError, 0.7) << "faces included, the grid still overcounts the box at density 10";
}

TEST(ModelGeometry, CachesUntilTheDensityChanges) {
  Geometry g;
  Handle h(g.forModel(scriptModel(kCuboid)));
  // Both results are kept in variables, so their Vectors stay alive and comparing addresses is
  // meaningful.
  ExtValue first = h.call("voxels"), again = h.call("voxels");
  ASSERT_EQ(first.getType(), TypeObject);
  EXPECT_EQ(first.getObject().getObject(), again.getObject().getObject()) << "the same Vector object";
  VectorObject* voxels = VectorObject::fromObject(first.getObject());
  ASSERT_NE(voxels, nullptr);
  // Edge 2 at density 3 gives 6 steps and, with both ends included, 7 points; 7 * 7 * 7 = 343. At
  // density 1 there are 2 steps and 3 points, hence the 27 below.
  EXPECT_EQ(voxels->size(), 7 * 7 * 7) << "density 3 over the edge of length 2: 7 points each way";
  Pt3D_Ext* corner = Pt3D_Ext::fromObject(*voxels->element(0));
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->point, Pt3D(-1, -1, -1));

  // The field is changed directly, with no call to announce it, so the next query has to notice
  // that the cache no longer fits.
  h.native()->geom_density = 1;
  ExtValue coarse = h.call("voxels");
  EXPECT_NE(coarse.getObject().getObject(), first.getObject().getObject());
  EXPECT_EQ(VectorObject::fromObject(coarse.getObject())->size(), 27);
  h.native()->geom_density = 3;
  EXPECT_NE(h.call("voxels").getObject().getObject(), first.getObject().getObject())
      << "back at the old density the cache was already cleared";
}

TEST(ModelGeometry, SizesAndAxesOfACuboidFollowTheSpaceDiagonal) {
  Geometry g;
  Handle h(g.forModel(scriptModel("//0s\np:sh=2,sx=1,sy=0.5,sz=0.25\n")));
  ExtValue result = h.call("sizesAndAxes");
  VectorObject* pair = VectorObject::fromObject(result.getObject());
  ASSERT_NE(pair, nullptr);
  // Element 0 holds the sizes and element 1 the axes.
  ASSERT_EQ(pair->size(), 2);
  Pt3D_Ext* sizes = Pt3D_Ext::fromObject(*pair->element(0));
  ASSERT_NE(sizes, nullptr);
  // sx, sy and sz are half edges, so the full diagonal is 2 * sqrt(1.3125), about 2.29. The first
  // size follows the farthest points and exceeds the longest edge, 2.
  EXPECT_NEAR(sizes->point.x, 2 * std::sqrt(1 + 0.25 + 0.0625), 1e-9);
  EXPECT_GT(sizes->point.x, sizes->point.y);
  Orient_Ext* axes = Orient_Ext::fromObject(*pair->element(1));
  ASSERT_NE(axes, nullptr);
  EXPECT_NEAR(axes->orientation.x.length(), 1, 1e-9);
  // The copies are new objects: changing them leaves the cache alone.
  sizes->point.x = 0;
  ExtValue second = h.call("sizesAndAxes");
  Pt3D_Ext* again = Pt3D_Ext::fromObject(*VectorObject::fromObject(second.getObject())->element(0));
  // The same diagonal as before, not the 0 written into the first result.
  EXPECT_NEAR(again->point.x, 2.2912878474779199, 1e-9);
}

TEST(ModelGeometry, ForModelCopiesTheDensityAndConvertsBallAndStick) {
  Geometry g(2.5);
  Handle stick(g.forModel(scriptModel("//0\np:\np:2\nj:0,1\n")));
  EXPECT_EQ(stick.native()->geom_density, 2.5);
  // A stick of length 2 becomes a cylinder of radius 0.2 along it.
  EXPECT_NEAR(stick.number("area"), 2 * kPi * 0.2 * 0.2 + 2 * kPi * 0.2 * 2, 1e-3);
  // Without a Joint there is no stick, so the two Parts count as separate balls with 4 * pi * 0.04
  // each.
  Handle balls(g.forModel(scriptModel("//0\np:\np:3\n")));
  EXPECT_NEAR(balls.number("area"), 2 * 4 * kPi * 0.04, 1e-12) << "two balls of radius 0.2";
}

TEST(ModelGeometry, AModelOwnedElsewhereIsCopied) {
  auto owned = std::make_unique<Model>(Geno(SString(kCuboid)), Model::SHAPETYPE_UNKNOWN);
  Geometry g;
  // wrapModel leaves the Model in the hands of the unique_ptr, so the geometry cannot extend its
  // life and needs a copy.
  Handle h(g.forModel(ExtValue(ModelObject::wrapModel(owned.get()))));
  owned.reset();  // the creature went away; the object measures its own copy
  EXPECT_DOUBLE_EQ(h.number("volume"), 8);
}

TEST(ModelGeometry, ACountedModelIsShared) {
  ExtValue model = scriptModel(kCuboid);
  // A plain pointer that adds no reference. It may be used after setNull only because the geometry
  // still holds the Model.
  Model* native = ModelObject::fromObject(model);
  Geometry g;
  ExtValue geometry = g.forModel(model);
  // One reference from the script value and one from the geometry; a copied Model would leave this
  // at 1.
  EXPECT_EQ(native->getRefCount(), 2);
  model.setNull();
  EXPECT_EQ(native->getRefCount(), 1) << "kept alive by the geometry";
  EXPECT_DOUBLE_EQ(Handle(geometry).number("volume"), 8);
}

TEST(ModelGeometry, FailuresAreLoggedAndGiveNull) {
  struct Case {
    const char* procedure;
    bool onClassObject;
    const char* method;
    const char* part;
  };
  const Case cases[] = {
      {"volume", true, "volume", "No Model"},
      {"area", true, "area", "No Model"},
      {"voxels", true, "voxels", "No Model"},
      {"sizesAndAxes", true, "sizesAndAxes", "No Model"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Geometry g;
    EXPECT_EQ(call(g.classObject.param, c.procedure).getType(), TypeNull) << c.procedure;
    EXPECT_TRUE(log.has("ModelGeometry", c.method, LOG_ERROR, c.part)) << log.text();
  }
  LogCapture log;
  Geometry g;
  // A number and an empty value are not Models; both must give null instead of an object that
  // cannot measure anything.
  EXPECT_EQ(g.forModel(ExtValue(3)).getType(), TypeNull);
  EXPECT_EQ(g.forModel(ExtValue()).getType(), TypeNull);
}

TEST(ModelGeometryInfo, EmptyAndUnsupportedBodies) {
  LogCapture log;
  Model empty;
  EXPECT_EQ(ModelGeometryInfo::estimateVolume(empty, 3), 0);
  EXPECT_EQ(ModelGeometryInfo::estimateArea(empty, 3), 0);
  // Sizes and axes start with values that differ from the expected results, which proves that the
  // call resets them for an empty body instead of leaving them untouched.
  Pt3D sizes(5);
  Orient axes;
  axes.x = Pt3D(0, 1, 0);
  ModelGeometryInfo::findSizesAndAxesOfModel(empty, sizes, axes, 3);
  EXPECT_EQ(sizes, Pt3D::zero);
  EXPECT_EQ(axes.x, Pt3D(1, 0, 0));
  EXPECT_TRUE(log.has("ModelGeometryInfo", "findSizesAndAxesOfModel", LOG_ERROR,
                      "Empty points sample for model with 0 part(s)"));

  Model stick(Geno(SString("//0\np:\n")), Model::SHAPETYPE_UNKNOWN);
  // The direct call does not convert ball-and-stick Parts, whereas forModel turns them into solids
  // first. Shape 0 therefore gives area 0 and an error here.
  EXPECT_EQ(ModelGeometryInfo::externalAreaOfPart(stick, 0, 3), 0);
  EXPECT_TRUE(log.has("ModelGeometryInfo", "externalAreaOfPart", LOG_ERROR, "Part shape=0 not supported"));
}

TEST(ModelGeometryInfo, TouchingPartsCountOnlyTheirFreeSurface) {
  // Two unit cuboids side by side share a face of area 4: it counts once
  // (for the first cuboid), and the second loses the edges along it as well.
  Model pair(Geno(SString("//0s\np:sh=2\np:2,sh=2\nj:0,1,sh=1\n")), Model::SHAPETYPE_UNKNOWN);
  ASSERT_TRUE(pair.isValid());
  double area = ModelGeometryInfo::estimateArea(pair, 4);
  EXPECT_LT(area, 44);
  EXPECT_GT(area, 42);
  // Touching without overlap, the volumes simply add up: 8 + 8.
  EXPECT_DOUBLE_EQ(ModelGeometryInfo::estimateVolume(pair, 4), 16);
}
