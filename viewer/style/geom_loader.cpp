// viewer/style/geom_loader.cpp - GeomLoader, the model cache behind the style scripts' Loader object.
#include "viewer/style/geom_loader.h"

#include "foundation/param/member_offset.h"
#include "viewer/style/ssg_node.h"
#include <plib/ssg.h>

namespace {

// Ties the script object Loader to the inherited cache: a script's load call asks the cache for
// the name, create reads the model when it is not held yet, and the node ends up in `loaded` for
// the script to pick up.
GeomLoader* self(void* o) { return static_cast<GeomLoader*>(o); }

void get_loaded(void* o, ExtValue* result) { *result = self(o)->loaded; }
void p_load(void* o, ExtValue* args, ExtValue* result) {
  self(o)->load(args[0].getString());
  result->setNull();
}

}  // namespace

const ParamEntry* GeomLoader::getParamTable() {
  static constexpr ParamEntry table[] = {
      {"Loader", 1, 2, "Loader",
       "Loads 3d objects files.\nVisual styles placed in subdirectories (like \"matrix\") automatically access the "
       "parent directory",
       0, nullptr, nullptr, nullptr},
      {"loaded", 0, PARAM_READONLY, "loaded geometry", "oSSGNode", 0, get_loaded, nullptr, nullptr},
      {"load", 0, 0, "load", "p", 0, p_load, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(table));
  return table;
}

GeomLoader::GeomLoader() : CachedFactory(true), param(getParamTable(), this) {}

void GeomLoader::load(const SString& name) {
  // The script call itself returns null, so a script reads `loaded` before its next load replaces
  // it.
  loaded = SSGNode::makeValue(get(name));
}

ssgEntity* GeomLoader::create(const SString& name) {
  ssgEntity* node = ssgLoad(name.c_str(), ssgGetCurrentOptions());
  // A node fresh from ssgLoad has a count of zero; without this reference it would be deleted when
  // the last branch holding it lets go.
  if (node) node->ref();
  return node;
}

void GeomLoader::release(ssgEntity* node) {
  ssgDeRefDelete(node);
}
