// tests/desktop/render/gl/gl_capabilities_test.cpp - the capability queries over given version and extension strings.
#include "desktop/render/gl/gl_capabilities.h"

#include <gtest/gtest.h>

namespace {

// fakeReader reads both pointers at the time of each call, so a test can change version behind the
// queries without installing the reader again; null plays a GL that answers nothing.
const char* version = nullptr;
const char* extensions = nullptr;
const char* fakeReader(GLenum name) { return name == GL_VERSION ? version : extensions; }

class Capabilities : public ::testing::Test {
 protected:
  // TheRealContext never calls given and needs the context's own strings, so no test may leave
  // fakeReader installed.
  void TearDown() override { setGLStringReader(nullptr); }
  void given(const char* v, const char* e) {
    version = v;
    extensions = e;
    // Set again for every row, although the function is the same one: setting a reader drops the
    // kept answer, and without it the second row would still see "1.5".
    setGLStringReader(fakeReader);
  }
};

TEST_F(Capabilities, GL2FromTheFirstCharacterOfTheVersion) {
  struct Case {
    const char* version;
    bool gl2;
  };
  const Case cases[] = {{"1.5", false},  {"2.1 Mesa 22.3.6", true}, {"3.0 Mesa", true},
                        {"OpenGL ES 3.2", false}, {"", false}, {nullptr, false}};
  for (const Case& c : cases) {
    // With no extensions listed, only the version can make the two derived queries true.
    given(c.version, "");
    EXPECT_EQ(isGL2(), c.gl2) << (c.version ? c.version : "(none)");
    EXPECT_EQ(npotSupported(), c.gl2);
    EXPECT_EQ(framebufferObjectsSupported(), c.gl2);
  }
  // Asked once: the answer stays until the reader changes.
  given("3.0", "");
  EXPECT_TRUE(isGL2());
  version = "1.0";
  EXPECT_TRUE(isGL2());
}

TEST_F(Capabilities, ExtensionsAreWholeNames) {
  struct Case {
    const char* extensions;
    bool npot;
  };
  // The longer name starts with the name asked for, so a plain substring search would accept the
  // third row. In the fourth row the search has to go on past that false match to the whole name
  // behind it.
  const Case cases[] = {
      {"GL_ARB_texture_non_power_of_two", true},
      {"GL_A GL_ARB_texture_non_power_of_two GL_B", true},
      {"GL_ARB_texture_non_power_of_two_extended", false},
      {"GL_ARB_texture_non_power_of_two_extended GL_ARB_texture_non_power_of_two", true},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    // Version 1.4 is below 2, so npotSupported has nothing but the extension to go by.
    given("1.4", c.extensions);
    EXPECT_EQ(hasGLExtension("GL_ARB_texture_non_power_of_two"), c.npot) << (c.extensions ? c.extensions : "(none)");
    EXPECT_EQ(npotSupported(), c.npot);
  }
  given("1.4", "GL_EXT_framebuffer_object");
  EXPECT_TRUE(framebufferObjectsSupported());
  EXPECT_FALSE(npotSupported());
}

TEST_F(Capabilities, TheRealContext) {
  EXPECT_TRUE(isGL2()) << "Mesa's software renderer offers GL 2 and more";
  EXPECT_GE(maxTextureSize(), 64);
}

}  // namespace
