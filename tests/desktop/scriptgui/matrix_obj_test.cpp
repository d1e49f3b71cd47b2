// tests/desktop/scriptgui/matrix_obj_test.cpp - tests of MatrixObj, the script class Matrix: constructors and products as values.
#include "desktop/scriptgui/matrix_obj.h"

#include "foundation/param/param.h"
#include "script/classes/xyz_object.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Calls the matrix constructors and operations as a script does and reads the resulting Matrix4
// behind each value. Constructors go through the class table with call(), operations through an
// object with member(), and both give a new value. matrixOf() returns a reference into the script
// object, so a test that needs the numbers after that object changes or dies must copy them.
class MatrixObjTest : public ScriptValuesTest {
 protected:
  static const Matrix4& matrixOf(const ExtValue& value) { return MatrixObj::fromValue(value, false)->matrix; }
  static ExtValue xyz(double x, double y, double z) { return ExtValue(Pt3D_Ext::newObject(Pt3D(x, y, z))); }
  static void expectEqual(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(a.m[i], b.m[i]) << i;
  }

  Param& classParam = MatrixObj::getStaticParam();
};

TEST_F(MatrixObjTest, TableOrderAndFlags) {
  struct Row { const char* id; int flags; };
  const Row rows[] = {{"new", 0},        {"newRotation", 0},   {"newTranslation", 0},
                      {"newScale", 0},   {"add", 0x100},       {"mul", 0x100},
                      {"translate", 0x100}, {"rotate", 0x100}, {"scale", 0x100}};
  ASSERT_EQ(classParam.getPropCount(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); i++) {
    EXPECT_STREQ(classParam.getId(i), rows[i].id) << i;
    EXPECT_EQ(classParam.getFlags(i), rows[i].flags) << rows[i].id;
  }
}

TEST_F(MatrixObjTest, OperandsStayUnchanged) {
  ExtValue a = call(classParam, "newTranslation", {xyz(1, 2, 3)});
  // A copy, not a reference: a reference would compare the matrix with itself and hide a change
  // made in place.
  Matrix4 before = matrixOf(a);
  ExtValue moved = member(a, "translate", {xyz(10, 0, 0)});
  expectEqual(matrixOf(a), before);
  // The translations add up: 1 + 10 = 11.
  EXPECT_FLOAT_EQ(matrixOf(moved).getTranslation().x, 11.0f);

  ExtValue identity = call(classParam, "new");
  expectEqual(matrixOf(member(identity, "mul", {a})), matrixOf(a));
  expectEqual(matrixOf(identity), Matrix4());
}

TEST_F(MatrixObjTest, ScalesByOneNumberOrAnXYZ) {
  // Copied out, since the value returned by call() is a temporary that ends with this statement.
  // Elements 0, 5 and 10 are the diagonal, thus the x, y and z scales.
  Matrix4 two = matrixOf(call(classParam, "newScale", {ExtValue(2)}));
  EXPECT_FLOAT_EQ(two.m[0], 2.0f);
  EXPECT_FLOAT_EQ(two.m[5], 2.0f);
  EXPECT_FLOAT_EQ(two.m[10], 2.0f);
  Matrix4 three = matrixOf(member(call(classParam, "new"), "scale", {xyz(1, 2, 3)}));
  EXPECT_FLOAT_EQ(three.m[10], 3.0f);
}

TEST_F(MatrixObjTest, RotateTakesAnyAxisLength) {
  ExtValue identity = call(classParam, "new");
  // The axis is 5 long and the angle a quarter turn about z, which takes x to y. An axis used
  // without normalising would also stretch the vector.
  Vec3f x = matrixOf(member(identity, "rotate", {xyz(0, 0, 5), ExtValue(1.5707963267948966)}))
                .transformVector({1, 0, 0});
  EXPECT_NEAR(x.x, 0.0f, 1e-6f);
  EXPECT_NEAR(x.y, 1.0f, 1e-6f);
  // An axis of length zero has no direction: the matrix comes back unturned instead of filled with
  // NaN.
  expectEqual(matrixOf(member(identity, "rotate", {xyz(0, 0, 0), ExtValue(1.0)})), Matrix4());
}

TEST_F(MatrixObjTest, WrongArgumentsGiveNullWithWarning) {
  ExtValue identity = call(classParam, "new");
  for (const char* id : {"add", "mul", "translate"}) {
    // A fresh capture for each member, so that one member's warning can't stand in for another's.
    LogCapture log;
    EXPECT_TRUE(member(identity, id, {ExtValue("text")}).isNull()) << id;
    EXPECT_NE(log.text().find("object expected"), std::string::npos) << id;
  }
}

}  // namespace
