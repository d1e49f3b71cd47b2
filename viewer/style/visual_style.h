// viewer/style/visual_style.h - VisualStyle, the loaded visual style of the viewer and its display switches.
//
// A style file holds a "style:" object (title, information, code) and
// "property:" definitions, which become the style's own parameters in
// VisProperties. Loading installs the code in the GeomBuilder and restyles,
// so every visual is built again. A style name is only ever a plain name of
// the style directory: one holding a path separator or ".." counts as missing.
#pragma once

#include "foundation/param/mutable_param.h"
#include "foundation/param/mutable_param_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <vector>

class GeomBuilder;
class SSGLoaderExt;
class Simulator;
class ExtValue;

class VisualStyle {
 public:
  // simulator may be null (no dust or energy users then). None is owned.
  VisualStyle(GeomBuilder& builder, SSGLoaderExt& loaderOptions, Simulator* simulator);
  ~VisualStyle();
  VisualStyle(const VisualStyle&) = delete;
  VisualStyle& operator=(const VisualStyle&) = delete;

  // 0 for the current name; else stores it, loads the style and returns 2.
  int setStyle(const SString& name);
  const SString& getStyle() const { return style; }
  // Loads the current style again; result (may be null) becomes empty.
  void loadStyle(ExtValue* result = nullptr);
  // The switches given to the loader options and the builder, then a restyle.
  void rebuild();
  // The switches without a rebuild.
  void applySettings();
  // 0 unchanged or without simulator; else one user more or less, 2.
  int setDust(int on);
  int setEnergy(int on);

  // The style table and VisProperties as one object.
  MutableParamList& getList() { return list; }
  Param& getStyleParam() { return param; }
  MutableParam& getProperties() { return visProperties; }
  const char* getStyleType() const { return styleType.c_str(); }
  static const ParamEntry* getStaticTable();

  SString name, info, code;
  int tex = 1, smooth = 1, neurons = 1, dust = 0, energy = 0;
  SString styleDir;  // "3dobj" or "3dobj/NAME"

 private:
  GeomBuilder& builder;
  SSGLoaderExt& loaderOptions;
  Simulator* simulator;
  SString styleType;
  std::vector<ParamEntry> table;  // the static one, with name, info and code writable
  Param param;
  MutableParam visProperties{"VisProperties", "Visual style: Details", 1};
  MutableParamList list{"VisualStyle"};
  SString style;
};
