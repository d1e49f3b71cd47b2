// tests/script/classes/orient_object_test.cpp - tests of Orient_Ext, the script class Orient: a 3D orientation stored as a 3x3 matrix.
#include "script/classes/orient_object.h"

#include "foundation/param/param.h"
#include "script/classes/xyz_object.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include "tests/script/compiled_script.h"
#include "tests/foundation/param/param_call.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Wraps native orientations and points as script values and reads them back, so each test can call
// members as a script does and compare the outcome with native arithmetic.
class OrientTest : public ScriptValuesTest {
 protected:
  ExtValue orient(const Pt3D& angles) { return ExtValue(Orient_Ext::newObject(Orient(angles))); }
  ExtValue xyz(double x, double y, double z) { return ExtValue(Pt3D_Ext::newObject(Pt3D(x, y, z))); }
  // Returns a reference into the object that the value holds, not a copy. With a temporary value
  // it is good until the end of the full expression, which is enough for its use inside a single
  // check.
  const Orient& orientIn(const ExtValue& value) { return Orient_Ext::fromObject(value)->orientation; }
  const Pt3D& pointIn(const ExtValue& value) { return Pt3D_Ext::fromObject(value, false)->point; }
  // Allows 1e-9 per coordinate for the rounding of sines, cosines and their inverses. Results that
  // should come through unchanged are compared with EXPECT_EQ instead.
  void expectNear(const Pt3D& a, const Pt3D& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
  }
  // Compares the matrix axis by axis, each through the point overload above.
  void expectNear(const Orient& a, const Orient& b) {
    expectNear(a.x, b.x);
    expectNear(a.y, b.y);
    expectNear(a.z, b.z);
  }

  Param& classParam = Orient_Ext::getStaticParam();
};

TEST_F(OrientTest, TableShape) {
  EXPECT_STREQ(classParam.getName(), "Orient");
  EXPECT_EQ(classParam.getPropCount(), 29);
  EXPECT_EQ(classParam.getGroup(classParam.findId("zz")), 1);
  // A two-letter id names an axis and then a coordinate: "yz" leads to the z coordinate of the y
  // axis. These entries are in group 1, whereas the whole axis "x" is in group 0.
  EXPECT_STREQ(classParam.getFieldName(classParam.findId("yz")), "orientation.y.z");
  EXPECT_EQ(classParam.getGroup(classParam.findId("x")), 0);
}

TEST_F(OrientTest, VectorFormRoundTrips) {
  ExtValue o = call(classParam, "new");
  ExtValue list = member(o, "toVector");
  // The nine numbers run through the x axis, then y, then z, which for the identity puts the ones
  // at positions 0, 4 and 8.
  EXPECT_EQ(list.getString(), "[1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0]");
  EXPECT_EQ(orientIn(call(classParam, "newFromVector", {list})), Orient::identity);
  // A short or partly null Vector is accepted: [2,null,3] fills the x axis as (2,0,3), and the six
  // missing numbers become 0 rather than identity values.
  EXPECT_EQ(orientIn(call(classParam, "newFromVector", {vectorOf({ExtValue(2), ExtValue(), ExtValue(3)})})),
            Orient(Pt3D(2, 0, 3), Pt3D(0, 0, 0), Pt3D(0, 0, 0)));

  ExtValue turned = orient(Pt3D(0.1, 0.2, 0.3));
  SString text = ValueSerializer::serialize(turned, ValueSerializer::Serialization);
  ExtValue back;
  // A null return means the text could not be read, so the test stops here before it looks into
  // the value.
  ASSERT_NE(ValueDeserializer::deserialize(text.c_str(), back), nullptr) << text.c_str();
  EXPECT_EQ(orientIn(back), orientIn(turned));

  LogCapture log;
  // A text is not a Vector, so the call gives null with a warning instead of an orientation made
  // of zeros.
  EXPECT_TRUE(call(classParam, "newFromVector", {ExtValue("x")}).isNull());
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Vector object expected"));
}

TEST_F(OrientTest, AnglesAndText) {
  expectNear(pointIn(member(orient(Pt3D(0.1, 0.2, 0.3)), "angles")), Pt3D(0.1, 0.2, 0.3));
  // The x angle of the identity is atan2(-0, 1), a negative zero.
  EXPECT_EQ(member(call(classParam, "new"), "toString").getString(), "Orient@(-0.0,0.0,0.0)");
  ExtValue o = call(classParam, "new");
  // Three rotations applied to the identity must equal an orientation built directly from the same
  // three angles.
  member(o, "rotate3", {ExtValue(0.1), ExtValue(0.2), ExtValue(0.3)});
  expectNear(orientIn(o), Orient(Pt3D(0.1, 0.2, 0.3)));
  member(o, "reset");
  EXPECT_EQ(orientIn(o), Orient::identity);
}

TEST_F(OrientTest, TransformsUndoEachOther) {
  ExtValue o = orient(Pt3D(0.4, -1.1, 2.5));
  ExtValue p = xyz(1, -2, 3), c = xyz(10, 20, -30);
  ExtValue world = member(o, "localToWorld", {p, c});
  // The point is rotated first and the centre added afterwards; worldToLocal with the same centre
  // then has to return (1,-2,3).
  expectNear(pointIn(world), orientIn(o).transform(Pt3D(1, -2, 3)) + Pt3D(10, 20, -30));
  expectNear(pointIn(member(o, "worldToLocal", {world, c})), Pt3D(1, -2, 3));

  // Works on a clone so that o stays as the reference: rotating the clone by o and then back by o
  // must end where it began.
  ExtValue copy = member(o, "clone");
  member(copy, "rotate", {o});
  member(copy, "revRotate", {o});
  expectNear(orientIn(copy), orientIn(o));

  LogCapture log;
  EXPECT_TRUE(member(o, "localToWorld", {p, ExtValue(1)}).isNull());
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "XYZ object expected"));
}

TEST_F(OrientTest, Interpolation) {
  ExtValue o1 = orient(Pt3D(0, 0, 0)), o2 = orient(Pt3D(0, 0.7, 0));
  ExtValue o3 = call(classParam, "new");
  // The last argument is the weight of the first orientation: 0 gives o2 and 1 gives o1. At 0.5
  // between the angles 0 and 0.7 the result is 0.35.
  member(o3, "between2", {o1, o2, ExtValue(0)});
  expectNear(orientIn(o3), orientIn(o2));
  member(o3, "between2", {o1, o2, ExtValue(1)});
  expectNear(orientIn(o3), orientIn(o1));
  member(o2, "between2", {o1, o2, ExtValue(0.5)});  // the result may be an argument
  expectNear(orientIn(o2), Orient(Pt3D(0, 0.35, 0)));

  ExtValue o = call(classParam, "new");
  // With weight 0 the x axis turns fully to the given vector, scaled to unit length: (0,3,0)
  // becomes (0,1,0). With weight 1 the vector has no influence, so (5,5,5) below leaves the axis
  // as it is.
  member(o, "betweenOV", {o, xyz(0, 3, 0), ExtValue(0)});
  expectNear(orientIn(o).x, Pt3D(0, 1, 0));
  EXPECT_TRUE(member(o, "betweenOV", {o, xyz(5, 5, 5), ExtValue(1)}).isNull());
  expectNear(orientIn(o).x, Pt3D(0, 1, 0));

  ExtValue look = call(classParam, "new");
  member(look, "lookAt", {xyz(0, 0, 5), xyz(1, 0, 0)});
  Orient expected;
  expected.lookAtDir(Pt3D(0, 0, 5), Pt3D(1, 0, 0));
  EXPECT_EQ(orientIn(look), expected);
  LogCapture log;
  // A null in place of the second vector must leave the orientation untouched, not half changed,
  // and log a warning.
  member(look, "lookAt", {xyz(1, 0, 0), ExtValue()});
  EXPECT_EQ(orientIn(look), expected);
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "XYZ object expected"));
}

// o.x is a view: writes reach the orientation, and the view keeps a counted
// Orient alive after every other reference is gone.
TEST_F(OrientTest, AxisViews) {
  ExtValue o = call(classParam, "new");
  ExtValue axis = member(o, "y");
  EXPECT_EQ(axis.getString(), "(0.0,1.0,0.0)");
  Param temp;
  // Writes through the view and then reads "yx" from the orientation itself, which proves that the
  // view does not hold a copy.
  axis.asObject().getParamInterface(temp)->setDoubleById("x", 5);
  EXPECT_EQ(member(o, "yx"), ExtValue(5.0));

  Orient_Ext* target = Orient_Ext::fromObject(o);
  // One reference is held by o and one by the view. Clearing o leaves the view's, so target can
  // still be read below.
  EXPECT_EQ(target->getRefCount(), 2);
  o.setNull();
  EXPECT_EQ(target->getRefCount(), 1);
  axis.asObject().getParamInterface(temp)->setDoubleById("z", 7);
  EXPECT_EQ(target->orientation.y, Pt3D(5, 1, 7));
  // Drops the last reference, after which target must not be used.
  axis.setNull();

  // An Orient that native code owns is not counted by its views.
  Orient_Ext owned;
  // The flags omit FlagRefCounted because owned is a local variable. Its count stays 0, so no view
  // can try to free it, and owned has to outlive the view.
  ExtValue view(member(ExtValue(ExtObject(ExtObject::FlagBoundObject, &owned, &classParam)), "z"));
  EXPECT_EQ(owned.getRefCount(), 0);
  member(view, "scale", {ExtValue(3)});
  EXPECT_EQ(owned.orientation.z, Pt3D(0, 0, 3));

  Orient native = Orient::identity;
  // Wraps the address of a native variable, so the rotation called by the script lands in native
  // itself. The variable must outlive the wrapper.
  ExtValue wrapped(Orient_Ext::wrapOrient(&native));
  member(wrapped, "rotate3", {ExtValue(0), ExtValue(0), ExtValue(1)});
  EXPECT_EQ(native, Orient(Pt3D(0, 0, 1)));
}

TEST_F(OrientTest, Scripts) {
  CompiledScript script({&Pt3D_Ext::getStaticParam(), &Orient_Ext::getStaticParam()});
  struct Case {
    const char* src;
    const char* printed;
  };
  // Each printed text is the script's result as a string, so a true comparison appears as "1". The
  // third case takes an axis from an orientation nothing else refers to, which works because the
  // view keeps it alive. The fourth allows a distance of 1e-12 for rounding.
  const Case cases[] = {
      {"return Orient.new().toVector;", "[1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0]"},
      {"var o = Orient.new(); o.x.y = 5; return o.xy;", "5.0"},
      {"var a = Orient.new().x; a.x = 5; return a;", "(5.0,0.0,0.0)"},
      {"var o = Orient.new(); o.rotate3(0.3, 0.2, 0.1); var p = (1, 2, 3), c = (4, 5, 6);"
       " var q = o.worldToLocal(o.localToWorld(p, c), c); q.sub(p); return q.length < 1e-12;",
       "1"},
      {"var o = Orient.new(); var r = o.reset(); return r;", "null"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a failure shows the messages of that script alone.
    LogCapture log;
    EXPECT_EQ(script.run(c.src).getString(), c.printed) << c.src << "\n" << log.text();
  }
}

}  // namespace
