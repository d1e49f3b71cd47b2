// tests/viewer/style_files_fixture.h - StyleFiles, a test's own folder seen through the virtual file system and the viewer's loader options.
#pragma once

#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/temp_dir.h"
#include "viewer/style/ssg_loader_ext.h"
#include <gtest/gtest.h>

// The scene graph set up, the folder the loader options' base directory and
// the options the library's current ones; everything put back afterwards.
class StyleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    SSGLoaderExt::initSceneGraph();
    saved = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&files);
    savedOptions = ssgGetCurrentOptions();
    options.baseDir = dir.path().c_str();
    ssgSetCurrentOptions(&options);
  }
  void TearDown() override {
    ssgSetCurrentOptions(savedOptions);
    VirtFILE::selectFileSystem(saved);
  }

  TempDir dir;
  StdioFileSystem files;
  SSGLoaderExt options;

 private:
  VirtFileSystem* saved = nullptr;
  ssgLoaderOptions* savedOptions = nullptr;
};
