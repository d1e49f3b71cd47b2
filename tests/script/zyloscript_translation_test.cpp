// tests/script/zyloscript_translation_test.cpp - ZyloScript to assembler text, statement by statement.
#include "script/zyloscript_compiler.h"

#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The assembler text of src (a code named "main"), or "FAILED" when the translation failed.
std::string translate(const char* src, const char* name = "main") {
  SString text(src);
  SString assembler;
  if (!ZyloScriptCompiler::translate(nullptr, name, text, assembler)) return "FAILED";
  return assembler.c_str();
}

TEST(ZyloScriptTranslation, Smoke) {
  LogCapture log;
  EXPECT_EQ(translate("var a=1;"), "#file main\n#line 1\npush 1\nadd 1,m0\n");
  std::cout << log.text() << std::endl;
}

}  // namespace
