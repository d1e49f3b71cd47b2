// fuzz/desktop/scene/pm_reader_fuzz.cpp - the .pm model reader on any file: no crash, no leak, and what it builds stays within a small multiple of the file.
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/boned_mesh_node3d.h"
#include "desktop/scene/model_loader.h"
#include "foundation/log/logger_to_memory.h"
#include "fuzz/desktop/one_file_system.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>
#include <memory>

namespace {

// Bytes held by the meshes, skins and animations of the subtree.
size_t builtBytes(INode3D* node) {
  size_t bytes = 0;
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(node)) {
    const CMesh& m = *meshNode->getMesh();
    bytes += m.positions.size() * sizeof(Vec3f) + m.normals.size() * sizeof(Vec3f) + m.texCoords.size() * sizeof(float);
    if (auto* boned = dynamic_cast<BonedMeshNode3D*>(node); boned && boned->getBonedMesh()) {
      const BonedMesh& b = *boned->getBonedMesh();
      if (b.getSkinDef()) bytes += b.getSkinDef()->entries.size() * sizeof(BoneSkinEntry);
      if (const BoneSet* set = b.getBoneSet())
        for (const BoneAnimEntry* a : set->animations) bytes += a->data->keys.size() * sizeof(BoneKey);
    }
  }
  for (int i = 0; i < node->childCount(); i++) bytes += builtBytes(node->getChild(i));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  OneFileSystem::serve(data, size);
  LoggerToMemory quiet(LOGGER_ENABLE);
  std::unique_ptr<INode3D> root(ModelLoader::loadFromFile("/f"));
  if (root && builtBytes(root.get()) > 32 * size) abort();
  root.reset();
  CTexture::purgeUnused();
  return 0;
}
