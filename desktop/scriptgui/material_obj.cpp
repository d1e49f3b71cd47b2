// desktop/scriptgui/material_obj.cpp - MaterialObj, the script class Material: colour, lighting, textures and shader.
#include "desktop/scriptgui/material_obj.h"

#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_program.h"
#include "desktop/render/texture/c_texture.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include <string>

namespace {

// The cast goes back through DestrBase first, because a void pointer must become the type it was
// made from before it can be cast down to the derived class.
CMaterial* self(void* object) { return static_cast<MaterialObj*>(static_cast<DestrBase*>(object))->get(); }

// Takes over the creator's reference. makeValue has to run before decref: the count goes from one
// to two and back to one, whereas the other order would free the material before the handle held
// it.
void give(CMaterial* created, ExtValue* result) {
  result->setObject(MaterialObj::makeValue(created));
  created->decref();  // the creator's reference; the handle holds the material now
}

void p_new(ExtValue*, ExtValue* result) { give(new CMaterial, result); }

void p_clone(void* object, ExtValue*, ExtValue* result) { give(CMaterial::clone(*self(object)), result); }

// The bytes lie in memory as red, green, blue, alpha, while the script number has alpha on top:
// {255, 128, 0, 255} gives 0xFFFF8000, which a script reads as -32768. Each shifted byte is
// widened to unsigned first so that a high alpha cannot overflow a signed int.
void get_color(void* object, ExtValue* result) {
  const uint8_t* c = self(object)->color;
  uint32_t argb = uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  result->setInt(int32_t(argb));
}

// The reverse of get_color. A number without the top byte sets alpha to zero: 0xFF8000 stores
// {255, 128, 0, 0}.
int set_color(void* object, const ExtValue* value) {
  uint32_t argb = uint32_t(value->getInt());
  uint8_t* c = self(object)->color;
  c[0] = uint8_t(argb >> 16);
  c[1] = uint8_t(argb >> 8);
  c[2] = uint8_t(argb);
  c[3] = uint8_t(argb >> 24);
  return PSET_CHANGED;
}

void get_lighting(void* object, ExtValue* result) { result->setInt(self(object)->lighting ? 1 : 0); }

int set_lighting(void* object, const ExtValue* value) {
  self(object)->lighting = value->getInt() != 0;
  return PSET_CHANGED;
}

void get_alphatest(void* object, ExtValue* result) { result->setDouble(self(object)->alphaThreshold); }

// Stored as a float, so a script that writes 0.1 reads back about 0.1000000015.
int set_alphatest(void* object, const ExtValue* value) {
  self(object)->alphaThreshold = float(value->getDouble());
  return PSET_CHANGED;
}

void get_shine(void* object, ExtValue* result) { result->setInt(self(object)->shininess); }

int set_shine(void* object, const ExtValue* value) {
  self(object)->shininess = value->getInt();
  return PSET_CHANGED;
}

// Scripts see texture slot 0 alone. When that slot is empty, the result keeps whatever the caller
// put there.
void get_texture(void* object, ExtValue* result) {
  if (const CTexture* texture = self(object)->textures[0].get()) result->setString(texture->name.c_str());
}

int set_texture(void* object, const ExtValue* value) {
  CMaterial* material = self(object);
  // The type is tested before asObject, so that call is made on objects only. Other values are
  // used as a texture name through their string form.
  if (value->isNull() || (value->getType() == TypeObject && value->asObject().isEmpty()))
    material->clearTextures();
  else
    material->setTexture(0, value->getString().c_str(), 0);
  return PSET_CHANGED;
}

// The shader is known only by its program, so it reads null.
void get_shader(void*, ExtValue* result) { result->setNull(); }

// The cast yields null when the lookup gives null or a program that is not a GLCProgram, and that
// null is what setProgram then receives.
int set_shader(void* object, const ExtValue* value) {
  std::string name = value->getString().c_str();
  self(object)->setProgram(dynamic_cast<GLCProgram*>(GLNamedShaders::instance().program(name)));
  return PSET_CHANGED;
}

// The 8 in the first row counts the member rows between it and the null row, so adding a member
// means raising it too.
constexpr ParamEntry materialTable[] = {
    {"Material", 1, 8, "Material", "Material object", 0, nullptr, nullptr, nullptr},
    {"new", 0, 0, "create new empty object", "poMaterial()", 0, p_new, nullptr, nullptr},
    {"clone", 0, 0, "create a copy", "poMaterial()", 0, p_clone, nullptr, nullptr},
    {"color", 0, PARAM_INSTANCEMEMBER, "color", "s", 0, get_color, set_color, nullptr},
    {"lighting", 0, PARAM_INSTANCEMEMBER, "is affected by light", "d 0 1", 0, get_lighting, set_lighting, nullptr},
    {"alphatest", 0, PARAM_INSTANCEMEMBER, "don't draw pixels below alpha threshold", "f 0 1", 0, get_alphatest,
     set_alphatest, nullptr},
    {"shine", 0, PARAM_INSTANCEMEMBER, "shine", "d", 0, get_shine, set_shine, nullptr},
    {"texture", 0, PARAM_INSTANCEMEMBER, "texture name", "s", 0, get_texture, set_texture, nullptr},
    {"shader", 0, PARAM_INSTANCEMEMBER, "shader name", "s", 0, get_shader, set_shader, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(materialTable));

}  // namespace

Param& MaterialObj::getStaticParam() {
  static Param param(materialTable);
  return param;
}

// The caller keeps its own reference, since the handle takes another one.
ExtObject MaterialObj::makeValue(CMaterial* material) {
  return ExtObject::refCounted(new MaterialObj(material), &getStaticParam());
}

// The name looked up must stay equal to the class name in the table's first row.
MaterialObj* MaterialObj::fromValue(const ExtValue& value, bool warn) {
  return static_cast<MaterialObj*>(static_cast<DestrBase*>(value.getObjectTarget("Material", warn)));
}
