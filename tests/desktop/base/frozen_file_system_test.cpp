// tests/desktop/base/frozen_file_system_test.cpp - built-in files: lookups, reading, seeking, listings, the chain and the program's own table.
#include "desktop/base/frozen_file_system.h"

#include "desktop/base/frozen_scramble.h"
#include "desktop/base/mem_file.h"
#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/memory_files.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A scrambled table made at run time, as the build's generator makes the program's.
class Table {
 public:
  // Name bytes are scrambled by entry index and byte position, content bytes by position alone.
  // Both must be built with the same functions the file system uses to read them back.
  explicit Table(const std::vector<std::pair<std::string, std::string>>& files) {
    for (size_t k = 0; k < files.size(); k++) {
      std::vector<uint8_t> name, data;
      const std::string& plainName = files[k].first;
      // The loop runs to size() inclusive, so the terminating zero is scrambled and stored too.
      // The entry carries no name length, so this zero is what marks the end of the name.
      for (size_t i = 0; i <= plainName.size(); i++) name.push_back(frozen::nameByte(uint8_t(plainName.c_str()[i]), k, i));
      for (size_t o = 0; o < files[k].second.size(); o++) data.push_back(frozen::contentByte(uint8_t(files[k].second[o]), o));
      names.push_back(std::move(name));
      contents.push_back(std::move(data));
    }
    for (size_t k = 0; k < files.size(); k++)
      entries.push_back({names[k].data(), contents[k].data(), int32_t(contents[k].size())});
    // The entry with a null name ends the table. The file system is given a bare pointer and no
    // count, so it needs this mark to stop.
    entries.push_back({nullptr, nullptr, 0});
  }
  // The entries point into the buffers of names and contents, so the pointer is good only while
  // this Table lives.
  const FrozenEntry* get() const { return entries.data(); }

 private:
  std::vector<std::vector<uint8_t>> names, contents;
  std::vector<FrozenEntry> entries;
};

const std::string kText = "first line\nsecond line\nno break at the end";

// The order is part of the tests, which expect indexes such as 3 for shaders/c.glsl and 6 for
// ten.bin. The second readme.txt must stay behind the first to show that the earlier entry wins.
Table sampleTable() {
  return Table({{"readme.txt", kText},
                {"shaders/a.glsl", "A"},
                {"shaders/deep/b.glsl", "B"},
                {"shaders/c.glsl", "C"},
                {"only/sub/x", "x"},
                {"readme.txt", "shadowed by the first"},
                {"ten.bin", "0123456789"}});
}

std::set<std::string> list(VirtFileSystem& fs, const char* path) {
  std::set<std::string> names;
  std::unique_ptr<VirtDIR> dir(fs.Vopendir(path));
  // A directory that cannot be opened gives this marker, so tests can tell it from one that opens
  // but lists no files.
  if (!dir) return {"<none>"};
  while (dirent* e = dir->Vreaddir()) names.insert(e->d_name);
  return names;
}

std::string readWhole(VirtFILE* f) {
  std::string text;
  // The small buffer forces several reads for longer files. "from disk" arrives as 7 bytes and
  // then 2, and the following read of 0 ends the loop.
  char buffer[7];
  size_t n;
  while ((n = f->Vread(buffer, 1, sizeof buffer)) > 0) text.append(buffer, n);
  return text;
}

TEST(FrozenFileSystem, LooksUpWholeNamesFirstEntryFirst) {
  Table table = sampleTable();
  FrozenFileSystem fs(table.get());
  EXPECT_EQ(fs.lookup("readme.txt"), 0);
  EXPECT_EQ(fs.lookup("shaders/c.glsl"), 3);
  // One character short and one character too many must both miss, so neither a prefix nor a
  // longer name counts as a match.
  EXPECT_EQ(fs.lookup("readme.tx"), -1);
  EXPECT_EQ(fs.lookup("readme.txt2"), -1);
  EXPECT_EQ(frozenEntryName(fs.table(), 2), "shaders/deep/b.glsl");
  std::unique_ptr<VirtFILE> f(fs.Vfopen("readme.txt", "rb"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(readWhole(f.get()), kText);
  EXPECT_STREQ(f->VgetPath(), "readme.txt");
  EXPECT_EQ(fs.Vfopen("missing", "rb"), nullptr) << "no next file system";
  EXPECT_FALSE(fs.Vfexists("missing"));

  // The prefix becomes part of the names callers ask for, so "res/ten.bin" is found at table index
  // 6 and the bare name is not.
  FrozenFileSystem prefixed(table.get(), "res/");
  EXPECT_EQ(prefixed.lookup("res/ten.bin"), 6);
  EXPECT_EQ(prefixed.lookup("ten.bin"), -1);
}

TEST(FrozenFileSystem, ReadingByBlocksBytesAndLinesGivesTheSameBytes) {
  Table table = sampleTable();
  FrozenFileSystem fs(table.get());
  // Three handles on the same entry, each with its own position, so reading one to the end must
  // not move the others.
  std::unique_ptr<VirtFILE> block(fs.Vfopen("readme.txt", "r")), bytes(fs.Vfopen("readme.txt", "r")),
      lines(fs.Vfopen("readme.txt", "r"));
  std::string all(kText.size(), 0);
  // The whole text is asked for as a single item, so success is the count 1 and not the number of
  // bytes.
  EXPECT_EQ(block->Vread(all.data(), kText.size(), 1), 1u);
  // The end is reported as soon as the last byte has been taken, without a further read that fails
  // first.
  EXPECT_TRUE(block->Veof());
  EXPECT_EQ(all, kText);
  std::string byByte;
  for (int c; (c = bytes->Vgetc()) >= 0;) byByte += char(c);
  EXPECT_EQ(byByte, kText);
  std::string byLine;
  // The buffer is shorter than any line of the text, so each line comes in several pieces that
  // must join without loss. The last one ends at the end of the file instead of a line break.
  char buffer[8];
  while (lines->Vgets(buffer, sizeof buffer)) byLine += buffer;
  EXPECT_EQ(byLine, kText);
  EXPECT_EQ(lines->Vgets(buffer, 0), nullptr);
  // Writing is refused.
  EXPECT_EQ(block->Vwrite("x", 1, 1), 0u);
  EXPECT_EQ(block->Vputc('x'), -1);
  EXPECT_EQ(block->Vputs("x"), -1);
}

TEST(FrozenFileSystem, WholeItemsOnlyAndSeeking) {
  Table table = sampleTable();
  FrozenFileSystem fs(table.get());
  std::unique_ptr<VirtFILE> f(fs.Vfopen("ten.bin", "rb"));
  char items[16] = {};
  EXPECT_EQ(f->Vread(items, 4, 3), 2u) << "10 bytes hold two items of 4";
  EXPECT_EQ(std::string(items, 8), "01234567");
  // The position stops after the last whole item, at 8 and not 10, so the two leftover bytes can
  // still be read.
  EXPECT_EQ(f->Vtell(), 8);
  EXPECT_EQ(f->Vgetc(), '8');

  struct Case {
    long offset;
    int origin;
    int result;
    long position;
  };
  // Origins 0, 1 and 2 are start, current position and end. An offset from the end counts
  // backwards, so {3, 2} gives 10 - 3 = 7 and {-3, 2} is held at 10. Targets outside the file are
  // clamped to 0 or 10 and still succeed, while the unknown origin 7 gives an error and leaves the
  // position at 2.
  const Case cases[] = {
      {0, 2, 0, 10}, {3, 2, 0, 7},  {-5, 0, 0, 0}, {4, 0, 0, 4},  {3, 1, 0, 7},
      {50, 1, 0, 10}, {2, 0, 0, 2}, {0, 7, 22, 2}, {20, 0, 0, 10}, {-3, 2, 0, 10},
  };
  // All cases share one handle, and the relative ones start from where the row before left it: {3,
  // 1} reaches 7 because the previous row stopped at 4. Reordering the rows changes the results.
  for (const Case& c : cases) {
    EXPECT_EQ(f->Vseek(c.offset, c.origin), c.result) << c.offset << "," << c.origin;
    EXPECT_EQ(f->Vtell(), c.position) << c.offset << "," << c.origin;
  }
  f->Vrewind();
  EXPECT_EQ(f->Vgetc(), '0');
  EXPECT_EQ(f->getSize(), 10);
  EXPECT_EQ(f->Vtell(), 1) << "getSize keeps the position";
}

TEST(FrozenFileSystem, ListingsShowFilesDirectlyInTheDirectory) {
  Table table = sampleTable();
  FrozenFileSystem fs(table.get());
  using Names = std::set<std::string>;
  EXPECT_EQ(list(fs, "."), (Names{"readme.txt", "ten.bin"}));
  EXPECT_EQ(list(fs, "shaders"), (Names{"a.glsl", "c.glsl"}));
  EXPECT_EQ(list(fs, "shaders/"), (Names{"a.glsl", "c.glsl"}));
  EXPECT_EQ(list(fs, "shaders/deep"), (Names{"b.glsl"}));
  EXPECT_EQ(list(fs, "only"), Names{}) << "only a subdirectory inside";
  EXPECT_EQ(fs.internalopendir("nothing"), nullptr);
  // "shad" begins the name "shaders" but does not end at a slash, so it is not a directory.
  EXPECT_EQ(fs.internalopendir("shad"), nullptr);
}

TEST(FrozenFileSystem, BuiltInFilesShadowTheNextFileSystem) {
  Table table = sampleTable();
  MemoryFileSystem disk;
  disk.files = {{"readme.txt", "disk copy"}, {"disk.txt", "from disk"}};
  FrozenFileSystem fs(table.get(), "", &disk);
  // The free functions Vfopen and Vfexists used below go through the selected file system.
  VirtFILE::selectFileSystem(&fs);
  std::unique_ptr<VirtFILE> shadowed(Vfopen("readme.txt", "rb"));
  EXPECT_EQ(readWhole(shadowed.get()), kText);
  std::unique_ptr<VirtFILE> fromDisk(Vfopen("disk.txt", "rb"));
  ASSERT_NE(fromDisk, nullptr);
  EXPECT_EQ(readWhole(fromDisk.get()), "from disk");
  EXPECT_TRUE(Vfexists("ten.bin"));
  EXPECT_TRUE(Vfexists("disk.txt"));
  EXPECT_FALSE(Vfexists("neither"));
  // Only disk.txt was opened on the next file system. The built-in readme.txt was answered without
  // reaching it, and the existence checks do not count as opening.
  EXPECT_EQ(disk.opened, 1);
  // fs was declared after disk and is destroyed before it, so the selection has to leave fs before
  // the test ends.
  VirtFILE::selectFileSystem(&disk);  // MemoryFileSystem puts back what it found
}

TEST(FrozenFileSystem, TheProgramCarriesItsDataFiles) {
  FrozenFileSystem& fs = builtInFileSystem();
  for (const char* name : {"shaders/quickblurh.glsl", "shaders/quickblurv.glsl", "shaders/watermark.glsl",
                           "shaders/watermark-vc.glsl", "shaders/mixedtex_diffuse.glsl", "shaders/mixedtex_shine.glsl",
                           "textures/placeholder.png"}) {
    // Binary mode keeps line endings unchanged on every platform, so the comparison is byte for
    // byte.
    std::ifstream disk(std::string(ZYLO_DATA_DIR) + "/desktop/" + name, std::ios::binary);
    ASSERT_TRUE(disk) << name;
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string expected((std::istreambuf_iterator<char>(disk)), std::istreambuf_iterator<char>());
    std::unique_ptr<VirtFILE> f(fs.Vfopen(name, "rb"));
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(readWhole(f.get()), expected) << name;
  }
  // The set is compared whole, so adding or removing a built-in shader means changing this list
  // too.
  EXPECT_EQ(list(fs, "shaders"),
            (std::set<std::string>{"mixedtex_diffuse.glsl", "mixedtex_shine.glsl", "quickblurh.glsl", "quickblurv.glsl",
                                   "watermark-vc.glsl", "watermark.glsl"}));
}

}  // namespace
