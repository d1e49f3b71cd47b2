// tests/desktop/app/app_shell_test.cpp - typing through the GLUT keyboard callbacks into a focused text field; the desktop's texture directory.
#include "desktop/app/app_shell.h"

#include "desktop/app/glut_input.h"
#include "desktop/base/frozen_file_system.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/texture/texture_loader.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/model_cache.h"
#include "tests/test_support.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include <GL/freeglut.h>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A focused text field under the entry points' root.
class Typing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from default services, so nothing an earlier test installed is called here.
    guiServices() = GUIServices();
    auto* root = new GUIRoot(64, 64);
    guiSetAppRoot(root);
    // The entry points keep the root alive from here on; this gives up the reference from new. The
    // field is handed to the root in the same way, and TearDown lets go of both by clearing the
    // root.
    root->decref();
    field = new GUITextField;
    field->setRect(0, 0, 64, 20);
    root->addChild(field);
    field->decref();
    root->setFocus(field);
    ASSERT_EQ(root->getFocused(), field);
  }
  void TearDown() override {
    // The locale is process-wide, and a test may have left it at C.UTF-8.
    std::setlocale(LC_CTYPE, "C");
    guiSetAppRoot(nullptr);
  }
  void type(std::initializer_list<unsigned char> bytes) {
    // The two zeros are the mouse position GLUT passes along with a key.
    for (unsigned char b : bytes) appKeyboardCallback(b, 0, 0);
  }

  GUITextField* field = nullptr;
};

// GLUT hands over Latin-1 (X's key lookup) whatever the locale: a byte above
// 127 is its character in UTF-8, in a UTF-8 locale too, and never a lone byte.
TEST_F(Typing, ALatin1ByteBecomesItsUtf8CharacterInEveryLocale) {
  for (const char* locale : {"C", "C.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
    // Emptied with the caret at 0, so that the second locale starts from the same state as the
    // first.
    field->setText("");
    field->setCursorBytes(0);
    type({'a', 0xE9, 'b'});
    // 0xE9 becomes the two bytes C3 A9. The literal is split because a hex escape would otherwise
    // take the following b as another digit.
    EXPECT_EQ(field->getText(), "a\xC3\xA9" "b") << locale;
    // Counted in characters: three here, though the text has four bytes.
    EXPECT_EQ(field->getCursor(), 3) << locale;
    type({0xC3, 0xA9});
    EXPECT_EQ(field->getText(), "a\xC3\xA9" "b\xC3\x83\xC2\xA9") << locale << ": two Latin-1 characters";
  }
}

TEST_F(Typing, HomeAndEndPutTheCaretAtTheEnds) {
  field->setText("ab\xC3\xA9");
  // Byte 2 lies between b and the accented letter, at neither end, so each key has to move the
  // caret.
  field->setCursorBytes(2);
  appSpecialKeyCallback(GLUT_KEY_HOME, 0, 0);
  EXPECT_EQ(field->cursor, 0);
  appSpecialKeyCallback(GLUT_KEY_END, 0, 0);
  // This field counts bytes: a, b and a two-byte letter make 4.
  EXPECT_EQ(field->cursor, 4);
}

TEST(AppResources, ModelsComeFromTheProgramsOwnFilesThroughOneLoader) {
  VirtFileSystem* const saved = VirtFILE::vfs;
  // With no file system selected, the set-up installs the built-in one.
  VirtFILE::selectFileSystem(nullptr);
  appSetupShellResources();
  // The second call is deliberate: repeating the set-up must not register a second loader, which
  // the single log entry below confirms.
  appSetupShellResources();
  EXPECT_EQ(ModelCache::getModelDirectory(), "meshes/");
  std::unique_ptr<INode3D> apple(ModelCache::loadUncached("apple"));
  EXPECT_NE(apple, nullptr);
  {
    LogCapture log;
    EXPECT_EQ(ModelCache::getModel("no-such-model"), nullptr);
    // The first failure is remembered, so this lookup returns null without another load or
    // warning.
    EXPECT_EQ(ModelCache::getModel("no-such-model"), nullptr);
    EXPECT_EQ(log.entries().size(), 1u) << "one loader, asked once: " << log.text();
    EXPECT_TRUE(log.has("ModelLoader", "loadFromFile", LOG_WARN, "Cannot load meshes/no-such-model.pm"));
  }
  // The model cache, file system and texture directory are global, so they are put back for the
  // tests that follow.
  ModelCache::purgeUnused();
  ModelCache::setRememberFailures(false);
  ModelCache::setModelDirectory("");
  VirtFILE::selectFileSystem(saved);
  textureDirectory() = "data/textures/";
}

TEST(AppResources, TheDesktopsTexturesAreFoundInItsOneTextureDirectory) {
  VirtFileSystem* const saved = VirtFILE::vfs;
  VirtFILE::selectFileSystem(nullptr);
  textureDirectory() = "data/textures/";  // as the GUI's early set-up leaves it
  appSetupShellResources();
  EXPECT_EQ(textureDirectory(), APP_TEXTURE_DIRECTORY);
  EXPECT_EQ(VirtFILE::vfs, &builtInFileSystem());
  for (const char* name : {"placeholder.png", "papier.png", "rounded-shaded.png", "VN-splash.png", "bullet.png"})
    EXPECT_TRUE(textureFileExists(resolveTexturePath(name))) << name;
  // A program that set its own file systems up keeps them.
  StdioFileSystem own;
  VirtFILE::selectFileSystem(&own);
  appSetupShellResources();
  EXPECT_EQ(VirtFILE::vfs, &own);
  // Must come before the end of the test, because own is a local object and the global pointer
  // still refers to it.
  VirtFILE::selectFileSystem(saved);
  textureDirectory() = "data/textures/";
}

}  // namespace
