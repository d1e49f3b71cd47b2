// sim/camera/wireframe_appearance.h - WireframeAppearance, the shapes and colours of creature elements in wireframe displays.
//
// Under a style id ("1p_NAME" single-Part creatures, "p_NAME" Parts, "j_NAME"
// Joints, NAME being a Model's Vstyle) the registry keeps a small Model built
// from a genotype, and a colour (0xRRGGBB or a negative special value). The
// registry owns its styles and their Models. Displays look styles up with get.
#pragma once

#include "foundation/containers/hash_table.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <memory>

class Model;

struct WireframeStyle {
  int32_t color;
  std::unique_ptr<Model> model;  // always valid
};

class WireframeAppearance {
 public:
  // Special colours.
  enum Color : int32_t { DEFAULT_CREATURE = -3, DEFAULT_FOOD = -4, DEFAULT_MANIPULATOR = -5, MANIPULATOR_HAND = -6 };

  WireframeAppearance();
  ~WireframeAppearance();
  WireframeAppearance(const WireframeAppearance&) = delete;
  WireframeAppearance& operator=(const WireframeAppearance&) = delete;

  // Stores the shape the definition builds under id, replacing the style
  // there; a definition that gives no valid Model removes the style instead.
  void set(const SString& id, const SString& definition, int32_t color);
  // Null when no style has that id.
  const WireframeStyle* get(const SString& id) const;
  void clear();
  int count() const { return styles.getCount(); }
  // The built-in styles.
  void setDefaults();

  // The script object WireframeAppearance, bound to this.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

 private:
  HashTable styles;  // id -> WireframeStyle*
  Param param;
};
