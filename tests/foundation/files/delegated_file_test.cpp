// tests/foundation/files/delegated_file_test.cpp - DelegatedFILE forwards to the file it owns.
#include "foundation/files/delegated_file.h"

#include "foundation/files/string_file.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class WatchedFILE : public StringFILE2 {
 public:
  WatchedFILE(const char* text, bool& deleted) : StringFILE2(text), deleted(deleted) {}
  ~WatchedFILE() override { deleted = true; }
  const char* VgetPath() override { return "full/path/of/wrapped"; }

 private:
  bool& deleted;
};

}  // namespace

TEST(DelegatedFILE, ForwardsAllButThePathAndOwnsTheWrappedFile) {
  bool deleted = false;
  VirtFILE* f = new DelegatedFILE("asked/name", new WatchedFILE("line 1\nline 2\n", deleted));
  EXPECT_STREQ(f->VgetPath(), "asked/name");
  EXPECT_EQ(f->getSize(), 14);
  char buffer[16];
  ASSERT_NE(f->Vgets(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "line 1\n");
  EXPECT_EQ(f->Vtell(), 7);
  EXPECT_EQ(f->Vseek(-2, SEEK_END), 0);
  EXPECT_EQ(f->Vgetc(), '2');
  EXPECT_EQ(f->printf("%d", 3), 1);
  EXPECT_EQ(f->Vputc('4'), '4');
  EXPECT_EQ(f->Vputs("5"), 0);
  EXPECT_EQ(f->Vwrite("6", 1, 1), 1u);
  EXPECT_EQ(f->Vread(buffer, 1, 5), 5u);
  EXPECT_EQ(std::string(buffer, 5), "\n3456");
  EXPECT_NE(f->Veof(), 0);
  f->Vrewind();
  EXPECT_EQ(f->Vtell(), 0);
  EXPECT_EQ(f->Vflush(), 0);
  EXPECT_FALSE(deleted);
  fclose(f);
  EXPECT_TRUE(deleted);
}
