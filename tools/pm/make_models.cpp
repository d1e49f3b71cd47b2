// tools/pm/make_models.cpp - make-models, which writes the program's own .pm models into a folder.
//
//   make-models <folder>
#include "tools/pm/pm_shapes.h"
#include "tools/pm/pm_writer.h"
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace pm;

// Builds small models from ellipsoids, boxes and frustums and writes each one into the given
// folder as a .pm file. main walks a table that pairs a file name with a builder; the builder
// returns a whole PmModel by value, so the entries share no state. A builder fills the material
// list and gives its meshes indexes into that list, so the two must be kept in step by hand. A
// failed write is reported and counted, and the remaining models are still tried.
Material colour(uint8_t r, uint8_t g, uint8_t b, int32_t shininess = 0, uint8_t a = 255) {
  Material m;
  m.color[0] = r;
  m.color[1] = g;
  m.color[2] = b;
  m.color[3] = a;
  m.shininess = shininess;
  return m;
}

Mesh withMaterial(Mesh mesh, int32_t index) {
  mesh.materialIndex = index;
  return mesh;
}

// Index 0 is the slot the single material is pushed into; a fresh Mesh holds -1.
PmModel oneMesh(Mesh mesh, Material material) {
  PmModel model;
  mesh.materialIndex = 0;
  model.meshes.push_back(std::move(mesh));
  model.materials.push_back(material);
  return model;
}

PmModel apple() {
  PmModel model;
  model.materials = {colour(200, 20, 20, 30), colour(90, 60, 20)};
  model.meshes.push_back(withMaterial(ellipsoid("apple", 1, 0.9f, 1, 10, 16), 0));
  Mesh stem = withMaterial(frustum("stem", 0.08f, 0.05f, 0.8f, 1.3f, 6), 1);
  model.meshes.push_back(stem);
  return model;
}

PmModel boid() {
  // An arrow head pointing along +x.
  Mesh body = frustum("boid", 0.4f, 0, -0.6f, 0.9f, 8);
  // frustum builds along y, so swapping x and y lays the axis along x: the point at y 0.9 lands at
  // x 0.9.
  for (Vertex& v : body.vertices) std::swap(v.position[0], v.position[1]);
  for (Face& f : body.faces) {
    for (auto& n : f.normals) std::swap(n[0], n[1]);
    // Swapping two axes mirrors the mesh and turns its triangles inside out. Exchanging corners 1
    // and 2 restores the counter-clockwise winding, and the normals and texture coordinates must
    // go with their corners.
    std::swap(f.corners[1], f.corners[2]);
    std::swap(f.normals[1], f.normals[2]);
    std::swap(f.uv[1], f.uv[2]);
  }
  return oneMesh(body, colour(230, 230, 240, 20));
}

PmModel manipClose() {
  PmModel model;
  model.materials = {colour(220, 40, 40)};
  Mesh a = box("bar1", 1.4f, 0.25f, 0.25f), b = box("bar2", 0.25f, 1.4f, 0.25f);
  model.meshes = {withMaterial(a, 0), withMaterial(b, 0)};
  // The rotation is a quaternion holding the sine and cosine of half the angle: 0.3927 gives a
  // turn of 0.7854 radians, 45 degrees, about z, which makes the plus an X.
  model.meshes[0].rotation[2] = model.meshes[1].rotation[2] = std::sin(0.3927f);
  model.meshes[0].rotation[3] = model.meshes[1].rotation[3] = std::cos(0.3927f);
  return model;
}

PmModel thankyou() {
  PmModel model;
  model.materials = {colour(160, 160, 160, 40), colour(240, 200, 30)};
  model.meshes.push_back(withMaterial(frustum("pole", 0.05f, 0.05f, 0, 2, 8), 0));
  Mesh flag = withMaterial(box("2S-flag", 0.9f, 0.6f, 0.02f), 1);
  moveMesh(flag, 0.45f, 1.65f, 0);
  model.meshes.push_back(flag);
  return model;
}

PmModel foramAperture() {
  PmModel model;
  model.materials = {colour(235, 225, 200, 20), colour(120, 60, 50)};
  model.meshes.push_back(withMaterial(ellipsoid("shell", 1, 1, 1, 10, 16), 0));
  Mesh inner = withMaterial(ellipsoid("inner", 0.3f, 0.3f, 0.1f, 6, 12), 1);
  moveMesh(inner, 0, 0, 0.95f);
  model.meshes.push_back(inner);
  return model;
}

// A thread along +x on a chain of three bones, swaying.
PmModel reticulopodia() {
  PmModel model;
  Mesh thread = frustum("reticulopodia", 0.06f, 0.02f, 0, 3, 6);
  for (Vertex& v : thread.vertices) {
    std::swap(v.position[0], v.position[1]);
    // Negating z as well as swapping x and y makes this a rotation, not a mirroring, so the corner
    // order can stay as it is, unlike in boid.
    v.position[2] = -v.position[2];
    // frustum has vertices just at its two ends: x 0 gives bone 0, and x 3 is held at 2, the last
    // bone's index.
    const int16_t bone = int16_t(std::fmin(2.0f, std::floor(v.position[0])));
    v.influences.push_back({bone, 1});
  }
  for (Face& f : thread.faces)
    for (auto& n : f.normals) {
      std::swap(n[0], n[1]);
      n[2] = -n[2];
    }
  thread.skinned = true;
  thread.materialIndex = 0;
  model.meshes.push_back(thread);
  model.materials = {colour(250, 240, 210, 0, 200)};
  model.materials[0].flags = 3;
  for (int i = 0; i < 3; i++) {
    Bone b;
    b.name = "segment" + std::to_string(i + 1);
    b.parent = int16_t(i - 1);
    b.position[0] = i == 0 ? 0 : 1;
    model.bones.push_back(b);
  }
  Animation sway;
  sway.name = "sway";
  sway.frameCount = 8;
  sway.tracks = {1, 2};
  // Frames outside and tracks inside give the key order Animation needs: 8 frames of 2 tracks make
  // 16 keys. A frame 8 would repeat frame 0, so the cycle closes without it.
  for (int f = 0; f < sway.frameCount; f++) {
    // Half the angle, as the quaternion needs: frame 2 has the peak of 0.15, a turn of 0.3 radians
    // about y.
    const float half = 0.15f * std::sin(2 * 3.14159265f * float(f) / float(sway.frameCount));
    for (int t = 0; t < 2; t++) {
      Key k;
      k.position[0] = 1;
      k.rotation[1] = std::sin(half);
      k.rotation[3] = std::cos(half);
      sway.keys.push_back(k);
    }
  }
  model.animations.push_back(sway);
  return model;
}

// A ground disc with a few rocks.
PmModel vandor() {
  PmModel model;
  model.materials = {colour(110, 150, 80), colour(130, 125, 120, 10)};
  Mesh ground = withMaterial(frustum("ground", 40, 40, -0.5f, 0, 32), 0);
  model.meshes.push_back(ground);
  // x, y, z and radius. Centres at y 0 are level with the ground's top, so the rocks are half
  // sunk; radius 2 rises to 1.2.
  const float rocks[][4] = {{8, 0, 5, 1.5f}, {-12, 0, 3, 2}, {4, 0, -15, 1}, {-6, 0, -9, 2.5f}};
  for (const auto& r : rocks) {
    Mesh rock = withMaterial(ellipsoid("rock", r[3], r[3] * 0.6f, r[3], 5, 8), 1);
    moveMesh(rock, r[0], r[1], r[2]);
    model.meshes.push_back(rock);
  }
  return model;
}

PmModel neuroLight() {
  PmModel model;
  model.materials = {colour(80, 80, 90, 20), colour(255, 250, 180)};
  model.materials[1].flags = 0;
  model.meshes.push_back(withMaterial(frustum("base", 0.12f, 0.08f, 0, 0.1f, 8), 0));
  Mesh bulb = withMaterial(ellipsoid("light", 0.1f, 0.1f, 0.1f, 6, 8), 1);
  // Sets the mesh's own position and leaves its vertices around the origin, unlike moveMesh. The
  // bulb then spans y 0.1 to 0.3 and rests on the base.
  bulb.position[1] = 0.2f;
  model.meshes.push_back(bulb);
  return model;
}

// The VR laser pointer, held pointing along -z: a body ending where the ray starts, and its "button" on top.
PmModel laser() {
  PmModel model;
  model.materials = {colour(60, 60, 70, 30), colour(220, 40, 40, 10)};
  Mesh body = withMaterial(box("body", 8, 6, 33), 0);
  moveMesh(body, 0, 0, -16.5f);
  model.meshes.push_back(body);
  Mesh button = withMaterial(box("button", 3, 2, 4), 1);
  moveMesh(button, 0, 4, -8);
  model.meshes.push_back(button);
  return model;
}

struct Entry {
  const char* name;
  std::function<PmModel()> make;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-models <folder>\n");
    return 2;
  }
  const Entry models[] = {
      {"apple", apple},
      {"kulka", [] { return oneMesh(ellipsoid("kulka", 1, 1, 1, 8, 12), colour(255, 255, 255)); }},
      {"kulka2", [] { return oneMesh(ellipsoid("kulka2", 1, 1, 1, 12, 20), colour(255, 255, 255, 40)); }},
      {"boid", boid},
      {"manip-close", manipClose},
      {"thankyou", thankyou},
      {"foram-aperture", foramAperture},
      {"reticulopodia", reticulopodia},
      {"vandor", vandor},
      {"neuro-light", neuroLight},
      {"laser", laser},
      {"neuro-bend", [] { return oneMesh(frustum("bend", 0.15f, 0.15f, -0.05f, 0.05f, 10), colour(220, 60, 60)); }},
      {"neuro-rot", [] { return oneMesh(frustum("rot", 0.12f, 0.12f, -0.15f, 0.15f, 10), colour(60, 60, 220)); }},
      {"neuro-g", [] { return oneMesh(ellipsoid("g", 0.1f, 0.1f, 0.1f, 6, 8), colour(230, 200, 40)); }},
      {"neuro-t", [] { return oneMesh(frustum("t", 0.08f, 0, 0, 0.25f, 8), colour(60, 200, 60)); }},
      {"neuro-s", [] { return oneMesh(ellipsoid("s", 0.08f, 0.12f, 0.08f, 6, 8), colour(200, 80, 200)); }},
      {"neuro-water", [] { return oneMesh(ellipsoid("water", 0.1f, 0.06f, 0.1f, 6, 8), colour(60, 140, 240)); }},
      {"neuro-sti", [] { return oneMesh(box("sti", 0.15f, 0.05f, 0.15f), colour(150, 100, 40)); }},
  };
  const std::string folder = argv[1];
  int failures = 0;
  for (const Entry& e : models) {
    const std::string path = folder + "/" + e.name + ".pm";
    // The folder must already exist, since opening a file for writing does not create it.
    if (!writeFile(e.make(), path)) {
      std::fprintf(stderr, "make-models: cannot write %s\n", path.c_str());
      failures++;
    }
  }
  return failures ? 1 : 0;
}
