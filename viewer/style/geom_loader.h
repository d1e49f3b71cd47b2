// viewer/style/geom_loader.h - GeomLoader, the model cache behind the style scripts' Loader object.
//
// Loader.load(name) gives the node of the model file, loaded once per name
// through the library's current loader options (which resolve the path and
// fit the states to the display settings) and kept in `loaded`. A failed load
// is kept as well: the name gives null at once until the cache is emptied (a
// restyle). The cache holds one library reference on every node.
#pragma once

#include "foundation/containers/cached_factory.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"

class ssgEntity;

class GeomLoader : public CachedFactory<ssgEntity> {
 public:
  GeomLoader();
  ~GeomLoader() override { clear(); }

  // Loader.load: the node for name into `loaded` (an SSGNode, or null).
  void load(const SString& name);

  // The script object "Loader" bound to this loader.
  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  ExtValue loaded;

 protected:
  ssgEntity* create(const SString& name) override;
  void release(ssgEntity* node) override;

 private:
  Param param;
};
