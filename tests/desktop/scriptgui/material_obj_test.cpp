// tests/desktop/scriptgui/material_obj_test.cpp - tests of MaterialObj, the script class Material: colours, textures, shaders and counts.
#include "desktop/scriptgui/material_obj.h"

#include "foundation/param/param.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Drives a material through its script properties and compares the outcome with the CMaterial
// behind the handle. Objects come from the class table's "new"; member() reads, set() writes
// through the parameter interface, and materialOf() reaches the native object. That pointer is
// bare and adds no reference, so the counts checked at the end are those of the script values
// alone.
class MaterialObjTest : public ScriptValuesTest {
 protected:
  static CMaterial* materialOf(const ExtValue& value) { return MaterialObj::fromValue(value, false)->get(); }
  static int set(const ExtValue& object, const char* id, const ExtValue& value) {
    Param temp;
    return object.asObject().getParamInterface(temp)->setExtValueById(id, value);
  }

  Param& classParam = MaterialObj::getStaticParam();
};

TEST_F(MaterialObjTest, TableOrderAndFlags) {
  struct Row { const char* id; int flags; };
  const Row rows[] = {{"new", 0},           {"clone", 0},     {"color", 0x100},   {"lighting", 0x100},
                      {"alphatest", 0x100}, {"shine", 0x100}, {"texture", 0x100}, {"shader", 0x100}};
  ASSERT_EQ(classParam.getPropCount(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); i++) {
    EXPECT_STREQ(classParam.getId(i), rows[i].id) << i;
    EXPECT_EQ(classParam.getFlags(i), rows[i].flags) << rows[i].id;
  }
}

TEST_F(MaterialObjTest, ColourSplitsIntoBytes) {
  ExtValue m = call(classParam, "new");
  // -1 is 0xFFFFFFFF as a signed int: all four colour bytes are 255 in a new material.
  EXPECT_EQ(member(m, "color"), ExtValue(-1));
  set(m, "color", ExtValue(0x40FF0000));
  const uint8_t* c = materialOf(m)->color;
  // The number reads as alpha, red, green, blue from the top byte down, while the array holds red
  // first and alpha last: 0x40FF0000 gives 255, 0, 0 and 0x40 = 64.
  EXPECT_EQ(c[0], 255);
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(c[2], 0);
  EXPECT_EQ(c[3], 64);
  EXPECT_EQ(member(m, "color"), ExtValue(0x40FF0000));
}

TEST_F(MaterialObjTest, NullTextureEmptiesEverySlot) {
  ExtValue m = call(classParam, "new");
  // The slots are filled natively, one by one, so that a null write that cleared just the first
  // slot would be caught.
  for (int slot = 0; slot < CMaterial::kTextureSlots; slot++) materialOf(m)->setTexture(slot, "slot_texture");
  EXPECT_EQ(member(m, "texture"), ExtValue("slot_texture"));
  set(m, "texture", ExtValue());
  for (int slot = 0; slot < CMaterial::kTextureSlots; slot++) EXPECT_EQ(materialOf(m)->textures[slot].get(), nullptr);
  EXPECT_TRUE(member(m, "texture").isNull());
}

TEST_F(MaterialObjTest, UnknownShaderClearsAndReadsNull) {
  ExtValue m = call(classParam, "new");
  LogCapture log;
  set(m, "shader", ExtValue("no_such_shader"));
  EXPECT_EQ(materialOf(m)->program.get(), nullptr);
  EXPECT_TRUE(member(m, "shader").isNull());
}

TEST_F(MaterialObjTest, HandlesCountTheMaterial) {
  ExtValue m = call(classParam, "new");
  CMaterial* material = materialOf(m);
  EXPECT_EQ(material->getRefCount(), 1);
  {
    ExtValue second(MaterialObj::makeValue(material));
    EXPECT_EQ(material->getRefCount(), 2);
  }
  EXPECT_EQ(material->getRefCount(), 1);
  set(m, "shine", ExtValue(7));
  ExtValue copy = member(m, "clone");
  EXPECT_NE(materialOf(copy), material);
  // The copy starts with a count of its own, and the value of "shine" set before cloning goes
  // along.
  EXPECT_EQ(materialOf(copy)->getRefCount(), 1);
  EXPECT_EQ(member(copy, "shine"), ExtValue(7));
  LogCapture log;
  // Called on the class there is no material to copy, so the result is null.
  EXPECT_TRUE(call(classParam, "clone").isNull());
}

}  // namespace
