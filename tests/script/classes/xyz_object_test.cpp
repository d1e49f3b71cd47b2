// tests/script/classes/xyz_object_test.cpp - tests of Pt3D_Ext, the script class XYZ: a 3D vector.
#include "script/classes/xyz_object.h"

#include "foundation/param/param.h"
#include "foundation/value/script_handle.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/classes/orient_object.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include "tests/script/compiled_script.h"
#include "tests/foundation/param/param_call.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <cmath>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {

// Builds XYZ values directly from native points and reads them back, so a test can check a script
// method's effect without going through another script method.
class XYZTest : public ScriptValuesTest {
 protected:
  ExtValue xyz(double x, double y, double z) { return ExtValue(Pt3D_Ext::newObject(Pt3D(x, y, z))); }
  // The result of fromObject is used without a null check, so the value must hold an XYZ. The
  // point is returned as a copy and does not follow later changes to the object.
  Pt3D pointIn(const ExtValue& value) { return Pt3D_Ext::fromObject(value, false)->point; }

  Param& classParam = Pt3D_Ext::getStaticParam();
};

// The count of 18 covers the whole class table, so adding or removing an entry means changing it
// here. The text form writes whole numbers with one decimal and very large ones with an exponent.
TEST_F(XYZTest, TableShapeAndText) {
  EXPECT_STREQ(classParam.getName(), "XYZ");
  EXPECT_EQ(classParam.getPropCount(), 18);
  EXPECT_STREQ(classParam.getDescription(), "3D vector");
  ExtValue v = call(classParam, "new", {ExtValue(1), ExtValue(2), ExtValue(3)});
  EXPECT_EQ(v.getString(), "(1.0,2.0,3.0)");
  EXPECT_EQ(v.asObject().getFlags(), ExtObject::FlagRefCounted | ExtObject::FlagBoundObject);
  EXPECT_EQ(member(xyz(0.5, -2, 1e300), "toString").getString(), "(0.5,-2.0,1e+300)");
}

// Reading from a vector is lenient about its length and contents: missing and null elements become
// 0, a numeric text is converted, and elements after the third are ignored. Only an argument that
// is no vector gives null and a warning.
TEST_F(XYZTest, VectorFormRoundTrips) {
  ExtValue v = xyz(1, 2, 3);
  ExtValue list = member(v, "toVector");
  VectorObject* vector = vectorIn(list);
  ASSERT_NE(vector, nullptr);
  ASSERT_EQ(vector->size(), 3);
  EXPECT_EQ(*vector->element(2), ExtValue(3.0));
  EXPECT_EQ(pointIn(call(classParam, "newFromVector", {list})), Pt3D(1, 2, 3));
  EXPECT_EQ(pointIn(call(classParam, "newFromVector", {vectorOf({ExtValue(5)})})), Pt3D(5, 0, 0));
  EXPECT_EQ(pointIn(call(classParam, "newFromVector", {vectorOf({ExtValue(), ExtValue("7"), ExtValue(8), ExtValue(9)})})),
            Pt3D(0, 7, 8));

  LogCapture log;
  EXPECT_TRUE(call(classParam, "newFromVector", {ExtValue(5)}).isNull());
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Vector object expected"));

  // Serialized text names the class and reads back through newFromVector.
  SString text = ValueSerializer::serialize(v, ValueSerializer::Serialization);
  ExtValue back;
  ASSERT_NE(ValueDeserializer::deserialize(text.c_str(), back), nullptr) << text.c_str();
  EXPECT_EQ(pointIn(back), Pt3D(1, 2, 3));
}

// An index outside 0 to 2 gives null silently, which is why the log must stay empty after the
// calls with 3 and -1.
TEST_F(XYZTest, GetByIndex) {
  ExtValue v = xyz(4, 5, 6);
  LogCapture log;
  EXPECT_EQ(member(v, "get", {ExtValue(0)}), ExtValue(4.0));
  EXPECT_EQ(member(v, "get", {ExtValue(1)}), ExtValue(5.0));
  EXPECT_EQ(member(v, "get", {ExtValue(2)}), ExtValue(6.0));
  EXPECT_TRUE(member(v, "get", {ExtValue(3)}).isNull());
  EXPECT_TRUE(member(v, "get", {ExtValue(-1)}).isNull());
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

// The calls build on one another: (1,2,3) plus (1,1,1) is (2,3,4), less (2,0,0) is (0,3,4) with
// length 5, and doubled is (0,6,8). Changing one step shifts the values expected after it.
TEST_F(XYZTest, InPlaceArithmetic) {
  ExtValue v = xyz(1, 2, 3);
  ExtValue copy = member(v, "clone");
  EXPECT_TRUE(member(v, "add", {xyz(1, 1, 1)}).isNull());
  EXPECT_EQ(pointIn(v), Pt3D(2, 3, 4));
  member(v, "sub", {xyz(2, 0, 0)});
  EXPECT_EQ(pointIn(v), Pt3D(0, 3, 4));
  EXPECT_EQ(member(v, "length"), ExtValue(5.0));
  member(v, "scale", {ExtValue(2)});
  EXPECT_EQ(pointIn(v), Pt3D(0, 6, 8));
  member(v, "set3", {ExtValue(7), ExtValue(8), ExtValue(9)});
  EXPECT_EQ(pointIn(v), Pt3D(7, 8, 9));
  // Set copies the coordinates and does not link the objects, so doubling copy afterwards leaves v
  // at (1,2,3).
  member(v, "set", {copy});
  EXPECT_EQ(pointIn(v), Pt3D(1, 2, 3));
  member(copy, "add", {copy});  // an argument that is the object itself
  EXPECT_EQ(pointIn(copy), Pt3D(2, 4, 6));
  EXPECT_EQ(pointIn(v), Pt3D(1, 2, 3));  // clone made a separate object

  LogCapture log;
  // Arguments of the wrong class must leave the vector as it was; the single check after these
  // calls covers all four of them.
  for (const char* id : {"add", "sub", "set"}) member(v, id, {ExtValue(5)});
  member(v, "rotate", {v});
  EXPECT_EQ(pointIn(v), Pt3D(1, 2, 3));
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "XYZ object expected")) << log.text();
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Orient object expected, XYZ found")) << log.text();
}

// A quarter turn of pi/2 radians about z carries (1,0,0) to (0,1,0), and revRotate brings it back.
// The tolerance is needed because pi/2 is not exact in a double, so the cosine is not exactly 0.
TEST_F(XYZTest, RotateFollowsOrient) {
  ExtValue quarter(Orient_Ext::newObject(Orient(Pt3D(0, 0, M_PI / 2))));
  ExtValue v = xyz(1, 0, 0);
  member(v, "rotate", {quarter});
  EXPECT_NEAR(pointIn(v).x, 0, 1e-12);
  EXPECT_NEAR(pointIn(v).y, 1, 1e-12);
  member(v, "revRotate", {quarter});
  EXPECT_NEAR(pointIn(v).x, 1, 1e-12);
  EXPECT_NEAR(pointIn(v).y, 0, 1e-12);
}

// A zero vector has no direction, so normalize sets it to the x axis, (1,0,0), and logs exactly
// one warning. The call itself returns null, as it does for other vectors.
TEST_F(XYZTest, ZeroVectorNormalizesWithWarning) {
  ExtValue v = xyz(0, 0, 0);
  LogCapture log;
  EXPECT_TRUE(member(v, "normalize").isNull());
  EXPECT_EQ(pointIn(v), Pt3D(1, 0, 0));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("Pt3D", "normalize()", LOG_WARN, "vector[0,0,0] too small"));
}

// The view works on the address of native, which must therefore outlive it; being declared first,
// native is destroyed last. Setting y to 20 reports a change once and 0 when repeated, then
// scaling by 2 turns (1,20,3) into (2,40,6).
TEST_F(XYZTest, ViewWritesThroughToNativeStorage) {
  Pt3D native(1, 2, 3);
  ExtValue view;
  Pt3D_Ext::wrapPointValue(view, &native);
  EXPECT_EQ(view.getString(), "(1.0,2.0,3.0)");
  Param temp;
  ParamInterface* access = view.asObject().getParamInterface(temp);
  EXPECT_EQ(access->setDoubleById("y", 20), PSET_CHANGED);
  EXPECT_EQ(access->setDoubleById("y", 20), 0);
  member(view, "scale", {ExtValue(2)});
  EXPECT_EQ(native, Pt3D(2, 40, 6));
}

TEST_F(XYZTest, Scripts) {
  CompiledScript script({&Pt3D_Ext::getStaticParam(), &Orient_Ext::getStaticParam()});
  struct Case {
    const char* src;
    const char* printed;
  };
  // Assigning a variable shares the object while clone separates it: after v.y=9, w shows the 9
  // and c keeps the 2. Normalizing (3,4,0) divides by its length 5 and returns null, so the result
  // has to be read from v.
  const Case cases[] = {
      {"return XYZ.new(1,2,3);", "(1.0,2.0,3.0)"},
      {"return (1,2,3);", "(1.0,2.0,3.0)"},
      {"var v=(3,4,0); var r=v.normalize(); return [r, v];", "[null,(0.6,0.8,0.0)]"},
      {"var v=(1,2,3); var w=v; var c=v.clone(); v.y=9; return [w, c];", "[(1.0,9.0,3.0),(1.0,2.0,3.0)]"},
      {"var v=(4,5,6); return v[1];", "5.0"},
      {"return (1,2,3).toVector;", "[1.0,2.0,3.0]"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(script.run(c.src).getString(), c.printed) << c.src << "\n" << log.text();
  }
  LogCapture log;
  EXPECT_EQ(script.run("var v=(0,0,0); v.normalize(); return v;").getString(), "(1.0,0.0,0.0)");
  EXPECT_TRUE(log.has("Pt3D", "normalize()", LOG_WARN, "vector[0,0,0] too small")) << log.text();
}

// One machine site reading x and y and setting z and y of the object in m3,
// given in turn an own point, views onto native storage with and without a
// living owner, a view whose owner is gone and read-only points: every run,
// cached, reads, stores and logs what a fresh site does.
TEST_F(XYZTest, CoordinateSitesFollowEachKindOfPoint) {
  static constexpr ParamEntry ownerTable[] = {
      {"Owner", 1, 0, "Owner", nullptr, 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  // The anchors need a class for the owner they stand for, and a table with one entry and its null
  // terminator is enough.
  Param ownerClass(ownerTable);
  // The steps capture these by reference and run later, so they must be declared before the steps
  // and outlive them.
  Pt3D native(0, 0, 0), owned(0, 0, 0);
  ScriptAnchor liveOwner, goneOwner;
  struct Step {
    const char* note;
    // Called anew for every run, because the code writes z and y and each run has to start from
    // (1,2,3) again.
    std::function<ExtObject()> object;  // given (1, 2, 3) where it points
    ExtValue z;
    const char* logged = "";  // none: the reads give 1 and 2
  };
  auto own = [] { return Pt3D_Ext::newObject(Pt3D(1, 2, 3)); };
  auto readOnly = [&own] {
    ExtObject point = own();
    point.setReadOnly(true);
    return point;
  };
  // The order matters: own points return after each kind of view, so the cached code must cope
  // with going back as well as with meeting something new. The z values vary between double, int
  // and text to vary what is stored.
  const Step steps[] = {
      {"own point", own, ExtValue(4.5)},
      {"cached, an int", own, ExtValue(5)},
      {"view onto native storage", [&] { return Pt3D_Ext::wrapPoint(&(native = Pt3D(1, 2, 3))); }, ExtValue(6.5)},
      {"view of a living owner",
       [&] { return Pt3D_Ext::wrapPointOf(&(owned = Pt3D(1, 2, 3)), liveOwner.get(&owned, ownerClass)); },
       ExtValue(7)},
      {"own point again", own, ExtValue(8.5)},
      {"view of an owner gone",
       [&] {
         ExtObject view = Pt3D_Ext::wrapPointOf(&(owned = Pt3D(1, 2, 3)), goneOwner.get(&owned, ownerClass));
         // The owner goes after the view is made but before the code runs, so the code meets a
         // view that has already expired.
         goneOwner.expire();
         return view;
       },
       ExtValue(9), "The object this XYZ belongs to was deleted"},
      {"read-only point", readOnly, ExtValue(10.5), "Attempt to set a field in a read-only object 'XYZ.z'"},
      {"a text", own, ExtValue(SString("11"))},
      {"own point, last", own, ExtValue(12.5)},
  };
  AsmCompiler compiler;
  VMachine vm;
  // The last read goes into a stack cell holding the point, as compiled scripts read.
  const char* text = "move [m3].x,m1\nmove [m3].y,m[--m0]\npop m2\nmove m4,[m3].z\nmove 7,[m3].y\n"
                     "move m3,m[--m0]\nmove s0,m6\nmove [m6].y,s0\npop m5\nreturn";
  // This code is kept through all steps, so whatever its sites remember from one kind of point is
  // still there when the next kind arrives.
  VMCode cached(nullptr, SString(text));
  cached.compiler = &compiler;
  for (const Step& s : steps) {
    // Both settings must give the same results; 100000 is far more than the ten instructions need,
    // so the limit is not reached.
    for (int limit : {0, 100000}) {
      std::string note = std::string(s.note) + (limit ? " limited" : "");
      // What a run leaves: its messages, the values read and where the point points.
      auto describe = [&](VMCode& c) {
        // Holding the object here keeps it alive after the run, when its coordinates are read.
        ExtValue value(s.object());
        *vm.stackCell(3) = value;
        *vm.stackCell(4) = s.z;
        vm.limits.stepLimit = limit;
        LogCapture log;
        EXPECT_TRUE(vm.execute(&c)) << note;
        // Restores the default limits, so that one run's step limit does not carry over into the
        // next.
        vm.limits = VMachine::VMLimits();
        Pt3D_Ext* point = Pt3D_Ext::fromObject(value, false);
        // An expired view's point is not read; (-1,-1,-1) is reported in its place, for fresh and
        // cached code alike.
        Pt3D p = point && !point->isExpired() ? point->point : Pt3D(-1, -1, -1);
        *vm.stackCell(3) = ExtValue();
        return log.text() + " " + vm.stackCell(1)->getString().c_str() + " " + vm.stackCell(2)->getString().c_str() +
               " " + vm.stackCell(5)->getString().c_str() + " (" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
      };
      VMCode fresh(nullptr, SString(text));
      fresh.compiler = &compiler;
      // Newly built code has no earlier runs behind it, so its output serves as the reference for
      // the cached code.
      std::string expected = describe(fresh);
      std::string seen = describe(cached);
      EXPECT_EQ(seen, expected) << note;
      EXPECT_NE(seen.find(s.logged), std::string::npos) << note << ": " << seen;
      if (!*s.logged) {
        // These are x and y as first read, then y read again after 7 was stored, then the start of
        // the point with x unchanged. The new z differs by step and is covered by the comparison
        // with the fresh run.
        EXPECT_NE(seen.find(" 1.0 2.0 7.0 (1.0"), std::string::npos) << note << ": " << seen;
      }
    }
  }
  // Only the native view step touches this point, resetting it to (1,2,3) and then storing z 6.5
  // and y 7. A later step writing through a remembered address would have changed it.
  EXPECT_EQ(native, Pt3D(1, 7, 6.5));
}

}  // namespace
