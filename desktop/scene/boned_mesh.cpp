// desktop/scene/boned_mesh.cpp - skinning a mesh by its bones or by the wind, and cloning it with its bone set.
#include "desktop/scene/boned_mesh.h"

#include "desktop/scene/szmatex/szmatex_bone_wind.h"
#include <cmath>

namespace {

// Reused by every skinned mesh; never shrinks.
std::vector<Matrix4>& inverseBindScratch() {
  static std::vector<Matrix4> list;
  return list;
}

// Beyond the current set's bone count this may hold matrices left over from a larger set, so index
// it only within that count.
std::vector<Matrix4>& poseScratch() {
  static std::vector<Matrix4> list;
  return list;
}

// Bone i's matrix relative to reference, from bone `first` on; bones that are missing keep the identity.
void boneMatrices(const BoneSet& set, const INode3D* reference, size_t first, std::vector<Matrix4>& out) {
  if (out.size() < set.bones.size()) out.resize(set.bones.size());
  for (size_t i = first; i < set.bones.size(); i++) {
    if (set.bones[i])
      set.bones[i]->matrixRelativeTo(reference, out[i]);
    else
      out[i].setIdentity();
  }
}

bool validEntry(const BoneSkinEntry& e, size_t boneCount, size_t vertexCount) {
  return e.bone >= 0 && size_t(e.bone) < boneCount && e.vertex >= 0 && size_t(e.vertex) < vertexCount;
}

}  // namespace

// Converts the bind pose into bone space: an entry's position and normal go through the inverse of
// its bone's matrix, so that applying the bone's matrix later gives the mesh point back. Run it
// while the bones stand in the bind pose, and once per skinDef, since it strips vertex numbers
// that a second run would need.
void BonedMesh::prepareSkin() {
  if (!boneSet || !skinDef || boneSet->bones.empty() || !boneSet->bones[0]) return;
  const BoneSet& set = *boneSet.get();
  const size_t first = set.szmatex ? 1 : 0;
  std::vector<Matrix4>& inverseBind = inverseBindScratch();
  boneMatrices(set, set.bones[0]->getParent(), first, inverseBind);
  for (size_t i = first; i < set.bones.size(); i++) inverseBind[i] = inverseBind[i].rigidInverse();
  const bool withNormals = normals.size() == positions.size() && !normals.empty();
  std::vector<BoneSkinEntry>& entries = skinDef->entries;
  for (size_t k = 0; k < entries.size(); k++) {
    BoneSkinEntry& e = entries[k];
    if (!validEntry(e, set.bones.size(), positions.size())) continue;
    const size_t v = size_t(e.vertex);
    // In such a set bone 0 gets no matrix, since first is 1; its entries keep the mesh position,
    // which the wind displaces.
    if (set.szmatex && e.bone == 0) {
      e.position = positions[v];
    } else {
      const Matrix4& m = inverseBind[size_t(e.bone)];
      e.position = m.transformPoint(positions[v]);
      if (withNormals) e.normal = m.transformVector(normals[v]);
    }
  }
  // Only the last entry of a run on one vertex keeps its number.
  for (size_t k = 0; k + 1 < entries.size(); k++)
    if (entries[k].vertex >= 0 && entries[k + 1].vertex == entries[k].vertex) entries[k].vertex = -1;
}

void BonedMesh::updateSkin(const INode3D* reference) {
  if (!boneSet || !skinDef) return;
  BoneSet& set = *boneSet.get();
  // A skeleton given no wind of its own sways with the process-wide one.
  BoneWind* wind = set.wind ? set.wind : &szmatexBoneWind();
  // The first mesh to see a new tick advances the field and raises the set's shared counter; the
  // set's other meshes then find the tick known but the counter changed, and still reskin.
  if (set.szmatex && wind && wind->tick() != set.lastWindTick) {
    set.lastWindTick = wind->tick();
    set.poseCounter++;
    wind->updateLargeField();
  }
  if (set.poseCounter == lastPose) return;
  lastPose = set.poseCounter;
  if (skinDef->entries.empty()) return;
  if (set.szmatex) {
    if (wind) swayWithWind(*wind, wind->strength());
    return;
  }
  std::vector<Matrix4>& matrices = poseScratch();
  boneMatrices(set, reference, 0, matrices);
  followBones(matrices);
}

void BonedMesh::swayWithWind(BoneWind& wind, float strength) {
  const double k = double(strength) / 500.0;
  const Vec2f velocity = wind.largeFieldVelocity();
  bool written = false;
  for (const BoneSkinEntry& e : skinDef->entries) {
    if (e.vertex < 0 || size_t(e.vertex) >= positions.size()) continue;
    // Offsets start from the stored position, not the current one, so sway does not build up. With
    // strength 500, noise 0.85 and weight 1, g is 1 and the point moves by the velocity itself; y
    // is left alone.
    const double g = (wind.sampleLargeField(e.position.x, e.position.z) + 0.15) * k * double(e.weight);
    Vec3f& p = positions[size_t(e.vertex)];
    p.x = float(double(e.position.x) + double(velocity.x) * g);
    p.z = float(double(e.position.z) + double(velocity.y) * g);
    written = true;
  }
  if (written) dirty = true;
}

void BonedMesh::followBones(const std::vector<Matrix4>& matrices) {
  const size_t boneCount = boneSet->bones.size();
  const bool withNormals = normals.size() == positions.size() && !normals.empty();
  Vec3f position{0, 0, 0}, normal{0, 0, 0};
  bool written = false;
  for (const BoneSkinEntry& e : skinDef->entries) {
    if (e.bone >= 0 && size_t(e.bone) < boneCount) {
      const Matrix4& m = matrices[size_t(e.bone)];
      position = position + m.transformPoint(e.position) * e.weight;
      if (withNormals) normal = normal + m.transformVector(e.normal) * e.weight;
    }
    // A negative number means more entries follow for this vertex: with vertex numbers −1, −1, 7
    // the three weighted results are summed and written to 7.
    if (e.vertex < 0) continue;
    if (size_t(e.vertex) < positions.size()) {
      positions[size_t(e.vertex)] = position;
      if (withNormals) {
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        // Adding weighted normals of differing directions shortens them, so the length is
        // restored.
        normals[size_t(e.vertex)] = length > 0 ? normal * (1 / length) : normal;
      }
      written = true;
    }
    position = normal = Vec3f{0, 0, 0};
  }
  if (written) dirty = true;
}

BonedMesh* BonedMesh::clone() const {
  auto* copy = new BonedMesh;
  copyGeometryInto(*copy);
  copy->dirty = true;
  // BoneSet::clone copies poseCounter as well, so a copy with a freshly cloned set is skinned
  // again only at the next new pose.
  copy->lastPose = lastPose;
  if (boneSet) {
    // Meshes sharing a set must share its copy too: the first one cloned makes and registers it,
    // and later ones find it here.
    if (auto* cloned = static_cast<BoneSet*>(INode3D::findClone(boneSet.get()))) {
      copy->setBoneSet(cloned);
    } else {
      BoneSet* own = boneSet->clone();
      copy->setBoneSet(own);
      own->decref();
    }
  }
  // Shared, not duplicated: skinning only reads the entries, whereas prepareSkin on either mesh
  // would change both.
  copy->skinDef = skinDef;
  return copy;
}
