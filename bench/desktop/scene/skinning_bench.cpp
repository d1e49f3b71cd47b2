// bench/desktop/scene/skinning_bench.cpp - skinning a 10 000-vertex mesh by four bones per vertex, and posing a 30-bone animation between keys.
#include "desktop/scene/bone_set.h"
#include "desktop/scene/boned_mesh_node3d.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_SkinTenThousandVerticesFourBones(benchmark::State& state) {
  BonedMeshNode3D node;
  INode3D* bones[4];
  auto* set = new BoneSet;
  for (int b = 0; b < 4; b++) {
    bones[b] = new INode3D;
    bones[b]->setPosition({float(b), 0, 0});
    node.addChild(bones[b]);
    // The position in this list is the number that the skin entries use in e.bone, so both loops
    // must count bones in the same order.
    set->bones.push_back(bones[b]);
  }
  auto* skin = new BoneSkinDef;
  BonedMesh* mesh = node.getBonedMesh();
  for (int v = 0; v < 10000; v++) {
    mesh->positions.push_back({float(v % 100) * 0.1f, float(v / 100) * 0.1f, 0});
    mesh->normals.push_back({0, 0, 1});
    for (int b = 0; b < 4; b++) {
      BoneSkinEntry e;
      e.bone = b;
      e.vertex = v;
      // Four entries of 0.25 add up to 1 for each vertex, 40 000 entries in all.
      e.weight = 0.25f;
      skin->entries.push_back(e);
    }
  }
  mesh->setBoneSet(set);
  mesh->setSkinDef(skin);
  // Drops the creator's references once the mesh has been given both objects. The loop still uses
  // set, which now lives on the mesh's reference.
  set->decref();
  skin->decref();
  // Comes after the positions, normals, bones and skin entries are all in place, and before the
  // first updateSkin.
  mesh->prepareSkin();
  float angle = 0;
  for (auto _ : state) {
    angle += 0.01f;
    bones[1]->setRotation(Quaternion::fromAxisAngle(angle, Vec3f{0, 0, 1}));
    // The bone is turned directly rather than through an animation entry, so the change of pose is
    // counted by hand.
    set->poseCounter++;
    mesh->updateSkin(&node);
    benchmark::DoNotOptimize(mesh->positions.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SkinTenThousandVerticesFourBones)->Unit(benchmark::kMicrosecond);

void BM_SetTimeThirtyBones(benchmark::State& state) {
  INode3D root;
  BoneSet set;
  auto* data = new BoneAnimData;
  data->frameCount = 10;
  for (int b = 0; b < 30; b++) {
    auto* bone = new INode3D;
    root.addChild(bone);
    set.bones.push_back(bone);
    data->tracks.push_back(b);
  }
  // Keys are stored frame by frame, 30 to a frame: bone 5 of frame 2 is at 2 * 30 + 5 = 65.
  // Swapping the loops would give bones each other's keys.
  for (int f = 0; f < 10; f++)
    for (int b = 0; b < 30; b++)
      data->keys.push_back({{float(f), float(b), 0}, Quaternion::fromAxisAngle(float(f + b) * 0.1f, Vec3f{0, 1, 0})});
  auto* entry = new BoneAnimEntry;
  entry->setData(data);
  data->decref();
  set.addAnimation(entry);
  float t = 0;
  for (auto _ : state) {
    // Frames are numbered 0 to 9, so time wraps at 9: 8.88 + 0.37 = 9.25 becomes 0.25.
    t = std::fmod(t + 0.37f, 9.0f);
    entry->setTime(t + 0.01f);  // never on a key: always interpolated
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_SetTimeThirtyBones)->Unit(benchmark::kMicrosecond);

}  // namespace
