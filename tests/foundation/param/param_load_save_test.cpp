// tests/foundation/param/param_load_save_test.cpp - the multi-line text object format: writing, reading, round trips.
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/files/string_file.h"
#include "foundation/value/value_serializer_hook.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Genotype {
  SString name;
  SString info;
};

// Row 0 describes the object: its second column gives the number of groups, which is also the
// index of the first field row, and its third gives the number of fields. A row added here needs
// that count raised too. The row with a null id ends the table.
const ParamEntry genotypeTable[] = {
    {"Genotype", 1, 2, "Genotype", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Name", "s", offsetof(Genotype, name), nullptr, nullptr, nullptr},
    {"info", 0, 0, "Information", "s 1", offsetof(Genotype, info), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// The initial values differ from the table's defaults (count starts at 0, its type text says 5),
// so a test can tell a field that was left alone from one that was set to its default.
struct Sample {
  SString text;
  int32_t count = 0;
  double ratio = 0;
  SString code;
  SString hidden;
  SString fixed;
  ExtValue any;
  int beforeCalls = 0;
  int afterCalls = 0;
};

// The procedures get the object as an untyped pointer, so this cast is right only while the table
// is bound to a Sample. Counting inside the object shows how many times a load ran each handler.
void p_beforeLoad(void* object, ExtValue*, ExtValue*) { static_cast<Sample*>(object)->beforeCalls++; }
void p_afterLoad(void* object, ExtValue*, ExtValue*) { static_cast<Sample*>(object)->afterCalls++; }

// Row order matters: saveField takes a field index counted from 0 without the object row, so "any"
// is field 6. The object id "X" is what the warnings print, as in 'X.text'.
const ParamEntry sampleTable[] = {
    {"X", 1, 9, "X", nullptr, 0, nullptr, nullptr, nullptr},
    {"text", 0, 0, "text", "s", offsetof(Sample, text), nullptr, nullptr, nullptr},
    {"count", 0, 0, "count", "d 0 100 5", offsetof(Sample, count), nullptr, nullptr, nullptr},
    {"ratio", 0, 0, "ratio", "f", offsetof(Sample, ratio), nullptr, nullptr, nullptr},
    {"code", 0, PARAM_SCRIPTTEXT, "code", "s 1", offsetof(Sample, code), nullptr, nullptr, nullptr},
    {"hidden", 0, PARAM_NOTSAVED, "hidden", "s", offsetof(Sample, hidden), nullptr, nullptr, nullptr},
    {"fixed", 0, PARAM_NOTLOADED, "fixed", "s", offsetof(Sample, fixed), nullptr, nullptr, nullptr},
    {"any", 0, 0, "any", "x", offsetof(Sample, any), nullptr, nullptr, nullptr},
    {"beforeLoad", 0, 0, "beforeLoad", "p()", 0, p_beforeLoad, nullptr, nullptr},
    {"afterLoad", 0, 0, "afterLoad", "p()", 0, p_afterLoad, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// A null header writes the object's own name, an empty one leaves out both the header line and the
// closing empty line. save returns false on success.
std::string saved(ParamInterface& param, const char* header = nullptr, bool force = false) {
  std::string out;
  StringFILE file(out);
  EXPECT_FALSE(param.save(&file, header, force));
  return out;
}

// The options are passed by value, so what load changes in them is lost to the caller. A line
// counter still comes back, because the copy holds the same pointer. The result is the number of
// fields loaded.
int loadText(ParamInterface& param, const char* text, LoadOptions options = {}, const char* path = "") {
  NamedStringFile file(path, text);
  return param.load(&file, options);
}

TEST(ParamSaveTest, WritesHeaderFieldsAndBlocks) {
  Genotype walker{"Walker", "first line of a description\nsecond line"};
  Param param(genotypeTable, &walker);
  EXPECT_EQ(saved(param), "Genotype:\nname:Walker\ninfo:~\nfirst line of a description\nsecond line~\n\n");
  EXPECT_EQ(saved(param, ""), "name:Walker\ninfo:~\nfirst line of a description\nsecond line~\n");
  EXPECT_EQ(saved(param, "Other"), "Other:\nname:Walker\ninfo:~\nfirst line of a description\nsecond line~\n\n");
}

TEST(ParamSaveTest, LongValuesAndTildesGoIntoBlocks) {
  struct Case {
    std::string value;
    std::string written;
  };
  const std::string fifty(50, 'a');
  // The limit for a plain line is 50 characters, measured after escaping: 49 letters and a tilde
  // become 51 and move to a block. A carriage return forces a block even in a short value.
  const Case cases[] = {
      {fifty, "name:" + fifty + "\n"},
      {fifty + "b", "name:~\n" + fifty + "b~\n"},
      {"a~b", "name:a\\~b\n"},
      {std::string(49, 'a') + "~", "name:~\n" + std::string(49, 'a') + "\\~~\n"},  // 51 once escaped
      {"cr\rhere", "name:~\ncr\rhere~\n"},
  };
  for (const Case& c : cases) {
    Genotype g{c.value.c_str(), ""};
    Param param(genotypeTable, &g);
    std::string out;
    StringFILE file(out);
    EXPECT_FALSE(param.saveField(&file, 0, "name", false));
    EXPECT_EQ(out, c.written) << c.value;
  }
}

TEST(ParamSaveTest, SkipsUnsavedFieldsAndProceduresUnlessForced) {
  Sample s;
  s.hidden = "h";
  Param param(sampleTable, &s);
  std::string normal = saved(param, "");
  EXPECT_EQ(normal.find("hidden"), std::string::npos);
  EXPECT_EQ(normal.find("beforeLoad"), std::string::npos);
  EXPECT_NE(saved(param, "", true).find("hidden:h\n"), std::string::npos);
  // "fixed" is written although loading ignores it: PARAM_NOTLOADED affects reading,
  // PARAM_NOTSAVED writing. A null untyped value still gets its line.
  EXPECT_EQ(normal, "text:\ncount:0\nratio:0.0\ncode:\nfixed:\nany:@Serialized:null\n");
}

TEST(ParamSaveTest, UntypedValuesAreSerialized) {
  Sample s;
  Param param(sampleTable, &s);
  s.any = ExtValue(SString("a~b"));
  std::string out;
  StringFILE file(out);
  // The string is first serialized, which adds the quotes, and the tilde is escaped afterwards.
  param.saveField(&file, 6, "any", false);
  EXPECT_EQ(out, "any:@Serialized:\"a\\~b\"\n");
}

// Every value the writer produces must read back as it was, in plain lines and in blocks.
TEST(ParamLoadSaveTest, EveryValueReadsBackUnchanged) {
  // 55 characters are enough to push a value over the 50 character limit and into a block.
  const std::string pad(55, '.');
  const char* values[] = {
      "plain",      "a~b",          "a\\~b",      "a\\\\~b",  "a\\\\\\~b", "ends\\",  "ends\\\\", "\\",
      "~",          "\\~",          "~\\",        "x\\~~\\~", "two\nlines\\", "a\\nb", "\\\\server\\share",
      " lead",      "trail ",       "",           "#hash",    "key:value",
  };
  for (const char* value : values) {
    // Three forms of one value: as it is, too long for a plain line, and with a line break. The
    // last one also puts a trailing backslash right before a newline.
    for (const std::string& text : {std::string(value), pad + value, std::string(value) + "\n" + pad}) {
      Genotype original{text.c_str(), "info"};
      Param param(genotypeTable, &original);
      std::string file = saved(param);
      Genotype loaded;
      Param reader(genotypeTable, &loaded);
      // load expects the fields without the header line, so everything up to the first newline is
      // cut off.
      std::string body = file.substr(file.find('\n') + 1);
      EXPECT_EQ(loadText(reader, body.c_str()), 2) << file;
      EXPECT_EQ(std::string(loaded.name.c_str()), text) << file;
      EXPECT_EQ(std::string(loaded.info.c_str()), "info") << file;
    }
  }
}

TEST(ParamLoadTest, OldFilesReadAsTheyAre) {
  struct Case {
    const char* file;
    const char* value;
  };
  // A backslash is dropped where it escapes a tilde and kept elsewhere, as in the path. Text after
  // the opening or the closing tilde on the same line is lost. Blanks before a name are skipped,
  // but a blank after the colon belongs to the value.
  const Case cases[] = {
      {"text:a\\~b\n", "a~b"},
      {"text:d 0 2 ~Off~On\n", "d 0 2 ~Off~On"},  // bare tildes in a plain line
      {"text:C:\\dir\\\n", "C:\\dir\\"},
      {"text:~\r\nfirst\r\nsecond~\r\n", "first\nsecond"},  // CRLF file
      {"text:~ignored\nblock \\~ here~ discarded\ncount:7\n", "block ~ here"},
      {"  text:indented\n", "indented"},
      {"text: 5\n", " 5"},
  };
  for (const Case& c : cases) {
    Sample s;
    Param param(sampleTable, &s);
    loadText(param, c.file);
    EXPECT_STREQ(s.text.c_str(), c.value) << c.file;
  }
  Sample s;
  Param param(sampleTable, &s);
  // The rest of the closing line must be consumed with the block, so that reading resumes at
  // "count:7".
  loadText(param, "text:~ignored\nblock~ discarded\ncount:7\n");
  EXPECT_EQ(s.count, 7);
}

TEST(ParamLoadTest, ReadsFieldsUntilEmptyLineAndCallsLoadHandlers) {
  Sample s;
  Param param(sampleTable, &s);
  NamedStringFile file("", "# comment\ncount:12\nratio:2.5\nfixed:zzz\nx :5\n\ntext:after\n");
  LoadOptions options;
  // The result is 2 for count and ratio; the comment, "fixed" and the name with a blank in it do
  // not count. The empty line ends the object.
  EXPECT_EQ(param.load(&file, options), 2);
  EXPECT_EQ(s.count, 12);
  EXPECT_EQ(s.ratio, 2.5);
  EXPECT_STREQ(s.fixed.c_str(), "");
  EXPECT_STREQ(s.text.c_str(), "");
  EXPECT_EQ(s.beforeCalls, 1);
  EXPECT_EQ(s.afterCalls, 1);
  // load has consumed the empty line and nothing after it, so a following object can be read from
  // the same file.
  SString rest;
  loadSStringLine(&file, rest);
  EXPECT_STREQ(rest.c_str(), "text:after");
}

TEST(ParamLoadTest, IntegerFieldsTruncateInMultiLineForm) {
  Sample s;
  Param param(sampleTable, &s);
  // 3.7 becomes 3 here, while the single-line form rejects such a number and takes the default.
  loadText(param, "count:3.7\n");
  EXPECT_EQ(s.count, 3);
}

TEST(ParamLoadTest, WarnsAboutUnexpectedLinesOncePerRun) {
  Sample s;
  Param param(sampleTable, &s);
  LogCapture log;
  loadText(param, "abc\ndef\nghi\ncount:1\njkl\n");
  // "abc" is quoted, "def" and "ghi" share one follow-up message, and the valid "count:1" ends the
  // run, so "jkl" is quoted again: three entries.
  ASSERT_EQ(log.entries().size(), 3u) << log.text();
  EXPECT_EQ(log.entries()[0].text, "Ignored unexpected line 'abc' while reading object 'X'");
  EXPECT_TRUE(log.has("ParamInterface", "load", LOG_WARN,
                      "The following line(s) were also unexpected and were ignored"));
  EXPECT_EQ(log.entries()[2].text, "Ignored unexpected line 'jkl' while reading object 'X'");

  LogCapture numbered;
  // The counter holds the lines read before this text, so the first line here is 11. With a
  // counter the message gives the number in place of the text.
  int line = 10;
  LoadOptions options;
  options.lineNumber = &line;
  loadText(param, "abc\n", options);
  EXPECT_EQ(numbered.entries().at(0).text, "Ignored unexpected line 11 while reading object 'X'");
}

TEST(ParamLoadTest, WarnsAboutRepeatedUnknownAndUnclosed) {
  Sample s;
  Param param(sampleTable, &s);
  {
    LogCapture log;
    int line = 0;
    LoadOptions options;
    options.lineNumber = &line;
    // The repeated field is reported at its own line, 3, and the later value wins.
    loadText(param, "text:a\ncount:1\ntext:b\n", options, "f.txt");
    EXPECT_TRUE(log.has("ParamInterface", "load", LOG_WARN,
                        "Multiple 'X.text' properties found while reading from 'f.txt' (line 3)"));
    EXPECT_STREQ(s.text.c_str(), "b");
  }
  {
    LogCapture log;
    LoadOptions options;
    options.warnUnknownFields = true;
    loadText(param, "nope:1\n", options);
    EXPECT_TRUE(log.has("ParamInterface", "load", LOG_WARN, "Ignored unknown property 'X.nope'"));
  }
  {
    LogCapture log;
    // Without a closing tilde the block runs to the end of the input, keeps its last newline and
    // still counts as a loaded field.
    EXPECT_EQ(loadText(param, "text:~\nnever closed\n", {}, "f.txt"), 1);
    EXPECT_TRUE(log.has("ParamInterface", "load", LOG_WARN,
                        "Closing '~' (tilde) not found in X.text while reading from 'f.txt'"));
    EXPECT_STREQ(s.text.c_str(), "never closed\n");
  }
  {
    LogCapture log;
    // The block of an unknown field is searched for its end as well, so a missing tilde is
    // reported there too.
    loadText(param, "zz:~\nnever closed\n");
    EXPECT_TRUE(log.has("ParamInterface", "load", LOG_WARN, "Closing '~' (tilde) not found in unknown property of 'X'"));
  }
}

TEST(ParamLoadTest, SkipsBlocksOfUnknownAndNotLoadedFieldsCountingLines) {
  Sample s;
  Param param(sampleTable, &s);
  int line = 0;
  LoadOptions options;
  options.lineNumber = &line;
  EXPECT_EQ(loadText(param, "zz:~\n1\n2~\nfixed:~\n3~ rest\ncount:4\n", options), 1);
  EXPECT_EQ(s.count, 4);
  EXPECT_STREQ(s.fixed.c_str(), "");
  EXPECT_EQ(line, 6);
}

TEST(ParamLoadTest, ScriptTextGetsFileAndLineMarkers) {
  Sample s;
  Param param(sampleTable, &s);
  int line = 9;
  LoadOptions options;
  options.lineNumber = &line;
  loadText(param, "count:1\ncode:~\nfunction f() {}\n~\n", options, "a.txt");
  EXPECT_STREQ(s.code.c_str(), "@file a.txt\n@line 12\nfunction f() {}\n");
  EXPECT_EQ(line, 13);
}

TEST(ParamLoadTest, StopsWhenAborted) {
  Sample s;
  Param param(sampleTable, &s);
  bool abort = true;
  LoadOptions options;
  options.abortFlag = &abort;
  // The flag is set before the call, so no field is read, yet the afterLoad handler still runs.
  EXPECT_EQ(loadText(param, "count:9\n", options), 0);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.afterCalls, 1);
}

TEST(ParamLoadTest, LoadFromStringAndFileFormats) {
  Sample s;
  Param param(sampleTable, &s);
  EXPECT_EQ(param.loadFromString(0, "count:8\nratio:1\n"), 2);
  EXPECT_EQ(s.count, 8);
  EXPECT_EQ(param.loadFromString(2, "count:1"), -1);

  std::string text = "count=3\ncount=4\n";
  StringFILE file(text);
  // "count=3" and its newline take 8 bytes, so reading starts at the second line.
  file.Vseek(8, SEEK_SET);
  LoadOptions options;
  EXPECT_EQ(param.loadFromFile(1, &file, &options), 1);
  EXPECT_EQ(s.count, 4);
  // The end of the line comes back through the offset, counted from the start of the file, while
  // the file position is 8 again after the call.
  EXPECT_EQ(options.offset, 16);
  EXPECT_EQ(file.Vtell(), 8);
  EXPECT_EQ(param.loadFromFile(3, &file, &options), -1);
}

}  // namespace
