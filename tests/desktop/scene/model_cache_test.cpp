// tests/desktop/scene/model_cache_test.cpp - loading once per name, private copies sharing meshes, remembered failures, attaching, purging, the dump; two copies drawn.
#include "desktop/scene/model_cache.h"

#include "desktop/base/counted_ref.h"
#include "desktop/base/frozen_file_system.h"
#include "desktop/scene/boned_mesh_node3d.h"
#include "desktop/scene/model_loader.h"
#include "foundation/files/virt_file.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// A square of side 2 facing +z around the origin.
CMesh* squareMesh() {
  // Six plain positions make two triangles without indices. The caller takes over the new mesh's
  // reference, as meshNode does with adopt().
  auto* mesh = new CMesh;
  mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  return mesh;
}

// The local references are released on return, so the node is then the only holder of its mesh and
// material. The reference counts checked in the tests below depend on this.
CMeshNode3D* meshNode(const char* name) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(squareMesh());
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  material->setFromText("#FFFF0000", CMaterial::ALL);
  auto* node = new CMeshNode3D(mesh.get(), material.get());
  node->name = name;
  return node;
}

// Builds "apple" (one mesh node) and "bowl" (a group of two) in code, counting the loads;
// other names fail with the file loader's message.
std::map<std::string, int> loads;
INode3D* buildModel(const std::string& name) {
  // Counted before the name is looked at, so a failed load counts as well; the tests on failures
  // need that.
  loads[name]++;
  if (name == "apple") return meshNode("apple");
  if (name == "bowl") {
    auto* group = new INode3D;
    group->name = "bowl";
    group->addChild(meshNode("rim"));
    group->addChild(meshNode("base"));
    return group;
  }
  logPrintf("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load %s", name.c_str());
  return nullptr;
}

// ModelCache is used through static calls, so entries and settings would carry over from one test
// to the next. SetUp empties it and switches remembered failures off before it registers
// buildModel, and a test that wants failures remembered switches that on itself.
class ModelCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loads.clear();
    ModelCache::clear();
    ModelCache::setRememberFailures(false);
    ModelCache::addLoader(buildModel);
  }
  // Every copy is gone by now: the purge destroys every prototype.
  void TearDown() override {
    // The unique_ptrs in a test body are destroyed when the body returns, which is before TearDown
    // runs. A copy that outlived the body would keep its prototype from being purged here.
    ModelCache::purgeUnused();
    ModelCache::clear();
  }
};

TEST_F(ModelCacheTest, LoadsOnceAndHandsOutPrivateCopiesSharingTheMesh) {
  std::unique_ptr<INode3D> first(ModelCache::getModel("apple"));
  std::unique_ptr<INode3D> second(ModelCache::getModel("apple"));
  EXPECT_EQ(loads["apple"], 1);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  auto* a = dynamic_cast<CMeshNode3D*>(first.get());
  auto* b = dynamic_cast<CMeshNode3D*>(second.get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->getMesh(), b->getMesh());
  EXPECT_EQ(a->getMaterial(), b->getMaterial());
  // Each node holds one reference to the shared mesh. A count of 2 would mean that the first
  // caller was handed the prototype itself.
  EXPECT_EQ(a->getMesh()->getRefCount(), 3) << "the prototype and two copies";

  // Changes to one copy must reach neither the other copy nor the prototype. The third copy is
  // made after the changes, so it would show them if the prototype had been touched.
  first->setPosition({5, 0, 0});
  first->addChild(new INode3D);
  EXPECT_FLOAT_EQ(second->getPosition().x, 0);
  EXPECT_EQ(second->childCount(), 0);
  std::unique_ptr<INode3D> third(ModelCache::getModel("apple"));
  EXPECT_FLOAT_EQ(third->getPosition().x, 0) << "the prototype is untouched";
  EXPECT_EQ(third->childCount(), 0);
}

TEST_F(ModelCacheTest, FailuresAreRememberedOnlyWhenSwitchedOn) {
  LogCapture log;
  EXPECT_EQ(ModelCache::getModel("pear"), nullptr);
  EXPECT_EQ(ModelCache::getModel("pear"), nullptr);
  EXPECT_EQ(loads["pear"], 2) << "switched off: the loaders are asked every time";

  ModelCache::setRememberFailures(true);
  EXPECT_EQ(ModelCache::getModel("plum"), nullptr);
  // Two entries come from the two loads of "pear" and one from the first load of "plum". Switching
  // the setting on does not prevent that first load; it only spares the later ones.
  EXPECT_EQ(log.entries().size(), 3u);
  INode3D into;
  EXPECT_EQ(ModelCache::getModel("plum"), nullptr);
  // With a node to attach to, a remembered failure returns that node with nothing added, while the
  // call without one returns null. A caller that passes a node therefore can't tell this failure
  // from success by the result.
  EXPECT_EQ(ModelCache::getModel("plum", &into), &into);
  EXPECT_EQ(loads["plum"], 1);
  EXPECT_EQ(log.entries().size(), 3u) << "a remembered failure says nothing";
}

TEST_F(ModelCacheTest, OnlyIfCachedNeverLoads) {
  INode3D into;
  // A name that isn't cached gives null here even though a node was passed, unlike a remembered
  // failure, which gives the node back.
  EXPECT_EQ(ModelCache::getModel("apple", &into, true), nullptr);
  EXPECT_EQ(loads["apple"], 0);
  // The caller owns the copy it gets. Deleting it leaves the prototype in the cache, so the next
  // call finds "apple" without loading.
  delete ModelCache::getModel("apple");
  EXPECT_EQ(ModelCache::getModel("apple", &into, true), &into);
  // Exactly one child also shows that the first, failed call attached nothing.
  EXPECT_EQ(into.childCount(), 1);
}

TEST_F(ModelCacheTest, AttachesAMeshNodeWholeAndAGroupByItsChildren) {
  INode3D into;
  // A child that is already there must stay at index 0, with the model's nodes appended after it.
  // "bowl" adds its two children without the group node, which makes 3, and "apple" adds itself,
  // which makes 4.
  into.addChild(new INode3D);
  EXPECT_EQ(ModelCache::getModel("bowl", &into), &into);
  ASSERT_EQ(into.childCount(), 3);
  EXPECT_EQ(into.getChild(1)->name, "rim");
  EXPECT_EQ(into.getChild(2)->name, "base");
  EXPECT_EQ(ModelCache::getModel("apple", &into), &into);
  ASSERT_EQ(into.childCount(), 4);
  EXPECT_EQ(into.getChild(3)->name, "apple");
  EXPECT_EQ(into.getChild(3)->childCount(), 0);
}

TEST_F(ModelCacheTest, PurgeKeepsWhatACopyStillUses) {
  // Sets up one entry of each kind before the purge: "pear" is a remembered failure, "apple" has a
  // living copy, and "bowl" has a prototype whose only copy is deleted at once.
  ModelCache::setRememberFailures(true);
  ModelCache::getModel("pear");
  std::unique_ptr<INode3D> apple(ModelCache::getModel("apple"));
  delete ModelCache::getModel("bowl");
  ModelCache::purgeUnused();
  std::unique_ptr<INode3D> kept(ModelCache::getModel("apple", nullptr, true));
  EXPECT_NE(kept, nullptr);
  // Asking whether "apple" is cached made another copy. It is dropped here so that `apple` is
  // again the only one, and resetting that below really leaves the prototype unused.
  kept.reset();
  EXPECT_EQ(ModelCache::getModel("bowl", nullptr, true), nullptr) << "no copy left: purged";
  EXPECT_EQ(ModelCache::getModel("pear", nullptr, true), nullptr) << "failures always go";
  // The lookups after the purge were limited to the cache, so finding "pear" gone did not start a
  // second load.
  EXPECT_EQ(loads["pear"], 1);

  apple.reset();
  ModelCache::purgeUnused();
  EXPECT_EQ(ModelCache::getModel("apple", nullptr, true), nullptr);
}

TEST_F(ModelCacheTest, LoadUncachedStoresNothing) {
  // The result is the loaded tree itself and belongs to the caller; the check below finds no
  // prototype under that name.
  std::unique_ptr<INode3D> root(ModelCache::loadUncached("apple"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(ModelCache::getModel("apple", nullptr, true), nullptr);
}

TEST_F(ModelCacheTest, DumpListsEntriesInByteOrder) {
  ModelCache::setRememberFailures(true);
  delete ModelCache::getModel("bowl");
  ModelCache::getModel("Zebra");
  std::unique_ptr<INode3D> apple(ModelCache::getModel("apple"));
  // Capturing starts after the loads, because the failed load of "Zebra" logs a warning that would
  // otherwise end up in the compared text.
  LogCapture log;
  ModelCache::dump();
  // Upper-case letters sort before lower-case ones in byte order, so "Zebra" comes first, and as a
  // remembered failure it shows (null). The mesh of "apple" has 2 references, from the prototype
  // and the living copy; those of "bowl" have 1 each, because its copy was deleted.
  const std::string expected =
      "model_cache:\n"
      "               Zebra    (null)\n"
      "               apple \n"
      "                       2 refs \"apple\"\n"
      "                bowl \n"
      "                       1 refs \"rim\"\n"
      "                       1 refs \"base\"";
  std::string text;
  for (const LogCapture::Entry& e : log.entries()) {
    EXPECT_EQ(e.object, "ML");
    EXPECT_EQ(e.level, LOG_INFO);
    // Entries are joined with line breaks and none is put in front of the first, so the text
    // matches however the dump divides its lines among log entries.
    text += (text.empty() ? "" : "\n") + e.text;
  }
  EXPECT_EQ(text, expected);
}

TEST_F(ModelCacheTest, TheModelDirectoryIsKept) {
  ModelCache::setModelDirectory("meshes/");
  EXPECT_EQ(ModelCache::getModelDirectory(), "meshes/");
}

// The program's own set-up: the file loader over the built-in files in "meshes/", failures remembered.
class ModelCacheFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current file system must be noted before the built-in one is selected, since TearDown
    // puts it back.
    saved = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&builtInFileSystem());
    ModelCache::clear();
    ModelCache::setModelDirectory("meshes/");
    ModelCache::setRememberFailures(true);
    fileLoads.clear();
    // The loader counts the request and then passes it on. Reads from the file are therefore
    // counted per name, while a request answered from the cache leaves the count alone.
    ModelCache::addLoader([](const std::string& name) {
      fileLoads[name]++;
      return ModelLoader::loadFromFile(name);
    });
  }
  void TearDown() override {
    ModelCache::purgeUnused();
    ModelCache::clear();
    ModelCache::setModelDirectory("");
    ModelCache::setRememberFailures(false);
    VirtFILE::selectFileSystem(saved);
  }
  // Static because the loader lambda captures nothing and so has no fixture object to reach. It
  // outlives each test, which is why SetUp clears it.
  static std::map<std::string, int> fileLoads;
  VirtFileSystem* saved = nullptr;
};
std::map<std::string, int> ModelCacheFiles::fileLoads;

// Searches depth first, a node before its children, and returns null when the tree holds no mesh
// node. The node passed in must not be null, as its children are read when the cast fails.
CMeshNode3D* firstMesh(INode3D* node) {
  if (auto* mesh = dynamic_cast<CMeshNode3D*>(node)) return mesh;
  for (int i = 0; i < node->childCount(); i++)
    if (CMeshNode3D* found = firstMesh(node->getChild(i))) return found;
  return nullptr;
}

TEST_F(ModelCacheFiles, TheAppleFileIsReadOnceAndItsCopiesShare) {
  std::unique_ptr<INode3D> first(ModelCache::getModel("apple"));
  std::unique_ptr<INode3D> second(ModelCache::getModel("apple"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(fileLoads["apple"], 1);
  EXPECT_NE(first.get(), second.get());
  CMeshNode3D* a = firstMesh(first.get());
  CMeshNode3D* b = firstMesh(second.get());
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(a->getMesh(), b->getMesh());
  EXPECT_EQ(a->getMaterial(), b->getMaterial());
  ASSERT_NE(a->getMaterial(), nullptr);

  // The file decides how many children the root has, so the number is noted before the first copy
  // is changed and compared afterwards.
  const int children = second->childCount();
  first->setPosition({2, 0, 0});
  first->addChild(new INode3D);
  EXPECT_EQ(second->getPosition().x, 0);
  EXPECT_EQ(second->childCount(), children);
  std::unique_ptr<INode3D> third(ModelCache::getModel("apple"));
  EXPECT_EQ(third->getPosition().x, 0) << "the prototype is untouched";
  EXPECT_EQ(third->childCount(), children);

  first.reset();
  second.reset();
  ModelCache::purgeUnused();
  // `third` is the one copy still alive, so the purge keeps the prototype. The copy made by this
  // check is destroyed at the end of the statement and does not hold back the next purge.
  EXPECT_NE(std::unique_ptr<INode3D>(ModelCache::getModel("apple", nullptr, true)), nullptr) << "one copy lives";
  third.reset();
  ModelCache::purgeUnused();
  EXPECT_EQ(ModelCache::getModel("apple", nullptr, true), nullptr);
}

TEST_F(ModelCacheFiles, AMissingFileWarnsOnce) {
  LogCapture log;
  EXPECT_EQ(ModelCache::getModel("pear"), nullptr);
  EXPECT_EQ(ModelCache::getModel("pear"), nullptr);
  // The second request is answered from the remembered failure, so there is one load and one
  // warning. The warning names the full path: the model directory, the name and ".pm".
  EXPECT_EQ(fileLoads["pear"], 1);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load meshes/pear.pm"));
}

TEST_F(ModelCacheFiles, SkinnedPrototypesAlwaysGoAndTheDumpShowsTheirSkin) {
  std::unique_ptr<INode3D> copy(ModelCache::getModel("reticulopodia"));
  auto* skinned = dynamic_cast<BonedMeshNode3D*>(copy.get());
  ASSERT_TRUE(skinned);
  LogCapture log;
  ModelCache::dump();
  // The four entries are the heading, the model's name, its node and the skin line that follows a
  // skinned node.
  ASSERT_EQ(log.entries().size(), 4u);
  EXPECT_EQ(log.entries()[2].text, "                       1 refs \"reticulopodia\"");
  EXPECT_EQ(log.entries()[3].method, "scI");
  // Prototype and copy both hold the skin, which makes 2 references, while each has its own bone
  // set with a count of 1.
  EXPECT_EQ(log.entries()[3].text, " (2 skin refs, 1 bone refs, 1 anims)") << "the copy shares the skin only";

  ModelCache::purgeUnused();
  // A plain model stays cached while a copy lives, but a skinned one is purged all the same. The
  // skin then drops from 2 references to 1, held by the copy.
  EXPECT_EQ(ModelCache::getModel("reticulopodia", nullptr, true), nullptr) << "gone while the copy lives";
  // The copy keeps what it shared.
  EXPECT_EQ(skinned->getBonedMesh()->getSkinDef()->getRefCount(), 1);
  EXPECT_EQ(skinned->getBonedMesh()->getBoneSet()->animationCount(), 1);
  // Posing and skinning the copy after its prototype is gone exercises the skin and animation data
  // that it shared.
  skinned->getBonedMesh()->getBoneSet()->getAnimation(0)->setFrame(3);
  skinned->getBonedMesh()->updateSkin(copy.get());
}

// Two copies of one cached model, one moved, show where they are put.
class ModelCacheGL : public SceneGL {
 protected:
  void SetUp() override {
    SceneGL::SetUp();
    ModelCache::clear();
    ModelCache::addLoader(buildModel);
  }
  void TearDown() override {
    // The prototypes are destroyed before the base fixture is torn down, the reverse of the order
    // in SetUp.
    ModelCache::purgeUnused();
    ModelCache::clear();
    SceneGL::TearDown();
  }
};

TEST_F(ModelCacheGL, TwoCopiesAreDrawnWhereTheyArePut) {
  INode3D scene;
  // The result is ignored because it is the scene node itself; the copy arrives as the scene's
  // next child.
  ModelCache::getModel("apple", &scene);
  ModelCache::getModel("apple", &scene);
  ASSERT_EQ(scene.childCount(), 2);
  // At depth 8 a square of side 2 covers 8 pixels; one copy left of the centre, one right.
  scene.getChild(0)->setPosition({-4, 0, -8});
  // 8 pixels for a side of 2 is 4 pixels per unit, so moving by 4 shifts a square by 16 pixels.
  // The centres land on columns 16 and 48 and the squares cover about 12 to 20 and 44 to 52, which
  // leaves column 32 empty.
  scene.getChild(1)->setPosition({4, 0, -8});
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene.visitIfVisible();
  GLCTarget::instance().disable(GL_LIGHTING);
  // The shift leaves the red part, the colour of the material. Only a lower bound is asked for, so
  // the exact shade is left open.
  EXPECT_GT(colourAt(16, 32) >> 16, 40u) << "the left copy";
  EXPECT_GT(colourAt(48, 32) >> 16, 40u) << "the right copy";
  EXPECT_EQ(colourAt(32, 32), 0u) << "nothing between them";
  EXPECT_EQ(colourAt(32, 10), 0u);
}

}  // namespace
