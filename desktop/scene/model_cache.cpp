// desktop/scene/model_cache.cpp - loading once per name, copying, attaching, purging and listing models.
#include "desktop/scene/model_cache.h"

#include "desktop/scene/boned_mesh_node3d.h"
#include "foundation/log/log.h"
#include <map>
#include <vector>

namespace {

// Keeps one prototype tree per model name in process-wide state and gives callers clones of it.
// getModel() looks the name up, on a miss runs the loaders through loadUncached(), stores the
// result and attaches a clone to the caller's node. purgeUnused() later judges by a mesh's
// reference count whether clones are still around, which works because plain clones share the
// prototype's mesh. Code that walks the entries must expect null prototypes.
struct CacheState {
  std::map<std::string, INode3D*> entries;  // null: a remembered failure
  std::vector<ModelCache::Loader> loaders;
  bool rememberFailures = false;
  std::string modelDirectory;
};

// Never destroyed, so nothing runs at exit: prototypes left then would release GL buffers without a context.
CacheState& state() {
  static CacheState* cache = new CacheState;
  return *cache;
}

// Depth first, the node itself before its children; node must not be null. purgeUnused() judges a
// whole prototype by this one mesh.
CMeshNode3D* firstMeshNode(INode3D* node) {
  if (auto* mesh = dynamic_cast<CMeshNode3D*>(node)) return mesh;
  for (int i = 0; i < node->childCount(); i++) {
    if (CMeshNode3D* found = firstMeshNode(node->getChild(i))) return found;
  }
  return nullptr;
}

void dumpSkin(const BonedMesh* mesh) {
  const BoneSkinDef* skin = mesh ? mesh->getSkinDef() : nullptr;
  const BoneSet* set = mesh ? mesh->getBoneSet() : nullptr;
  logPrintf("ML", "scI", LOG_INFO, " (%d skin refs, %d bone refs, %d anims)", skin ? skin->getRefCount() : 0,
            set ? set->getRefCount() : 0, set ? set->animationCount() : 0);
}

void dumpMeshNodes(INode3D* node) {
  if (auto* mesh = dynamic_cast<CMeshNode3D*>(node)) {
    logPrintf("ML", "sCI", LOG_INFO, "%23s%d refs \"%s\"", "", mesh->getMesh()->getRefCount(), node->name.c_str());
    if (auto* boned = dynamic_cast<BonedMeshNode3D*>(node)) dumpSkin(boned->getBonedMesh());
  }
  for (int i = 0; i < node->childCount(); i++) dumpMeshNodes(node->getChild(i));
}

// Takes over copy: it is returned, becomes a child of into, or is deleted once its children have
// moved.
INode3D* attach(INode3D* copy, INode3D* into) {
  if (!into) return copy;
  if (!copy) return into;
  if (dynamic_cast<CMeshNode3D*>(copy)) {
    into->addChild(copy);
    return into;
  }
  while (copy->childCount() > 0) into->addChild(copy->getChild(0));
  // The loop above takes child 0 each time because addChild moves it out of copy, so only an empty
  // root is left here.
  delete copy;
  return into;
}

}  // namespace

INode3D* ModelCache::getModel(const std::string& name, INode3D* into, bool onlyIfCached) {
  CacheState& cache = state();
  auto found = cache.entries.find(name);
  INode3D* prototype = nullptr;
  if (found != cache.entries.end()) {
    // A remembered failure: no loader runs again.
    if (!found->second) return into;
    prototype = found->second;
  } else {
    // Null even when into is given, so such a caller can tell a name not yet cached from a failed
    // one.
    if (onlyIfCached) return nullptr;
    prototype = loadUncached(name);
    if (!prototype) {
      if (cache.rememberFailures) cache.entries[name] = nullptr;
      return into;
    }
    cache.entries[name] = prototype;
  }
  return attach(prototype->cloneTree(), into);
}

void ModelCache::addLoader(Loader loader) { state().loaders.push_back(std::move(loader)); }

INode3D* ModelCache::loadUncached(const std::string& name) {
  for (const Loader& loader : state().loaders) {
    if (INode3D* root = loader(name)) return root;
  }
  return nullptr;
}

void ModelCache::purgeUnused() {
  auto& entries = state().entries;
  // Destroying one prototype may free the last share of an earlier one's mesh: start again.
  for (auto it = entries.begin(); it != entries.end();) {
    INode3D* prototype = it->second;
    // A prototype without any mesh gets null here, never counts as unused and stays cached.
    CMeshNode3D* mesh = prototype ? firstMeshNode(prototype) : nullptr;
    // Copies of a skinned mesh never share it, so its count says nothing about them.
    const bool unused = mesh && (dynamic_cast<BonedMeshNode3D*>(mesh) || mesh->getMesh()->getRefCount() == 1);
    if (prototype && !unused) {
      ++it;
      continue;
    }
    // Also reached for remembered failures, where deleting null does nothing.
    delete prototype;
    entries.erase(it);
    // Each restart follows an erase, so the loop must end.
    it = entries.begin();
  }
}

void ModelCache::clear() {
  state().loaders.clear();
  state().entries.clear();
}

void ModelCache::dump() {
  logPrintf("ML", "sc", LOG_INFO, "model_cache:");
  for (const auto& [name, prototype] : state().entries) {
    logPrintf("ML", "sc", LOG_INFO, "%20s %s", name.c_str(), prototype ? "" : "   (null)");
    if (prototype) dumpMeshNodes(prototype);
  }
}

void ModelCache::setRememberFailures(bool on) { state().rememberFailures = on; }

void ModelCache::setModelDirectory(const std::string& directory) { state().modelDirectory = directory; }

const std::string& ModelCache::getModelDirectory() { return state().modelDirectory; }
