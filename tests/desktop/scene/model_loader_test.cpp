// tests/desktop/scene/model_loader_test.cpp - .pm files written by our writer, read back into nodes, materials, bones and animations; broken files refused whole.
#include "desktop/scene/model_loader.h"

#include "desktop/base/frozen_file_system.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/boned_mesh_node3d.h"
#include "desktop/scene/model_cache.h"
#include "tests/foundation/memory_files.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include "tools/pm/pm_writer.h"
#include <cstring>
#include <functional>
#include <memory>

namespace {

using pm::PmModel;

// A square of 4 vertices and 2 faces in the z = 0 plane; corner (u, v) as stored is (x, y) of the corner.
pm::Mesh square(const std::string& name) {
  // Normals and texture coordinates belong to the corners of a face, not to the vertices, so a
  // vertex used by two faces stores them twice. Both faces wind counter-clockwise seen from +z,
  // matching the normal that is set.
  pm::Mesh mesh;
  mesh.name = name;
  const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& p : xy) {
    pm::Vertex v;
    v.position[0] = p[0];
    v.position[1] = p[1];
    mesh.vertices.push_back(v);
  }
  const int32_t faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& corners : faces) {
    pm::Face f;
    for (int k = 0; k < 3; k++) {
      f.corners[k] = corners[k];
      f.normals[k][2] = 1;
      f.uv[k][0] = xy[corners[k]][0];
      f.uv[k][1] = xy[corners[k]][1];
    }
    mesh.faces.push_back(f);
  }
  return mesh;
}

// The parent is an index into the model's bone list, and -1 makes the bone a root. Only x is set,
// so bones built here lie along the x axis.
pm::Bone bone(const std::string& name, int16_t parent, float x) {
  pm::Bone b;
  b.name = name;
  b.parent = parent;
  b.position[0] = x;
  return b;
}

// One skinned square on a two-bone chain, one material, one animation of 2 frames on both bones, a text.
PmModel skinnedArm() {
  // The offsets and sizes below are worked out from this exact model. A change to its text, its
  // first mesh or its animation has to be carried over to them.
  PmModel model;
  pm::Mesh arm = square("arm");
  arm.skinned = true;
  arm.materialIndex = 0;
  // Even vertices follow the shoulder and odd ones the elbow, each with full weight, so both bones
  // are in use.
  for (size_t i = 0; i < arm.vertices.size(); i++) arm.vertices[i].influences = {{int16_t(i % 2), 1}};
  model.meshes.push_back(arm);
  model.materials.push_back(pm::Material{});
  model.bones = {bone("shoulder", -1, 0), bone("elbow", 0, 1)};
  pm::Animation wave;
  wave.name = "wave";
  wave.frameCount = 2;
  wave.tracks = {0, 1};
  // One key for each track in each frame: 2 frames times 2 tracks.
  wave.keys.resize(4);
  model.animations.push_back(wave);
  model.text = "kind=arm";
  return model;
}

// Overwrites four bytes in place, lowest byte first; -1 becomes four bytes of 0xFF. Going through
// uint32_t keeps the shifts well defined for negative values. The field must lie wholly inside the
// string, since nothing is checked here.
void putInt32(std::string& bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; i++) bytes[at + size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}
void putInt16(std::string& bytes, size_t at, int16_t v) {
  bytes[at] = char(uint16_t(v) & 0xFF);
  bytes[at + 1] = char(uint16_t(v) >> 8);
}

// Where skinnedArm's fields are.
constexpr size_t kTextLengthAt = 24;
// The text length takes the 4 bytes from 24 to 27 and the text the next 8, so the first mesh
// starts at 36. The tests below find its vertex count at 83 and its face count at 87 from there.
constexpr size_t kMeshAt = 28 + 8;  // header with bones, the text length and "kind=arm"
// Skips the mesh's 103 bytes of fixed fields and the 12 bytes of the first vertex's position: 36 +
// 103 + 12 = 151.
constexpr size_t kFirstInfluenceCountAt = kMeshAt + 103 + 12;
// Counted back from the end, because the animation is written last. It takes 44 bytes of fixed
// fields, 2 tracks of 2 bytes and 4 keys of 28 bytes, 160 in all. The frame count is at 40 and the
// track count at 42 within it.
size_t animationAt(const std::string& bytes) { return bytes.size() - (44 + 2 * 2 + 28 * 4); }

class ModelLoaderGL : public SceneGL {
 protected:
  void TearDown() override {
    // Textures that the loaded materials asked for are purged before the base fixture is torn
    // down. The trees that used them were locals of the test body and are already gone.
    CTexture::purgeUnused();
    ModelCache::setModelDirectory("");
    SceneGL::TearDown();
  }
  // The model written as /m.pm and read back.
  std::unique_ptr<INode3D> load(const PmModel& model, const std::string& name = "/m") {
    // The file is stored under the bare name plus ".pm", so this finds it only while the model
    // directory is empty or the name starts with "/".
    files.files[name + ".pm"] = pm::encode(model);
    return std::unique_ptr<INode3D>(ModelLoader::loadFromFile(name));
  }
  // Null for a node that is not a mesh node, which the tests use to tell a plain group from a
  // mesh.
  static CMeshNode3D* mesh(INode3D* node) { return dynamic_cast<CMeshNode3D*>(node); }

  MemoryFileSystem files;
};

// Lists the direct children in order and goes no deeper, so a nested bone shows up only when its
// parent is asked.
std::vector<std::string> childNames(const INode3D& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.childCount(); i++) names.push_back(node.getChild(i)->name);
  return names;
}

TEST_F(ModelLoaderGL, TheTreeFollowsTheMeshAndBoneCounts) {
  PmModel one;
  one.meshes = {square("body")};
  one.meshes[0].skinned = true;
  // Two bones have parent -1 and become children of the root, in list order; "knee" hangs below
  // "hip". With a single mesh, the mesh node itself is the root.
  one.bones = {bone("hip", -1, 0), bone("knee", 0, 1), bone("tail", -1, 2)};
  std::unique_ptr<INode3D> root = load(one);
  ASSERT_TRUE(root);
  EXPECT_TRUE(dynamic_cast<BonedMeshNode3D*>(root.get()));
  EXPECT_EQ(root->name, "body");
  EXPECT_EQ(childNames(*root), (std::vector<std::string>{"hip", "tail"}));
  EXPECT_EQ(childNames(*root->getChild(0)), std::vector<std::string>{"knee"});

  PmModel three;
  three.meshes = {square("a"), square("b"), square("c")};
  root = load(three);
  ASSERT_TRUE(root);
  // Several meshes get a plain group without a name as their root, and each mesh becomes a child
  // of it.
  EXPECT_EQ(mesh(root.get()), nullptr);
  EXPECT_EQ(root->name, "");
  EXPECT_EQ(childNames(*root), (std::vector<std::string>{"a", "b", "c"}));

  three.bones = {bone("hip", -1, 0), bone("knee", 0, 1), bone("tail", -1, 2)};
  root = load(three);
  ASSERT_TRUE(root);
  // The root bones come before the meshes. None of these meshes is skinned, so the bone nodes are
  // built for the model as a whole.
  EXPECT_EQ(childNames(*root), (std::vector<std::string>{"hip", "tail", "a", "b", "c"}));
}

TEST_F(ModelLoaderGL, MeshesBecomeUnindexedTriangleLists) {
  PmModel model;
  model.meshes = {square("2S-leaf"), square("leaf")};
  // Moves u away from the corner's x, which is 0, so the check below can't pass by reading a
  // position.
  model.meshes[0].faces[0].uv[0][0] = 0.25f;
  model.meshes[0].faces[0].uv[0][1] = 0;
  std::unique_ptr<INode3D> root = load(model);
  ASSERT_TRUE(root);
  CMeshNode3D* twoSided = mesh(root->getChild(0));
  CMeshNode3D* oneSided = mesh(root->getChild(1));
  ASSERT_TRUE(twoSided && oneSided);
  // The prefix "2S-" is a marker: it switches on twoSided and is cut from the node's name.
  EXPECT_EQ(twoSided->name, "leaf");
  EXPECT_TRUE(twoSided->getMesh()->twoSided);
  EXPECT_FALSE(oneSided->getMesh()->twoSided);
  const CMesh& m = *twoSided->getMesh();
  // 2 faces of 3 corners give 6 positions, though the file has only 4 vertices; shared vertices
  // are repeated. With 2 texture values for each corner there are 12.
  EXPECT_EQ(m.positions.size(), 6u);
  EXPECT_EQ(m.normals.size(), 6u);
  EXPECT_EQ(m.texCoords.size(), 12u);
  EXPECT_TRUE(m.indices.empty());
  EXPECT_TRUE(m.colors.empty());
  EXPECT_FLOAT_EQ(m.texCoords[0], 0.25f);
  EXPECT_FLOAT_EQ(m.texCoords[1], 1.0f) << "v is flipped";
  // Second face (0, 2, 3): its last corner is vertex 3 at (0, 1).
  EXPECT_FLOAT_EQ(m.positions[5].x, 0);
  EXPECT_FLOAT_EQ(m.positions[5].y, 1);
  EXPECT_FLOAT_EQ(m.normals[5].z, 1);
  EXPECT_FLOAT_EQ(m.texCoords[11], 0) << "stored v 1 becomes 0";
}

TEST_F(ModelLoaderGL, OnlyPlainMeshesTakeTheirTransform) {
  PmModel model = skinnedArm();
  model.meshes.push_back(square("plain"));
  // Both meshes get the same transform, so the difference in the result comes from one of them
  // being skinned. The rotation is a quaternion with w last; z = 1 and w = 0 is the half turn.
  for (pm::Mesh& m : model.meshes) {
    m.position[0] = 3;
    m.rotation[2] = 1;  // half a turn about z
    m.rotation[3] = 0;
  }
  std::unique_ptr<INode3D> root = load(model);
  ASSERT_TRUE(root);
  INode3D* skinned = root->findChild("arm", false);
  INode3D* plain = root->findChild("plain", false);
  ASSERT_TRUE(skinned && plain);
  // The skinned mesh keeps the identity although its file entry says x = 3. The plain one is moved
  // by 3 and turned, so the direction +x comes out as -x.
  EXPECT_TRUE(skinned->localMatrix().identity);
  EXPECT_FLOAT_EQ(plain->getPosition().x, 3);
  EXPECT_NEAR(plain->localMatrix().transformVector(Vec3f{1, 0, 0}).x, -1, 1e-6);
}

TEST_F(ModelLoaderGL, EachCornerGetsItsVertexInfluences) {
  PmModel model;
  model.meshes = {square("patch")};
  pm::Mesh& m = model.meshes[0];
  m.skinned = true;
  m.vertices[2].influences = {{0, 0.25f}, {1, 0.75f}};
  // Vertex 2 at corners 2 and 4 of the square, and corner 6 of a third face.
  m.faces.push_back(m.faces[1]);
  m.faces[2].corners[0] = 2;
  m.faces[2].corners[1] = 3;
  m.faces[2].corners[2] = 0;
  model.bones = {bone("a", -1, 0), bone("b", 0, 1)};
  std::unique_ptr<INode3D> root = load(model);
  ASSERT_TRUE(root);
  BonedMesh* boned = dynamic_cast<BonedMeshNode3D*>(root.get())->getBonedMesh();
  ASSERT_TRUE(boned && boned->getSkinDef());
  EXPECT_EQ(boned->getBoneSet()->bones.size(), 2u);
  const std::vector<BoneSkinEntry>& entries = boned->getSkinDef()->entries;
  // Two influences at three corners make 6 entries; the other vertices have no influences and add
  // none.
  ASSERT_EQ(entries.size(), 6u);
  const int corners[3] = {2, 4, 6};
  // Entries come in pairs, one pair for each corner. For k = 3 that means bone 1 with weight 0.75
  // and, as the last of its pair, corner number 4.
  for (size_t k = 0; k < 6; k++) {
    EXPECT_EQ(entries[k].bone, int(k % 2)) << k;
    EXPECT_FLOAT_EQ(entries[k].weight, k % 2 ? 0.75f : 0.25f) << k;
    // The skin's runs: only the last entry of a position carries its number.
    EXPECT_EQ(entries[k].vertex, k % 2 ? corners[k / 2] : -1) << k;
  }
  // The skin set-up ran: bone b sits at x = 1, so the corner at (1, 1) is (0, 1) in its space.
  EXPECT_FLOAT_EQ(entries[1].position.x, 0);
  EXPECT_FLOAT_EQ(entries[1].position.y, 1);
}

TEST_F(ModelLoaderGL, MaterialsAndTheirTextures) {
  struct Case {
    int32_t materialIndex;
    uint8_t flags;
    const char* texture;
    const char* modelName;
    bool hasMaterial;
    const char* wantedTexture;  // null: none
    bool lit;
    float threshold;
  };
  // A material index outside the list leaves the mesh without a material but does not refuse the
  // file. In the flags, bit 0 is lighting and bit 1 sets the threshold to 0.6. Texture names lose
  // their extension, though not at a dot inside a directory. A relative one gets the directory of
  // a relative model name, so "bark.png" in "plants/tree" is "plants/bark"; a leading "/" on
  // either name prevents that. The last name is returned as its first 40 characters.
  const Case cases[] = {
      {-1, 1, "", "/m", false, nullptr, true, 0},
      {1, 1, "", "/m", false, nullptr, true, 0},
      {0, 0, "", "/m", true, nullptr, false, 0},
      {0, 3, "", "/m", true, nullptr, true, 0.6f},
      {0, 1, "/wood.png", "plants/tree", true, "wood", true, 0},
      {0, 1, "bark.png", "plants/tree", true, "plants/bark", true, 0},
      {0, 1, "bark.png", "tree", true, "bark", true, 0},
      {0, 1, "bark.png", "/plants/tree", true, "bark", true, 0},
      {0, 1, "my.dir/bark", "tree", true, "my.dir/bark", true, 0},
      {0, 1, "0123456789012345678901234567890123456789.png", "tree", true,
       "0123456789012345678901234567890123456789", true, 0},
  };
  for (const Case& c : cases) {
    PmModel model;
    model.meshes = {square("m")};
    model.meshes[0].materialIndex = c.materialIndex;
    pm::Material material;
    material.color[0] = 10;
    material.flags = c.flags;
    material.shininess = 7;
    material.texture = c.texture;
    model.materials = {material};
    std::unique_ptr<INode3D> root = load(model, c.modelName);
    ASSERT_TRUE(root) << c.texture;
    CMaterial* m = mesh(root.get())->getMaterial();
    ASSERT_EQ(m != nullptr, c.hasMaterial) << c.materialIndex;
    // Without a material there is nothing more to check.
    if (!m) continue;
    EXPECT_EQ(m->color[0], 10);
    EXPECT_EQ(m->shininess, 7);
    EXPECT_EQ(m->lighting, c.lit) << int(c.flags);
    EXPECT_FLOAT_EQ(m->alphaThreshold, c.threshold) << int(c.flags);
    ASSERT_EQ(m->textures[0].get() != nullptr, c.wantedTexture != nullptr) << c.texture;
    if (c.wantedTexture) {
      // No image is put into the memory files, so the check rests on the name the texture was
      // asked for by.
      EXPECT_EQ(m->textures[0]->name, c.wantedTexture) << c.texture;
    }
  }
}

TEST_F(ModelLoaderGL, BonesAnimationsAndText) {
  PmModel model = skinnedArm();
  // The bone set's flag needs the exact name "Szmatex"; this longer name must not set it, and the
  // second load below shows the one that does.
  model.bones[1].name = "Szmatex2";
  std::unique_ptr<INode3D> root = load(model);
  ASSERT_TRUE(root);
  BoneSet* set = dynamic_cast<BonedMeshNode3D*>(root.get())->getBonedMesh()->getBoneSet();
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->szmatex);
  ASSERT_EQ(set->animationCount(), 1);
  const BoneAnimData& wave = *set->getAnimation(0)->data.get();
  EXPECT_EQ(wave.name, "wave");
  EXPECT_EQ(wave.frameCount, 2);
  EXPECT_EQ(wave.tracks, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(wave.keys.size(), 4u);
  EXPECT_EQ(root->getProperty("kind"), "arm");

  model.bones[1].name = "Szmatex";
  root = load(model);
  ASSERT_TRUE(root);
  EXPECT_TRUE(dynamic_cast<BonedMeshNode3D*>(root.get())->getBonedMesh()->getBoneSet()->szmatex);

  struct Case {
    int32_t version;
    const char* text;
    const char* properties;
  };
  // The text becomes the root's properties only from version 4 on. Versions 1 and 3 load as well,
  // but the same kind of text is ignored there.
  const Case texts[] = {{3, "kind=food", ""}, {4, "", ""}, {4, "kind=food", "kind=food"}, {1, "x=y", ""}};
  for (const Case& c : texts) {
    PmModel plain;
    plain.version = c.version;
    plain.meshes = {square("m")};
    plain.text = c.text;
    root = load(plain);
    ASSERT_TRUE(root) << c.version;
    EXPECT_EQ(root->properties, c.properties) << c.version;
  }
  // `root` still holds the last case, version 1, whose properties are empty, so a missing key
  // reads as "".
  EXPECT_EQ(root->getProperty("kind"), "");
  // This model keeps the writer's default version, which is one that carries the text. The
  // temporary root lives until the comparison is done.
  EXPECT_EQ(load([] {
              PmModel m;
              m.meshes = {square("m")};
              m.text = "kind=food";
              return m;
            }())->getProperty("kind"),
            "food");
}

TEST_F(ModelLoaderGL, WrongMagicOrVersionIsSilentAndAMissingFileWarns) {
  LogCapture log;
  // Versions 0 and 5 lie just outside the accepted range of 1 to 4. A file with the wrong magic or
  // version gives null without a word in the log, and so does a model with neither meshes nor
  // bones.
  const int32_t headers[][2] = {{11112, 4}, {11111, 0}, {11111, 5}};
  for (const auto& h : headers) {
    PmModel model;
    model.magic = h[0];
    model.version = h[1];
    model.meshes = {square("m")};
    EXPECT_EQ(load(model), nullptr) << h[0] << " " << h[1];
  }
  PmModel empty;
  EXPECT_EQ(load(empty), nullptr) << "no mesh";
  EXPECT_TRUE(log.entries().empty());

  ModelCache::setModelDirectory("meshes/");
  EXPECT_EQ(ModelLoader::loadFromFile("x"), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load meshes/x.pm"));
  // Stored by its full path, since the loader puts the model directory in front of a relative
  // name: "plants/fern" is looked up as "meshes/plants/fern.pm".
  files.files["meshes/plants/fern.pm"] = pm::encode(skinnedArm());
  EXPECT_NE(std::unique_ptr<INode3D>(ModelLoader::loadFromFile("plants/fern")), nullptr) << "relative names";
}

TEST_F(ModelLoaderGL, EveryShortenedFileIsRefused) {
  const std::string whole = pm::encode(skinnedArm());
  // Cuts the file after every byte from 8 up to one short of the whole, so the end falls inside
  // every kind of record once. No cut may produce a partly built tree.
  for (size_t size = 8; size < whole.size(); size++) {
    files.files["/cut.pm"] = whole.substr(0, size);
    // A fresh capture for each size makes the count of 1 mean one warning for this file.
    LogCapture log;
    EXPECT_EQ(std::unique_ptr<INode3D>(ModelLoader::loadFromFile("/cut")), nullptr) << size;
    EXPECT_EQ(log.entries().size(), 1u) << size;
    EXPECT_TRUE(log.has("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load /cut.pm")) << size;
  }
}

TEST_F(ModelLoaderGL, UntrustworthyFilesAreRefusedWhole) {
  // `change` edits the model before it is encoded. `patch` edits the bytes afterwards, for counts
  // that the model can't express because they follow from the sizes of its lists. Each case uses
  // one of the two and leaves the other null.
  struct Case {
    const char* note;
    std::function<void(PmModel&)> change;
    std::function<void(std::string&)> patch;
  };
  // These names fill their fields to the last byte, 55 for a mesh and 40 for a bone or an
  // animation, and leave no room for the closing 0. One character less is accepted, as the next
  // test shows.
  const std::string long55(55, 'n'), long40(40, 'n');
  const Case cases[] = {
      {"negative text length", nullptr, [](std::string& b) { putInt32(b, kTextLengthAt, -1); }},
      {"text longer than the file", nullptr, [](std::string& b) { putInt32(b, kTextLengthAt, 1 << 20); }},
      {"negative vertex count", nullptr, [](std::string& b) { putInt32(b, kMeshAt + 83, -1); }},
      {"vertex count beyond the file", nullptr, [](std::string& b) { putInt32(b, kMeshAt + 83, 1 << 28); }},
      {"negative face count", nullptr, [](std::string& b) { putInt32(b, kMeshAt + 87, -2); }},
      {"face count beyond the file", nullptr, [](std::string& b) { putInt32(b, kMeshAt + 87, 1 << 28); }},
      {"negative influence count", nullptr, [](std::string& b) { putInt16(b, kFirstInfluenceCountAt, -1); }},
      {"influence count beyond the file", nullptr,
       [](std::string& b) { putInt16(b, kFirstInfluenceCountAt, 30000); }},
      {"negative frame count", nullptr, [](std::string& b) { putInt16(b, animationAt(b) + 40, -1); }},
      {"frame count beyond the file", nullptr, [](std::string& b) { putInt16(b, animationAt(b) + 40, 30000); }},
      {"negative track count", nullptr, [](std::string& b) { putInt16(b, animationAt(b) + 42, -1); }},
      {"corner index negative in its low 16 bits", [](PmModel& m) { m.meshes[0].faces[1].corners[2] = 0x1FFFF; },
       nullptr},
      {"corner index past the vertices", [](PmModel& m) { m.meshes[0].faces[0].corners[1] = 4; }, nullptr},
      {"influence on a bone past the list", [](PmModel& m) { m.meshes[0].vertices[3].influences[0].bone = 2; },
       nullptr},
      {"influence on a negative bone", [](PmModel& m) { m.meshes[0].vertices[0].influences[0].bone = -1; },
       nullptr},
      {"track on a bone past the list", [](PmModel& m) { m.animations[0].tracks[1] = 2; }, nullptr},
      {"parent past the list", [](PmModel& m) { m.bones[1].parent = 2; }, nullptr},
      {"bone its own parent", [](PmModel& m) { m.bones[1].parent = 1; }, nullptr},
      {"parents in a cycle", [](PmModel& m) { m.bones[0].parent = 1; }, nullptr},
      {"skinned mesh without bones",
       [](PmModel& m) {
         m.bones.clear();
         // The influences go as well, so the file is refused for its missing bones and not for an
         // influence on a bone that isn't there.
         for (pm::Vertex& v : m.meshes[0].vertices) v.influences.clear();
       },
       nullptr},
      {"bones without meshes", [](PmModel& m) { m.meshes.clear(); }, nullptr},
      {"mesh name without its 0 byte", [&](PmModel& m) { m.meshes[0].name = long55; }, nullptr},
      {"bone name without its 0 byte", [&](PmModel& m) { m.bones[0].name = long40; }, nullptr},
      {"animation name without its 0 byte", [&](PmModel& m) { m.animations[0].name = long40; }, nullptr},
      {"influences multiplied by corners beyond the file's size",
       [](PmModel& m) {
         // The file stores the 200 influences of vertex 0 once, but 100 faces with all three
         // corners on it would turn them into 100 * 3 * 200 = 60000 skin entries. The loader has
         // to weigh that product against the file's size before building anything.
         pm::Mesh& mesh = m.meshes[0];
         mesh.vertices[0].influences.assign(200, pm::Influence{});
         mesh.faces.assign(100, pm::Face{});
       },
       nullptr},
  };
  for (const Case& c : cases) {
    PmModel model = skinnedArm();
    // Gives the material a texture, so the last check of the loop can show that a refused file
    // never got as far as asking for it.
    model.materials[0].texture = "refused.png";
    if (c.change) c.change(model);
    // The order matters: changes go into the model, the encoder lays it out, and only then can
    // patches hit the finished bytes. The patched cases don't change the model's layout, so the
    // offsets worked out for skinnedArm still hold.
    std::string bytes = pm::encode(model);
    if (c.patch) c.patch(bytes);
    files.files["/bad.pm"] = bytes;
    LogCapture log;
    EXPECT_EQ(std::unique_ptr<INode3D>(ModelLoader::loadFromFile("/bad")), nullptr) << c.note;
    EXPECT_EQ(log.entries().size(), 1u) << c.note;
    EXPECT_TRUE(log.has("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load /bad.pm")) << c.note;
    // The name is looked up without its extension, as the loader would have asked for it.
    EXPECT_EQ(CTexture::get("refused", false, 0, true), nullptr) << c.note << ": no texture asked for";
  }
}

TEST_F(ModelLoaderGL, FilesJustWithinTheLimitsLoad) {
  PmModel model = skinnedArm();
  model.meshes[0].faces[1].corners[2] = 0x70003;  // only the low 16 bits count
  // With two bones, 1 is the last valid index; the refused cases use 2.
  model.meshes[0].vertices[0].influences[0].bone = 1;
  // A texture name may fill all 40 bytes without a closing 0. The other names need one, so 54
  // characters fit a mesh's field of 55 and 39 fit a bone's field of 40.
  model.materials[0].texture = std::string(40, 't');
  model.meshes[0].name = std::string(54, 'n');
  model.bones[1].name = std::string(39, 'b');
  model.meshes.push_back(square("plain"));
  // The same kind of index refuses the file when the mesh is skinned; on a plain mesh it is never
  // used.
  model.meshes[1].vertices[0].influences = {{-7, 1}};  // dropped with the plain mesh's influences
  LogCapture log;
  std::unique_ptr<INode3D> root = load(model);
  ASSERT_TRUE(root);
  EXPECT_FALSE(log.has("ModelLoader", "loadFromFile", LOG_WARN)) << "the texture cache may speak of its placeholder";
  // The one root bone comes first and the meshes follow, so "arm" is child 1. The elbow hangs
  // below the shoulder and doesn't count here.
  EXPECT_EQ(root->getChild(0)->name, "shoulder");
  auto* arm = mesh(root->getChild(1));
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->name.size(), 54u);
  // Position 5 is the last corner of the second face, where the odd index was put.
  EXPECT_FLOAT_EQ(arm->getMesh()->positions[5].y, 1) << "corner 0x70003 is vertex 3";
  EXPECT_EQ(arm->getMaterial()->textures[0]->name, std::string(40, 't'));
}

// The models the program carries, read through its built-in files as the program does.
class ProgramModelsGL : public SceneGL {
 protected:
  void SetUp() override {
    SceneGL::SetUp();
    // Taken after the base fixture is set up and given back before that fixture is torn down, so
    // the base sees the same file system at both ends.
    saved = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&builtInFileSystem());
    ModelCache::setModelDirectory("meshes/");
  }
  void TearDown() override {
    ModelCache::setModelDirectory("");
    VirtFILE::selectFileSystem(saved);
    SceneGL::TearDown();
  }
  VirtFileSystem* saved = nullptr;
};

TEST_F(ProgramModelsGL, EveryNamedModelLoads) {
  LogCapture log;
  const char* names[] = {"apple",         "kulka",      "kulka2",     "boid",     "manip-close", "thankyou",
                         "foram-aperture", "reticulopodia", "vandor", "neuro-bend", "neuro-rot", "neuro-light",
                         "neuro-g",       "neuro-t",    "neuro-s",    "neuro-water", "neuro-sti"};
  for (const char* name : names) {
    // Loads straight from the file without the cache, so each name is really read and built, and
    // the tree is freed before the next one.
    std::unique_ptr<INode3D> root(ModelLoader::loadFromFile(name));
    EXPECT_TRUE(root) << name;
  }
  // Stricter than the checks on the roots: a texture that logs a complaint while loading would
  // fail here even though its model was built.
  EXPECT_TRUE(log.entries().empty()) << log.text();

  // The rest checks parts by name inside three of the models: a child "light", a child "inner",
  // and a skinned root with exactly one animation. A model file saved again without them would
  // still load but fail here.
  std::unique_ptr<INode3D> light(ModelLoader::loadFromFile("neuro-light"));
  EXPECT_TRUE(light->findChild("light", false));
  std::unique_ptr<INode3D> foram(ModelLoader::loadFromFile("foram-aperture"));
  EXPECT_TRUE(foram->findChild("inner", false));
  std::unique_ptr<INode3D> threads(ModelLoader::loadFromFile("reticulopodia"));
  auto* skinned = dynamic_cast<BonedMeshNode3D*>(threads.get());
  ASSERT_TRUE(skinned);
  EXPECT_EQ(skinned->getBonedMesh()->getBoneSet()->animationCount(), 1);
}

}  // namespace
