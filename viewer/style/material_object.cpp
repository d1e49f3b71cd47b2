// viewer/style/material_object.cpp - MaterialObject, the script class Material over one scene-graph simple state.
#include "viewer/style/material_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "viewer/style/ssg_tex_loader.h"
#include "viewer/style/texture_color.h"
#include <algorithm>
#include <plib/ssg.h>

// Lets scripts read and change the surface properties of one simple state through the table of
// class Material. The table's small static functions turn the untyped target back into a
// MaterialObject and either act on its state directly or call a method for colours and textures.
// Setters report PSET_CHANGED when there is a state to write to and 0 otherwise. The texture
// loader and textures mode are static, shared by every object, and are read at the moment a
// texture is assigned.
SSGTexLoader* MaterialObject::currentTextureLoader = nullptr;
int MaterialObject::texturesMode = 1;

namespace {

// Targets are stored as DestrBase pointers, so the way back from void* must name that type first;
// a change here has to match getStaticParam and fromObject.
MaterialObject* self(void* o) { return static_cast<MaterialObject*>(static_cast<DestrBase*>(o)); }
ssgSimpleState* stateOf(void* o) { return self(o)->getState(); }
// Tells whether there was a state to write to; the old and new values are not compared, so writing
// the same value again also counts as a change.
int changedWithState(void* o) { return stateOf(o) ? PSET_CHANGED : 0; }

// The colour kind is a template argument because a table row holds a plain function pointer with
// no room for extra data.
template <unsigned WHICH>
void get_color(void* o, ExtValue* r) {
  r->setInt(self(o)->getColor(WHICH));
}
template <unsigned WHICH>
int set_color(void* o, const ExtValue* v) {
  return self(o)->setColor(WHICH, v->getInt());
}

void get_shininess(void* o, ExtValue* r) { r->setDouble(stateOf(o) ? stateOf(o)->getShininess() : 0.0); }
int set_shininess(void* o, const ExtValue* v) {
  if (stateOf(o)) stateOf(o)->setShininess(static_cast<float>(v->getDouble()));
  return changedWithState(o);
}
void get_colormat(void* o, ExtValue* r) {
  r->setInt(stateOf(o) ? static_cast<int32_t>(stateOf(o)->getColourMaterial()) : 0);
}
int set_colormat(void* o, const ExtValue* v) {
  if (stateOf(o)) stateOf(o)->setColourMaterial(static_cast<GLenum>(v->getInt()));
  return changedWithState(o);
}
void get_translucent(void* o, ExtValue* r) { r->setInt(stateOf(o) ? stateOf(o)->isTranslucent() : 0); }
int set_translucent(void* o, const ExtValue* v) {
  if (ssgSimpleState* s = stateOf(o)) {
    if (v->getInt())
      s->setTranslucent();
    else
      s->setOpaque();
  }
  return changedWithState(o);
}
void get_texture(void* o, ExtValue* r) { r->setString(self(o)->getTexture()); }
int set_texture(void* o, const ExtValue* v) { return self(o)->setTexture(v->getString()); }
// Each read makes a new MaterialObject over the same state. Edits through either one show in both,
// until `new` gives one of them a state of its own.
void get_object(void* o, ExtValue* r) { r->setObject(MaterialObject::makeObject(stateOf(o))); }

void p_new(void* o, ExtValue*, ExtValue* r) {
  self(o)->newState();
  r->setNull();
}
template <GLenum MODEL>
void p_shade(void* o, ExtValue*, ExtValue* r) {
  if (stateOf(o)) stateOf(o)->setShadeModel(MODEL);
  r->setNull();
}
template <bool ON>
void p_enable(void* o, ExtValue* args, ExtValue* r) {
  if (ssgSimpleState* s = stateOf(o)) {
    GLenum mode = static_cast<GLenum>(args[0].getInt());
    if (ON)
      s->enable(mode);
    else
      s->disable(mode);
  }
  r->setNull();
}
template <bool CARE>
void p_care(void* o, ExtValue* args, ExtValue* r) {
  if (ssgSimpleState* s = stateOf(o)) {
    // The number comes straight from the script, and shifting by a negative or too large count
    // would be undefined, so it is checked before the library sees it.
    int attribute = args[0].getInt();
    // Attribute numbers are bit positions of the library's flag word.
    if (attribute >= 0 && attribute < 31) {
      if (CARE)
        s->care_about(attribute);
      else
        s->dont_care_about(attribute);
    } else {
      logPrintf("MaterialObject", CARE ? "care" : "dontcare", LOG_ERROR, "state attribute %d outside 0..30",
                attribute);
    }
  }
  r->setNull();
}

// Channel * 255 truncated, kept inside one byte.
uint32_t channelByte(float channel) {
  // 0.5 gives 127.5 and so 127; 1.2 gives 306 and is held at 255, as a larger value would spill
  // into the next channel once shifted.
  return static_cast<uint32_t>(std::clamp(channel * 255.0f, 0.0f, 255.0f));
}

}  // namespace

const ParamEntry* MaterialObject::getParamTable() {
  static constexpr ParamEntry table[] = {
      {"Material", 1, 16, "Material",
       "Manipulate 3d objects surface properties (Material objects can be associated with geometry nodes).", 0,
       nullptr, nullptr, nullptr},
      {"new", 0, 0, "", "p", 0, p_new, nullptr, nullptr},
      {"diffuse", 0, 0, "", "d", 0, get_color<GL_DIFFUSE>, set_color<GL_DIFFUSE>, nullptr},
      {"ambient", 0, 0, "", "d", 0, get_color<GL_AMBIENT>, set_color<GL_AMBIENT>, nullptr},
      {"specular", 0, 0, "", "d", 0, get_color<GL_SPECULAR>, set_color<GL_SPECULAR>, nullptr},
      {"emission", 0, 0, "", "d", 0, get_color<GL_EMISSION>, set_color<GL_EMISSION>, nullptr},
      {"shininess", 0, 0, "", "f", 0, get_shininess, set_shininess, nullptr},
      {"colormat", 0, 0, "", "d", 0, get_colormat, set_colormat, nullptr},
      {"translucent", 0, 0, "", "d", 0, get_translucent, set_translucent, nullptr},
      {"setSmooth", 0, 0, "", "p", 0, p_shade<GL_SMOOTH>, nullptr, nullptr},
      {"setFlat", 0, 0, "", "p", 0, p_shade<GL_FLAT>, nullptr, nullptr},
      {"enable", 0, 0, "", "p", 0, p_enable<true>, nullptr, nullptr},
      {"disable", 0, 0, "", "p", 0, p_enable<false>, nullptr, nullptr},
      {"care", 0, 0, "", "p", 0, p_care<true>, nullptr, nullptr},
      {"dontcare", 0, 0, "", "p", 0, p_care<false>, nullptr, nullptr},
      {"texture", 0, 0, "", "s", 0, get_texture, set_texture, nullptr},
      {"object", 0, PARAM_READONLY, "", "o", 0, get_object, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  // Stops the build when the 16 in the class row no longer equals the number of member rows, so
  // adding a member means raising it.
  static_assert(paramFieldCountMatches(table));
  return table;
}

Param& MaterialObject::getStaticParam() {
  // The prototype has no state, so the class object itself ignores property writes until a script
  // calls `new` on it. It is declared before the param that points at it and therefore outlives
  // it.
  static MaterialObject prototype;
  static Param param(getParamTable(), static_cast<DestrBase*>(&prototype));
  return param;
}

MaterialObject::MaterialObject(ssgSimpleState* state) : state(state) {
  if (state) state->ref();
}

MaterialObject::~MaterialObject() {
  // Deletes the state only when this was the last reference; a null state is accepted.
  ssgDeRefDelete(state);
}

void MaterialObject::newState() {
  ssgSimpleState* fresh = new ssgSimpleState;
  // Library objects start with a count of zero, so the object must take its own reference. Leaves
  // and other objects holding the old state keep it and no longer follow this one.
  fresh->ref();
  ssgDeRefDelete(state);
  state = fresh;
}

int32_t MaterialObject::getColor(unsigned which) {
  if (!state) return 0;
  const float* c = state->getMaterial(which);
  // Red 1, green 0.5, blue 0 and alpha 1 pack to 0xFF007FFF, which is negative once returned as a
  // signed number.
  uint32_t packed = channelByte(c[0]) | channelByte(c[1]) << 8 | channelByte(c[2]) << 16 | channelByte(c[3]) << 24;
  return static_cast<int32_t>(packed);
}

int MaterialObject::setColor(unsigned which, int32_t packed) {
  if (!state) return 0;
  // Unsigned, so that a negative packed colour shifts without dragging its sign along.
  uint32_t p = static_cast<uint32_t>(packed);
  auto channel = [p](int shift) { return static_cast<float>((p >> shift) & 255) / 255.0f; };
  // The top byte of the packed value is ignored: 0x000000FF sets opaque red and reads back as
  // 0xFF0000FF.
  state->setMaterial(which, channel(0), channel(8), channel(16), 1.0f);
  return PSET_CHANGED;
}

SString MaterialObject::getTexture() {
  const char* name = state ? state->getTextureFilename() : nullptr;
  return SString(name ? name : "");
}

int MaterialObject::setTexture(const SString& name) {
  if (!state) return 0;
  if (name.len() == 0) {
    state->setTexture(static_cast<ssgTexture*>(nullptr));
    return PSET_CHANGED;
  }
  if (!currentTextureLoader) {
    logPrintf("MaterialObject", "set_texture", LOG_WARN, "texture loader not enabled");
    // The previous texture goes as well, so the state does not keep showing an image the script
    // has just replaced.
    state->setTexture(static_cast<ssgTexture*>(nullptr));
    return PSET_CHANGED;
  }
  ssgTexture* texture = currentTextureLoader->getByFileName(name.c_str());
  // Modes 0 and 2 both take the colour branch, since a material is not a shadow.
  if (texturesMode == 1) {
    state->setTexture(texture);
  } else {
    applyTextureColor(state, texture);
    state->setTexture(static_cast<ssgTexture*>(nullptr));
    state->disable(GL_TEXTURE_2D);
  }
  return PSET_CHANGED;
}

ExtObject MaterialObject::makeObject(ssgSimpleState* state) {
  // The returned value owns the new object; when its last copy goes, the destructor gives back the
  // state reference.
  return ExtObject::refCounted(new MaterialObject(state), &getStaticParam());
}

// The class name is checked before the cast, so a value of another class yields null instead of a
// wrongly typed pointer.
MaterialObject* MaterialObject::fromObject(const ExtObject& object) {
  void* target = object.getTarget("Material", false, false);
  return target ? static_cast<MaterialObject*>(static_cast<DestrBase*>(target)) : nullptr;
}
