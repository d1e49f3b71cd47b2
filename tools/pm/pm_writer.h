// tools/pm/pm_writer.h - PmModel, a model held as the records of a .pm file, and its encoder.
//
// The writer encodes exactly what it is given: counts come from the lists,
// names are cut to their field (a name filling its field has no terminating
// 0 byte), and nothing is checked, so tests can also write broken files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pm {

constexpr int32_t kMagic = 11111;

struct Influence {
  int16_t bone = 0;
  float weight = 1;
};

struct Vertex {
  float position[3] = {0, 0, 0};
  std::vector<Influence> influences;
};

// One triangle; uv is stored as the file holds it (v measured from the other edge).
struct Face {
  int32_t corners[3] = {0, 0, 0};
  float normals[3][3] = {};
  float uv[3][2] = {};
};

struct Mesh {
  std::string name;  // "2S-" in front: two-sided
  float position[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
  bool skinned = false;
  int32_t materialIndex = -1;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
};

struct Material {
  uint8_t color[4] = {255, 255, 255, 255};
  uint8_t flags = 1;  // bit 0: lit, bit 1: alpha test
  int32_t shininess = 0;
  std::string texture;
};

struct Bone {
  std::string name;
  int16_t parent = -1;  // negative: hangs from the model root
  float position[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};
};

struct Key {
  float position[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};
};

// keys[f × tracks.size() + t] is frame f of track t.
struct Animation {
  std::string name;
  int16_t frameCount = 0;
  std::vector<int16_t> tracks;
  std::vector<Key> keys;
};

struct PmModel {
  int32_t magic = kMagic;
  int32_t version = 4;
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<Bone> bones;
  std::vector<Animation> animations;  // written only when there are bones
  std::string text;                   // written only in version 4
};

// The file's bytes.
std::string encode(const PmModel& model);
// False when the file cannot be written completely.
bool writeFile(const PmModel& model, const std::string& path);

}  // namespace pm
