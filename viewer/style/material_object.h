// viewer/style/material_object.h - MaterialObject, the script class Material over one scene-graph simple state.
//
// Several objects and scene-graph leaves may share one state; each object
// holds one library reference on it, so the state lives until the last of
// them lets go. Packed colours keep red in bits 0-7, green 8-15, blue 16-23
// and alpha 24-31; reading truncates channel * 255, writing sets alpha 1.
// Without a state the getters give 0 and the members do nothing, except
// `new`, `texture` and `object`.
#pragma once

#include "foundation/text/sstring.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include <cstdint>

class Param;
struct ParamEntry;
class SSGTexLoader;
class ssgSimpleState;

class MaterialObject : public DestrBase {
 public:
  // Takes one reference on state (may be null).
  explicit MaterialObject(ssgSimpleState* state = nullptr);
  ~MaterialObject() override;

  ssgSimpleState* getState() const { return state; }
  // A fresh state with the library's defaults replaces the current one.
  void newState();

  int32_t getColor(unsigned which);
  // Returns 2 with a state, else 0.
  int setColor(unsigned which, int32_t packed);

  SString getTexture();
  // "" removes the texture. Otherwise the named texture from the current
  // texture loader: with the textures mode 1 it becomes the state's, else the
  // state takes its average colour and loses the texture. Returns 2 with a
  // state, else 0.
  int setTexture(const SString& name);

  // A counted value of class "Material" over state (one more reference).
  static ExtObject makeObject(ssgSimpleState* state);
  // The object behind a "Material" value, else null.
  static MaterialObject* fromObject(const ExtObject& object);
  static Param& getStaticParam();
  static const ParamEntry* getParamTable();

  // What `texture` uses: the style environment's texture cache (null: none)
  // and its textures mode (0 off, 1 on, 2 shadows only).
  static SSGTexLoader* currentTextureLoader;
  static int texturesMode;

 private:
  ssgSimpleState* state;
};
