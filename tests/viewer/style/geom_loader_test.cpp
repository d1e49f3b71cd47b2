// tests/viewer/style/geom_loader_test.cpp - the style scripts' Loader: one load per name, failures kept until a restyle, reached from a style's code.
#include "viewer/style/geom_loader.h"

#include "script/classes/loader_object.h"
#include "script/vmachine.h"
#include "tests/script/compiled_script.h"
#include "tests/test_support.h"
#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include "viewer/style/ssg_node.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Models of a temporary folder, found by the viewer's loader options.
class GeomLoaderFiles : public StyleFiles {
 protected:
  // The base class sets up first because the file is written into its temporary folder. The tests
  // ask for it both as square.ac and as models/square.ac.
  void SetUp() override {
    StyleFiles::SetUp();
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    dir.write("square.ac", viewertest::acSquare(0, grey, ""));
  }
  // The returned pointer is borrowed: the node is held by the loader's values, not by the caller.
  // It is null when the load failed.
  ssgEntity* load(GeomLoader& loader, const char* name) {
    loader.load(SString(name));
    return SSGNode::nodeOf(loader.loaded);
  }
};

TEST_F(GeomLoaderFiles, OneNameLoadsOnceAndGivesOneNode) {
  GeomLoader loader;
  ssgEntity* first = load(loader, "models/square.ac");
  ASSERT_NE(first, nullptr);
  // With the file gone, a second success can only come from the cache. The cache goes by the name
  // as written, so the other spelling below tries the disk and fails.
  std::filesystem::remove(dir / "square.ac");
  EXPECT_EQ(load(loader, "models/square.ac"), first) << "not read again";
  EXPECT_EQ(load(loader, "square.ac"), nullptr) << "another spelling is another load, of a file now gone";
}

TEST_F(GeomLoaderFiles, AMissingFileStaysMissingUntilTheCacheIsEmptied) {
  GeomLoader loader;
  EXPECT_EQ(load(loader, "later.ac"), nullptr);
  // A failed load still leaves a value of object type, with nothing in it, for the script to test.
  EXPECT_EQ(loader.loaded.getType(), TypeObject);
  EXPECT_TRUE(loader.loaded.getObject().isEmpty()) << "a null object";
  const float grey[3] = {0.5f, 0.5f, 0.5f};
  dir.write("later.ac", viewertest::acSquare(0, grey, ""));
  EXPECT_EQ(load(loader, "later.ac"), nullptr) << "the failure is kept";
  // Writing the file was not enough, since the failure itself is remembered; emptying the cache
  // makes the loader look again.
  loader.clear();
  EXPECT_NE(load(loader, "later.ac"), nullptr) << "tried again after a restyle";
  EXPECT_EQ(load(loader, ""), nullptr);
}

TEST_F(GeomLoaderFiles, TheNodeOutlivesTheCacheWhileAScriptHoldsIt) {
  ExtValue kept;
  {
    // The block ends the loader's life, and with it the references of its cache, before the count
    // is checked.
    GeomLoader loader;
    loader.load(SString("square.ac"));
    kept = loader.loaded;
  }
  ssgEntity* node = SSGNode::nodeOf(kept);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getRef(), 1) << "the script value's reference alone";
}

TEST_F(GeomLoaderFiles, AStylesLoaderIsTheModelCacheNotTheGlobalFileReader) {
  VMachine vm;
  ZyloScriptCompiler compiler;
  VMCode global;
  global.compiler = &compiler;
  Loader fileReader(&vm, &global);
  // The global code offers a file reader that is also called Loader, so the style's script below
  // has two candidates for the name.
  global.addObject(&fileReader.param);
  global.setSource(SString(""));
  // The global code is compiled before the style's script is built on top of it.
  ASSERT_EQ(global.ensureCompiled(), VMCode::COMPILED);
  GeomLoader loader;
  CompiledScript style({&loader.scriptObject()}, &global);
  LogCapture log;
  ExtValue result = style.run("Loader.load(\"models/square.ac\"); return Loader.loaded;");
  ASSERT_NE(SSGNode::nodeOf(result), nullptr) << log.text();
  EXPECT_EQ(SSGNode::nodeOf(result), SSGNode::nodeOf(loader.loaded));
  // The class name shows that the result is a scene-graph node, as the model cache gives it.
  EXPECT_STREQ(result.getObject().getClassName(), "SSGNode");
}

}  // namespace
