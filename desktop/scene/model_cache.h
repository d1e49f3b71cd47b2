// desktop/scene/model_cache.h - ModelCache, the process-wide store of loaded models, handing out deep copies that share meshes and materials.
//
// The first request for a name asks the loaders in registration order; the
// prototype is kept and only copies leave the cache. GUI thread only.
#pragma once

#include "desktop/scene/inode3d.h"
#include <functional>
#include <string>

class ModelCache {
 public:
  // A new root owned by the caller, or null.
  using Loader = std::function<INode3D*(const std::string& name)>;

  // A copy of the named model. With into, the copy is attached to it (a mesh node as one
  // child, otherwise the copy's children) and into is returned; a failure also gives into.
  // onlyIfCached with a name never requested gives null.
  static INode3D* getModel(const std::string& name, INode3D* into = nullptr, bool onlyIfCached = false);
  static void addLoader(Loader loader);
  // The first loader's result, neither stored nor copied.
  static INode3D* loadUncached(const std::string& name);
  // Drops failures and the prototypes whose first mesh no copy shares.
  static void purgeUnused();
  // Forgets the loaders and the entries; prototypes are not destroyed (their GL context may be gone).
  static void clear();
  // The entries and their mesh nodes' reference counts into the log.
  static void dump();

  // While on, a name no loader could load is never tried again.
  static void setRememberFailures(bool on);
  // Put in front of relative model names by the file loader.
  static void setModelDirectory(const std::string& directory);
  static const std::string& getModelDirectory();
};
