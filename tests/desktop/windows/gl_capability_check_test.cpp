// tests/desktop/windows/gl_capability_check_test.cpp - the two extension checks against a stand-in query and the test's Mesa.
#include "desktop/windows/gl_capability_check.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

const char* denied = nullptr;

bool allButDenied(const char* name) { return !denied || std::strcmp(name, denied) != 0; }

// Reads back all that the check wrote. The rewind is needed because writing left the position at
// the end, and c is an int so that EOF stays distinct from every byte value.
std::string written(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(GLCapabilityCheck, ANeededExtensionStopsTheStartAndAFasterOneOnlyWarns) {
  struct Case {
    const char* denied;
    bool starts;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, true, ""},
      {"GL_ARB_vertex_buffer_object", false, "Can't use [GL_ARB_vertex_buffer_object].\n"},
      {"GL_EXT_framebuffer_object", true, "Performance warning: can't use [GL_EXT_framebuffer_object].\n"},
  };
  for (const Case& c : cases) {
    denied = c.denied;
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(checkGLCapabilities(allButDenied, errors), c.starts) << (c.denied ? c.denied : "none denied");
    EXPECT_EQ(written(errors), c.message);
    std::fclose(errors);
  }
  // Back to denying nothing, so the last case's choice does not outlive this test.
  denied = nullptr;
}

TEST(GLCapabilityCheck, MesaHasBothExtensions) {
  std::FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  EXPECT_TRUE(checkGLCapabilities(glewExtensionSupported, errors));
  EXPECT_EQ(written(errors), "");
  std::fclose(errors);
}

}  // namespace
