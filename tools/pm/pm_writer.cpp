// tools/pm/pm_writer.cpp - encoding a PmModel little-endian, field by field.
#include "tools/pm/pm_writer.h"

#include <cstdio>
#include <cstring>

namespace pm {
namespace {

// Encodes a model in memory and then writes it out in one go. Output appends values low byte first
// whatever the machine's own order, so 11111 becomes 67 2B 00 00 in hex. encode puts the counts
// first, then meshes, materials, bones and animations; the records carry no tags or offsets, so a
// change in order or field size shifts what follows.
class Output {
 public:
  void i32(int32_t v) { bytes(uint32_t(v), 4); }
  void i16(int16_t v) { bytes(uint16_t(v), 2); }
  void u8(uint8_t v) { out.push_back(char(v)); }
  void f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    bytes(bits, 4);
  }
  void floats(const float* v, int n) {
    for (int i = 0; i < n; i++) f32(v[i]);
  }
  // Cut to size; the rest of the field is zero.
  void text(const std::string& s, size_t size) {
    std::string field = s.substr(0, size);
    field.resize(size, '\0');
    out += field;
  }
  std::string out;

 private:
  void bytes(uint32_t v, int n) {
    for (int i = 0; i < n; i++) out.push_back(char((v >> (8 * i)) & 0xFF));
  }
};

void writeMesh(Output& o, const Mesh& m) {
  o.text(m.name, 55);
  o.floats(m.position, 3);
  o.floats(m.rotation, 4);
  o.i32(int32_t(m.vertices.size()));
  o.i32(int32_t(m.faces.size()));
  o.i32(m.skinned ? 1 : 0);
  o.i32(0);
  o.i32(m.materialIndex);
  for (const Vertex& v : m.vertices) {
    o.floats(v.position, 3);
    o.i16(int16_t(v.influences.size()));
    for (const Influence& in : v.influences) {
      o.i16(in.bone);
      o.f32(in.weight);
    }
  }
  for (const Face& f : m.faces) {
    for (int32_t c : f.corners) o.i32(c);
    for (const auto& n : f.normals) o.floats(n, 3);
    for (const auto& uv : f.uv) o.floats(uv, 2);
  }
}

}  // namespace

std::string encode(const PmModel& model) {
  Output o;
  o.i32(model.magic);
  o.i32(model.version);
  o.i32(int32_t(model.meshes.size()));
  o.i32(int32_t(model.materials.size()));
  o.i32(int32_t(model.bones.size()));
  // Without bones the animation count is left out altogether, not written as 0. The early return
  // below rests on the same condition, so the two must change together.
  if (!model.bones.empty()) o.i32(int32_t(model.animations.size()));
  if (model.version == 4) {
    o.i32(int32_t(model.text.size()));
    o.out += model.text;
  }
  for (const Mesh& m : model.meshes) writeMesh(o, m);
  for (const Material& m : model.materials) {
    for (uint8_t c : m.color) o.u8(c);
    o.u8(m.flags);
    o.i32(m.shininess);
    o.text(m.texture, 40);
  }
  for (const Bone& b : model.bones) {
    o.text(b.name, 40);
    o.i16(b.parent);
    o.floats(b.position, 3);
    o.floats(b.rotation, 4);
  }
  if (model.bones.empty()) return o.out;
  for (const Animation& a : model.animations) {
    o.text(a.name, 40);
    // The number of keys is not written; it follows from frames times tracks, so the key list must
    // have that length, as 8 × 2 = 16.
    o.i16(a.frameCount);
    o.i16(int16_t(a.tracks.size()));
    for (int16_t t : a.tracks) o.i16(t);
    for (const Key& k : a.keys) {
      o.floats(k.position, 3);
      o.floats(k.rotation, 4);
    }
  }
  return o.out;
}

bool writeFile(const PmModel& model, const std::string& path) {
  const std::string bytes = encode(model);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write. It also flushes
  // buffered bytes, so a full disk may show up just here.
  return std::fclose(f) == 0 && written;
}

}  // namespace pm
