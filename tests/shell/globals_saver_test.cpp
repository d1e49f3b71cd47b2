// tests/shell/globals_saver_test.cpp - GlobalsSaver: which script globals a show keeps.
#include "shell/globals_saver.h"

#include "foundation/param/mutable_param.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Both conditions must hold: type "x" and a leading underscore. "_number" and "_text" fail on the
// type, "fresh" on the name, and "x_" shows that an underscore elsewhere does not count.
TEST(GlobalsSaver, KeepsOnlyUntypedGlobalsNamedWithAnUnderscore) {
  struct Case {
    const char* id;
    const char* type;
    bool kept;
  };
  const Case cases[] = {
      {"_kept", "x", true},
      {"fresh", "x", false},
      {"_number", "d", false},
      {"_text", "s", false},
      {"x_", "x", false},
  };
  MutableParam globals("global");
  for (const Case& c : cases) ASSERT_GE(globals.addProperty(nullptr, c.id, c.type), 0) << c.id;
  GlobalsSaver saver;
  saver.capture(globals);
  for (const Case& c : cases) {
    bool found = false;
    // Searched by id, since the saver's indices need not match those of the globals.
    for (int k = 0; k < saver.size(); k++) found = found || saver.getId(k) == c.id;
    EXPECT_EQ(found, c.kept) << c.id;
  }
}

}  // namespace
