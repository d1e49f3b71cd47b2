// desktop/scene/model_loader.cpp - turning a .pm file into mesh nodes, materials, bones and animations, or refusing it whole.
#include "desktop/scene/model_loader.h"

#include "desktop/base/counted_ref.h"
#include "desktop/scene/boned_mesh_node3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/pm_input_internal.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include <memory>
#include <vector>

namespace {

// Turns a model file into a node tree in one forward pass. loadFromFile() checks the magic and
// version, then a PmReader takes the counts, meshes, materials, bones and animations in file
// order, checking counts against the bytes left before the large arrays are reserved. A refusal
// marks the shared input as failed, the section readers return false, and the reader's owning
// members free what was built. Only after the last section are textures and materials assigned,
// skins prepared and the root released to the caller.
constexpr int32_t kMagic = 11111;
// 55 bytes of name, 12 of position, 16 of rotation and five 4-byte integers.
constexpr int64_t kMeshHeadBytes = 103;
// The position and the influence count; the influences themselves are checked separately.
constexpr int64_t kVertexBytes = 14;
// Two bytes of bone number and four of weight.
constexpr int64_t kInfluenceBytes = 6;
// 12 bytes of vertex indices, 36 of normals and 24 of texture coordinates.
constexpr int64_t kFaceBytes = 72;
constexpr int64_t kTrackBytes = 2;
// 12 bytes of position and 16 of rotation.
constexpr int64_t kKeyBytes = 28;
constexpr float kAlphaTestThreshold = 0.6f;

struct Influence {
  int32_t bone;
  float weight;
};

// The influences of all vertices lie in one array; a vertex names its run by start and length, and
// the length is 0 in plain meshes.
struct Vertex {
  Vec3f position;
  size_t firstInfluence;
  size_t influenceCount;
};

bool isAbsolute(const std::string& name) {
  return (!name.empty() && (name[0] == '/' || name[0] == '\\')) || (name.size() > 1 && name[1] == ':');
}

// The texture a material names, relative to the model's own folder; its extension dropped.
std::string textureName(const std::string& field, const std::string& modelName) {
  // For the model "cars/van", "wheel.bmp" becomes "cars/wheel" and "/common/wheel.bmp" becomes
  // "common/wheel".
  std::string name = field;
  if (name[0] == '/') {
    name.erase(0, 1);
  } else if (!isAbsolute(modelName)) {
    const size_t slash = modelName.rfind('/');
    if (slash != std::string::npos) name = modelName.substr(0, slash) + "/" + name;
  }
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  // A dot counts as an extension only behind the last slash, so "v1.2/wheel" stays whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
  return name;
}

// One statement per component, because each read advances the input and the order of function
// arguments would be unspecified.
Vec3f readVec3(PmInput& in) {
  Vec3f v;
  v.x = in.f32();
  v.y = in.f32();
  v.z = in.f32();
  return v;
}

Quaternion readQuaternion(PmInput& in) {
  Quaternion q;
  q.x = in.f32();
  q.y = in.f32();
  q.z = in.f32();
  q.w = in.f32();
  return q;
}

// One reading of one file. Everything built is owned here until the model is complete.
class PmReader {
 public:
  // Keeps a reference to the model name, so the string must outlive the reader.
  PmReader(PmInput& input, const std::string& modelName) : in(input), name(modelName) {}

  // After magic and version: the root, or null; refused() tells whether the file was bad.
  INode3D* read(int32_t version);
  bool refused() const { return !in.ok(); }

 private:
  bool readMesh(int32_t meshCount);
  bool readVertices(int32_t count, bool skinned, std::vector<Vertex>& vertices, std::vector<Influence>& influences);
  bool readFaces(int32_t count, const std::vector<Vertex>& vertices, CMesh& mesh, std::vector<int32_t>& corners);
  bool readMaterial();
  bool readBone();
  bool linkBones();
  bool readAnimation();
  // Marks the input as failed, which is what refused() reports, and gives false for the caller to
  // return directly.
  bool refuse() {
    in.fail();
    return false;
  }

  PmInput& in;
  const std::string& name;
  int32_t boneCount = 0;
  // A vertex with many influences used by many corners would multiply the file's size.
  int64_t skinEntryBudget = 0;
  std::unique_ptr<INode3D> root;
  std::vector<CMeshNode3D*> meshNodes;  // owned through root
  std::vector<BonedMeshNode3D*> skinnedNodes;
  // Parallel to meshNodes; kept until the end because the materials follow the meshes in the file.
  std::vector<int32_t> materialIndices;
  std::vector<CountedRef<CMaterial>> materials;
  std::vector<std::string> textures;  // asked for only once the whole file is read
  // One set for all skinned meshes, filled later by readBone() and readAnimation(); null when the
  // bone count is 0.
  CountedRef<BoneSet> boneSet;
  std::vector<std::unique_ptr<INode3D>> bones;  // owned here until linked into the tree
  // Parallel to bones; a negative number puts the bone under the root.
  std::vector<int16_t> parents;
};

INode3D* PmReader::read(int32_t version) {
  // A file of 1000 bytes may ask for at most 500 skin entries, all its meshes together.
  skinEntryBudget = in.size() / 2;
  const int32_t meshCount = in.i32();
  const int32_t materialCount = in.i32();
  boneCount = in.i32();
  // Without bones the animation count is not in the file, and reading one would shift everything
  // behind it.
  const int32_t animationCount = boneCount > 0 ? in.i32() : 0;
  std::string text;
  if (version == 4) {
    const int32_t textLength = in.i32();
    // Checked before the text is read, so a wild length is refused instead of being allocated.
    if (!in.fits(textLength, 1)) {
      in.fail();
      return nullptr;
    }
    text = in.bytes(size_t(textLength));
  }
  if (!in.ok()) return nullptr;
  // Bones need a root to hang under, and only readMesh() creates one.
  if (boneCount > 0 && meshCount <= 0) {
    in.fail();
    return nullptr;
  }
  if (boneCount != 0) boneSet = CountedRef<BoneSet>::adopt(new BoneSet);
  for (int32_t i = 0; i < meshCount; i++)
    if (!readMesh(meshCount)) return nullptr;
  for (int32_t i = 0; i < materialCount; i++)
    if (!readMaterial()) return nullptr;
  for (int32_t i = 0; i < boneCount; i++)
    if (!readBone()) return nullptr;
  // Linking waits for the last bone, since a parent may come later in the file than its child.
  if (!linkBones()) return nullptr;
  // A single mesh is itself the root and must not become its own child.
  if (meshCount > 1)
    for (CMeshNode3D* node : meshNodes) root->addChild(node);
  for (int32_t i = 0; i < animationCount; i++)
    if (!readAnimation()) return nullptr;
  // Reached when there are no meshes: nothing has failed, so refused() stays false.
  if (!root) return nullptr;
  for (size_t i = 0; i < materials.size(); i++)
    if (!textures[i].empty()) materials[i]->setTexture(0, textures[i], 0);
  for (size_t i = 0; i < meshNodes.size(); i++) {
    // An index outside the list is no error; that mesh just gets no material from the file.
    const int32_t m = materialIndices[i];
    if (m >= 0 && m < int32_t(materials.size())) meshNodes[i]->setMaterial(materials[size_t(m)].get());
  }
  // Waits until here because the bone set was still empty when readMesh() attached it.
  for (BonedMeshNode3D* node : skinnedNodes) node->getBonedMesh()->prepareSkin();
  root->properties = text;
  return root.release();
}

bool PmReader::readMesh(int32_t meshCount) {
  if (!in.fits(1, kMeshHeadBytes)) return refuse();
  bool terminated = false;
  std::string meshName = in.text(55, &terminated);
  const Vec3f position = readVec3(in);
  const Quaternion rotation = readQuaternion(in);
  const int32_t vertexCount = in.i32();
  const int32_t faceCount = in.i32();
  const bool skinned = in.i32() != 0;
  in.i32();  // reserved
  const int32_t materialIndex = in.i32();
  // Both counts must pass before readVertices() and readFaces() reserve memory by them.
  if (!terminated || !in.fits(vertexCount, kVertexBytes) || !in.fits(faceCount, kFaceBytes)) return refuse();
  if (skinned && boneCount <= 0) return refuse();

  CMeshNode3D* node = nullptr;
  BonedMeshNode3D* skinnedNode = nullptr;
  if (skinned) {
    node = skinnedNode = new BonedMeshNode3D;
  } else {
    node = new CMeshNode3D;
  }
  // The first mesh settles the root: alone it is the root, otherwise an empty node collects all
  // the meshes.
  if (!root) {
    root.reset(meshCount == 1 ? static_cast<INode3D*>(node) : new INode3D);
  }
  // The tree owns the node from here, so a later refusal frees it along with the root.
  if (node != root.get()) root->addChild(node);
  meshNodes.push_back(node);
  materialIndices.push_back(materialIndex);

  CMesh& mesh = *node->getMesh();
  // "2S-door" gives a two-sided mesh on a node named "door".
  mesh.twoSided = meshName.compare(0, 3, "2S-") == 0;
  if (mesh.twoSided) meshName.erase(0, 3);
  node->name = meshName;
  // Skinned meshes do not use the stored placement; it is read only to reach the fields behind it.
  if (!skinned) {
    node->setPosition(position);
    node->setRotation(rotation);
  }

  std::vector<Vertex> vertices;
  std::vector<Influence> influences;
  std::vector<int32_t> corners;
  if (!readVertices(vertexCount, skinned, vertices, influences)) return false;
  if (!readFaces(faceCount, vertices, mesh, corners)) return false;
  // Positions are expanded to one per corner, without indices, to match the normals and texture
  // coordinates from readFaces(): 2 faces give 6 positions.
  mesh.positions.reserve(corners.size());
  for (int32_t v : corners) mesh.positions.push_back(vertices[size_t(v)].position);
  if (!skinnedNode) return true;

  // Counted per corner, not per vertex: a vertex with 4 influences used by 6 corners needs 24
  // entries. The sum is checked before the reserve below.
  int64_t entryCount = 0;
  for (int32_t v : corners) entryCount += int64_t(vertices[size_t(v)].influenceCount);
  if (entryCount > skinEntryBudget) return refuse();
  skinEntryBudget -= entryCount;
  auto skin = CountedRef<BoneSkinDef>::adopt(new BoneSkinDef);
  skin->entries.reserve(size_t(entryCount));
  for (size_t c = 0; c < corners.size(); c++) {
    const Vertex& v = vertices[size_t(corners[c])];
    for (size_t k = v.firstInfluence; k < v.firstInfluence + v.influenceCount; k++) {
      BoneSkinEntry e;
      e.bone = influences[k].bone;
      // The corner number, not the file's vertex number, since the positions were expanded in this
      // same order.
      e.vertex = int32_t(c);
      e.weight = influences[k].weight;
      skin->entries.push_back(e);
    }
  }
  BonedMesh* boned = skinnedNode->getBonedMesh();
  boned->setBoneSet(boneSet.get());
  boned->setSkinDef(skin.get());
  skinnedNodes.push_back(skinnedNode);
  return true;
}

bool PmReader::readVertices(int32_t count, bool skinned, std::vector<Vertex>& vertices,
                            std::vector<Influence>& influences) {
  vertices.reserve(size_t(count));
  for (int32_t i = 0; i < count; i++) {
    Vertex v;
    v.position = readVec3(in);
    const int16_t influenceCount = in.i16();
    if (!in.fits(influenceCount, kInfluenceBytes)) return refuse();
    v.firstInfluence = influences.size();
    v.influenceCount = skinned ? size_t(influenceCount) : 0;
    for (int16_t k = 0; k < influenceCount; k++) {
      Influence influence;
      influence.bone = in.i16();
      influence.weight = in.f32();
      // Plain meshes drop their influences: only skinned ones must name real bones.
      if (!skinned) continue;
      if (influence.bone < 0 || influence.bone >= boneCount) return refuse();
      influences.push_back(influence);
    }
    vertices.push_back(v);
  }
  // Influences may use up bytes that the vertex count was checked against, so a short file can
  // still show here.
  return in.ok();
}

bool PmReader::readFaces(int32_t count, const std::vector<Vertex>& vertices, CMesh& mesh,
                         std::vector<int32_t>& corners) {
  const size_t n = size_t(count) * 3;
  corners.reserve(n);
  mesh.normals.reserve(n);
  mesh.texCoords.reserve(2 * n);
  for (int32_t i = 0; i < count; i++) {
    for (int c = 0; c < 3; c++) {
      // Only the low 16 bits count, as a signed index.
      const int32_t index = int16_t(uint16_t(uint32_t(in.i32()) & 0xFFFF));
      // An index of 40000 turns into -25536 and is refused, so 32767 is the highest usable vertex.
      if (index < 0 || size_t(index) >= vertices.size()) return refuse();
      corners.push_back(index);
    }
    for (int c = 0; c < 3; c++) mesh.normals.push_back(readVec3(in));
    for (int c = 0; c < 3; c++) {
      const float u = in.f32();
      const float v = in.f32();
      mesh.texCoords.push_back(u);
      // The vertical coordinate is flipped: 0.25 in the file is stored as 0.75.
      mesh.texCoords.push_back(1 - v);
    }
  }
  return in.ok();
}

bool PmReader::readMaterial() {
  auto material = CountedRef<CMaterial>::adopt(new CMaterial);
  for (uint8_t& c : material->color) c = in.u8();
  const uint8_t flags = in.u8();
  material->lighting = (flags & 1) != 0;
  material->alphaThreshold = (flags & 2) != 0 ? kAlphaTestThreshold : 0;
  material->shininess = in.i32();
  const std::string texture = in.text(40);
  // Checked before either push, so materials and textures stay parallel.
  if (!in.ok()) return false;
  materials.push_back(material);
  // An empty name stays empty, which read() takes as no texture; textureName() could turn it into
  // the bare folder.
  textures.push_back(texture.empty() ? texture : textureName(texture, name));
  return true;
}

bool PmReader::readBone() {
  bool terminated = false;
  auto bone = std::make_unique<INode3D>();
  bone->name = in.text(40, &terminated);
  const int16_t parent = in.i16();
  const Vec3f position = readVec3(in);
  const Quaternion rotation = readQuaternion(in);
  if (!in.ok()) return false;
  // Only the range is checked here, as the parent may not be read yet; cycles are left to
  // linkBones().
  if (!terminated || parent >= boneCount) return refuse();
  bone->setPosition(position);
  bone->setRotation(rotation);
  if (bone->name == "Szmatex") boneSet->szmatex = true;
  // Influences, tracks and parents name bones by their place in this list, so file order must be
  // kept. It holds a bare pointer that stays good when ownership moves.
  boneSet->bones.push_back(bone.get());
  bones.push_back(std::move(bone));
  parents.push_back(parent);
  return true;
}

// Each bone under its parent bone, or under the root; in bone order.
bool PmReader::linkBones() {
  const size_t n = bones.size();
  for (size_t i = 0; i < n; i++) {
    // A chain without repeats has at most n bones, so more steps prove a cycle: with two bones
    // that are each other's parent, the third step refuses. This comes before any linking, as a
    // cycle would never hang under the root.
    size_t steps = 0;
    for (int16_t p = parents[i]; p >= 0; p = parents[size_t(p)])
      if (++steps > n) return refuse();
  }
  for (size_t i = 0; i < n; i++) {
    // Looked up in the bone set, because bones gives up its pointers as this loop runs.
    INode3D* parent = parents[i] >= 0 ? boneSet->bones[size_t(parents[i])] : root.get();
    parent->addChild(bones[i].release());
  }
  bones.clear();
  return true;
}

bool PmReader::readAnimation() {
  bool terminated = false;
  auto data = CountedRef<BoneAnimData>::adopt(new BoneAnimData);
  data->name = in.text(40, &terminated);
  const int16_t frameCount = in.i16();
  const int16_t trackCount = in.i16();
  if (!in.ok()) return false;
  // With no tracks the product is 0 whatever the frame count, so a negative frame count needs its
  // own test.
  if (!terminated || !in.fits(trackCount, kTrackBytes) ||
      !in.fits(int64_t(frameCount) * trackCount, kKeyBytes) || frameCount < 0)
    return refuse();
  data->frameCount = frameCount;
  data->tracks.reserve(size_t(trackCount));
  for (int16_t t = 0; t < trackCount; t++) {
    const int16_t bone = in.i16();
    if (bone < 0 || bone >= boneCount) return refuse();
    data->tracks.push_back(bone);
  }
  const size_t keyCount = size_t(frameCount) * size_t(trackCount);
  data->keys.reserve(keyCount);
  for (size_t k = 0; k < keyCount; k++) {
    BoneKey key;
    key.position = readVec3(in);
    key.rotation = readQuaternion(in);
    data->keys.push_back(key);
  }
  // Checked before the entry is made, so a cut-off animation never reaches the bone set.
  if (!in.ok()) return false;
  auto* entry = new BoneAnimEntry;
  entry->setData(data.get());
  boneSet->addAnimation(entry);
  return true;
}

}  // namespace

INode3D* ModelLoader::loadFromFile(const std::string& name) {
  // The directory is joined as it stands and needs its own trailing separator: "models/" and
  // "cars/van" give "models/cars/van.pm".
  const std::string path = (isAbsolute(name) ? "" : ModelCache::getModelDirectory()) + name + ".pm";
  std::unique_ptr<VirtFILE> file(Vfopen(path.c_str(), "rb"));
  INode3D* root = nullptr;
  bool refused = !file;
  if (file) {
    PmInput in(*file);
    const int32_t magic = in.i32();
    const int32_t version = in.ok() && magic == kMagic ? in.i32() : 0;
    if (in.ok() && magic == kMagic && version >= 1 && version <= 4) {
      PmReader reader(in, name);
      root = reader.read(version);
      refused = reader.refused();
    } else {
      // A wrong magic or version stays silent; a file too short to hold them is reported.
      refused = !in.ok();
    }
  }
  if (refused) logPrintf("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load %s", path.c_str());
  return root;
}
