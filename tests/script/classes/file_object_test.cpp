// tests/script/classes/file_object_test.cpp - tests of FileObject, the script class File: reading files, sandboxed writing, memory files and the URL call.
#include "script/classes/file_object.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/files/app_filesystem.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "script/process_hooks.h"
#include "tests/script/loopback_http_server.h"
#include "tests/foundation/temp_dir.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/param/param_call.h"
#include "tests/foundation/scoped_environment_variable.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A plain object to write and read: a saved int, a saved text, a field marked not saved.
struct Sample {
  // These defaults are the texts the object-writing test expects: "x:5", "s:two words" and, when
  // forced, "hidden:7". The space in s shows that a value runs to the end of its line.
  int32_t x = 5;
  SString s{"two words"};
  int32_t hidden = 7;
};

// Row order gives the indices used by writeObjectField: 0 is x, 1 is s, 2 is hidden, and 3 is the
// first one out of range.
const ParamEntry sampleTable[] = {
    {"Sample", 1, 3, "Sample", nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "X", "d", static_cast<intptr_t>(offsetof(Sample, x)), nullptr, nullptr, nullptr},
    {"s", 0, 0, "S", "s", static_cast<intptr_t>(offsetof(Sample, s)), nullptr, nullptr, nullptr},
    {"hidden", 0, PARAM_NOTSAVED, "Hidden", "d", static_cast<intptr_t>(offsetof(Sample, hidden)), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// The file systems over a temporary home and resources directory, the
// standard write hooks, and the class File to call members on.
class FileClass : public ScriptValuesTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp / "res");
    // Relative names are read from the res directory, while written files land in scripts_output
    // under home. Both lie inside the temporary directory, so tests do not meet each other's
    // files.
    parseAppOptions(app, {"zylos", "-d" + (tmp / "home"), "-D" + (tmp / "res")});
    app.setup();
    FileObject::installStandardHooks();
  }
  void TearDown() override {
    // The hooks are set for the process, not for one file, so they are cleared here before the
    // file systems they write through are restored.
    setFileWriteHooks(nullptr, nullptr);
    app.restore();
  }

  // A member of the class itself (File.create ...), arguments first to last.
  ExtValue File(const char* id, std::initializer_list<ExtValue> arguments = {}) {
    return getOrCall(FileObject::getClassObject().param, id, arguments);
  }
  std::string home(const std::string& name) { return tmp / ("home/" + name); }
  std::string contents(const std::string& path) {
    // The marker tells a file that was never made from an empty one, which gives "".
    return std::filesystem::exists(path) ? readFile(path) : "<missing>";
  }
  static bool isFile(const ExtValue& value) { return value.getObjectTarget("File", false) != nullptr; }
  // A field of a File, read by its type as scripts read it.
  static ExtValue field(const ExtValue& file, const char* id) {
    ParamInterface* access = file.asObject().getParam();
    return access->get(access->findId(id));
  }

  TempDir tmp;
  // Points HOME into the temporary directory while the fixture lives. tmp has to be declared
  // before this member, since the initializer uses it.
  ScopedEnvironmentVariable userHome{"HOME", tmp / "userhome"};
  AppFilesystem app;
};

TEST_F(FileClass, BufferedFileIsSavedIntoScriptsOutputAtClose) {
  LogCapture log;
  ExtValue f = File("create", {ExtValue("notes.txt"), ExtValue("my notes")});
  ASSERT_TRUE(isFile(f));
  EXPECT_EQ(field(f, "path").getString(), "notes.txt");
  EXPECT_EQ(field(f, "info").getString(), "my notes");
  member(f, "writeString", {ExtValue("hi")});
  // A number is written as its text, with nothing between the two writes, which gives "hi3".
  member(f, "writeString", {ExtValue(3)});
  EXPECT_EQ(contents(home("scripts_output/notes.txt")), "<missing>");  // nothing before close
  // Closing a buffered file saves it and also returns all that was written. A second close returns
  // an empty text.
  EXPECT_EQ(member(f, "close").getString(), "hi3");
  EXPECT_EQ(contents(home("scripts_output/notes.txt")), "hi3");
  EXPECT_TRUE(log.has("FileObject", "write", LOG_INFO, "File 'scripts_output/notes.txt' has been saved (my notes)"))
      << log.text();
  EXPECT_EQ(member(f, "close").getString(), "");  // a closed file
  EXPECT_EQ(member(f, "EOF").getInt(), 1);

  // The last reference going closes, and so saves, too.
  {
    // Never closed by name: the end of the block drops the last reference, and that alone must
    // save the text.
    ExtValue dropped = File("create", {ExtValue("dropped.txt"), ExtValue("d")});
    member(dropped, "writeString", {ExtValue("kept")});
  }
  EXPECT_EQ(contents(home("scripts_output/dropped.txt")), "kept");
}

TEST_F(FileClass, NamesLeavingTheSandboxAreRefused) {
  const std::string outside = tmp / "outside.txt";
  // Covers a parent step in the middle, alone and at the end, an absolute path, a leading
  // backslash and a drive letter.
  const char* names[] = {"a/../b", outside.c_str(), "\\x", "C:\\x", "..", "x/.."};
  for (const char* name : names) {
    LogCapture log;
    const std::string message = std::string("Invalid filename: '") + name + "'";
    // The direct members open their file at once, so a bad name is refused here with null and one
    // error for each call.
    EXPECT_TRUE(File("createDirect", {ExtValue(name), ExtValue("d")}).isNull()) << name;
    EXPECT_TRUE(File("appendDirect", {ExtValue(name), ExtValue("d")}).isNull()) << name;
    EXPECT_EQ(log.entries().size(), 2u) << name << "\n" << log.text();
    EXPECT_TRUE(log.has("FileObject", "adjustPath", LOG_ERROR, message.c_str())) << log.text();

    // A buffered file takes any name at first, because its path is checked only when close saves
    // it. The log therefore stays at two entries through the write and reaches three at close.
    ExtValue f = File("create", {ExtValue(name), ExtValue("d")});
    ASSERT_TRUE(isFile(f)) << name;
    member(f, "writeString", {ExtValue("escaped")});
    EXPECT_EQ(log.entries().size(), 2u) << "refused only at close";
    member(f, "close");
    EXPECT_EQ(log.entries().size(), 3u) << log.text();
    EXPECT_EQ(log.entries().back().text, message);
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  // "a/../b" would end up as b, so b is looked for in each directory the name might have been
  // resolved against.
  EXPECT_FALSE(std::filesystem::exists(tmp / "b"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "home/b"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "home/scripts_output/b"));

  LogCapture log;
  // Two dots inside a name are no parent step: the check must go by whole path parts, not by
  // searching for "..".
  ExtValue f = File("createDirect", {ExtValue("a..b"), ExtValue("dots")});
  ASSERT_TRUE(isFile(f));
  member(f, "writeString", {ExtValue("fine")});
  member(f, "close");
  EXPECT_EQ(contents(home("scripts_output/a..b")), "fine");
  EXPECT_TRUE(log.has("FileObject", "write", LOG_INFO, "Writing to file 'scripts_output/a..b' (dots)"));
}

TEST_F(FileClass, AppendAddsCreateReplaces) {
  LogCapture log;
  // Each round opens and closes its own buffered file, so "onetwo" can only come from appending to
  // what is on disk.
  for (const char* text : {"one", "two"}) {
    ExtValue f = File("append", {ExtValue("log.txt"), ExtValue("log")});
    member(f, "writeString", {ExtValue(text)});
    member(f, "close");
  }
  ExtValue direct = File("appendDirect", {ExtValue("log.txt"), ExtValue("log")});
  member(direct, "writeString", {ExtValue("three")});
  member(direct, "flush");
  EXPECT_EQ(contents(home("scripts_output/log.txt")), "onetwothree");  // flushed before close
  member(direct, "close");

  ExtValue replaced = File("create", {ExtValue("log.txt"), ExtValue("log")});
  member(replaced, "writeString", {ExtValue("new")});
  member(replaced, "close");
  EXPECT_EQ(contents(home("scripts_output/log.txt")), "new");
  // Nothing is written before close, yet the file goes from "new" to empty: opening it for direct
  // creation is enough to replace it.
  ExtValue directReplace = File("createDirect", {ExtValue("log.txt"), ExtValue("log")});
  member(directReplace, "close");
  EXPECT_EQ(contents(home("scripts_output/log.txt")), "");
}

TEST_F(FileClass, WithoutHooksNothingIsWritten) {
  setFileWriteHooks(nullptr, nullptr);
  LogCapture log;
  EXPECT_TRUE(File("createDirect", {ExtValue("x.txt"), ExtValue("d")}).isNull());
  // Without hooks a buffered file still collects its text and returns it from close; only the
  // saving is left out, silently. A direct file has nothing to write to and is null.
  ExtValue f = File("create", {ExtValue("x.txt"), ExtValue("d")});
  member(f, "writeString", {ExtValue("lost")});
  EXPECT_EQ(member(f, "close").getString(), "lost");
  EXPECT_FALSE(std::filesystem::exists(home("scripts_output/x.txt")));
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

// A simulator set up while another one's scripts write files installs the
// hooks again (a data race for ThreadSanitizer while they were plain pointers).
TEST_F(FileClass, HooksInstalledAgainWhileFilesAreWritten) {
  std::atomic<bool> done{false};
  // Keep fatal assertions out of the stretch between here and join: they return from the test, and
  // destroying a std::thread that is still joinable ends the process.
  std::thread installer([&done] {
    while (!done.load()) FileObject::installStandardHooks();
  });
  for (int i = 0; i < 50; i++) {
    ExtValue f = File("create", {ExtValue("again.txt"), ExtValue("d")});
    member(f, "writeString", {ExtValue(i)});
    member(f, "close");
  }
  // Has to come before join, as the installer loops until it sees the flag.
  done.store(true);
  installer.join();
  // Every round replaces the same file, so the number of the last one, 49, remains.
  EXPECT_EQ(contents(home("scripts_output/again.txt")), "49");
}

TEST_F(FileClass, ReadingIsUnsandboxedAndLineByLine) {
  // Mixes both line endings and leaves the last line without one. The expected texts have "\n"
  // alone, so the "\r" must be dropped on reading.
  tmp.write("res/sub/data.txt", "line1\r\nline2\nlast");
  LogCapture log;
  EXPECT_EQ(File("exists", {ExtValue("sub/data.txt")}).getInt(), 1);
  EXPECT_EQ(File("exists", {ExtValue("sub/none.txt")}).getInt(), 0);
  EXPECT_EQ(File("getContents", {ExtValue("sub/data.txt")}).getString(), "line1\nline2\nlast");
  // A missing file is an ordinary answer here: null, with nothing logged.
  EXPECT_TRUE(File("getContents", {ExtValue("sub/none.txt")}).isNull());
  EXPECT_TRUE(File("open", {ExtValue("sub/none.txt")}).isNull());
  EXPECT_TRUE(log.entries().empty()) << log.text();

  ExtValue f = File("open", {ExtValue("sub/data.txt")});
  ASSERT_TRUE(isFile(f));
  EXPECT_EQ(field(f, "name").getString(), "data.txt");
  EXPECT_EQ(field(f, "path").getString(), "sub/data.txt");
  EXPECT_EQ(member(f, "EOF").getInt(), 0);
  EXPECT_EQ(member(f, "readLine"), ExtValue("line1"));
  // Continues after the line already read, so "line1" is not returned again.
  EXPECT_EQ(member(f, "readUntilEOF"), ExtValue("line2\nlast"));
  // At the end readLine gives null, which a script can tell from an empty line.
  EXPECT_TRUE(member(f, "readLine").isNull());
  EXPECT_EQ(member(f, "EOF").getInt(), 1);
  // A file opened from disk returns an empty text from close, unlike a memory file, which returns
  // its contents.
  EXPECT_EQ(member(f, "close"), ExtValue(""));

  // An absolute name reads too: only writing is kept in the sandbox.
  std::string absolute = tmp.write("elsewhere.txt", "free");
  EXPECT_EQ(File("getContents", {ExtValue(absolute.c_str())}).getString(), "free");
}

TEST_F(FileClass, ReadAndWriteNeedTheirMode) {
  tmp.write("res/data.txt", "x");
  LogCapture log;
  ExtValue created = File("create", {ExtValue("w.txt"), ExtValue("d")});
  // A file made for writing refuses both reads with null and one warning each, which makes the two
  // entries counted below.
  EXPECT_TRUE(member(created, "readLine").isNull());
  EXPECT_TRUE(member(created, "readUntilEOF").isNull());
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_TRUE(log.has("FileObject", "read", LOG_WARN, "Illegal read attempt"));

  ExtValue opened = File("open", {ExtValue("data.txt")});
  member(opened, "writeString", {ExtValue("no")});
  member(opened, "writeComment", {ExtValue("no")});
  member(opened, "writeObjectEnd");
  // Two refused reads and three refused writes: each write member logs its own warning.
  EXPECT_EQ(log.entries().size(), 5u);
  EXPECT_TRUE(log.has("FileObject", "write", LOG_WARN, "Illegal write attempt"));
  member(opened, "close");
  EXPECT_EQ(contents(tmp / "res/data.txt"), "x");

  // Closed: every access is refused, EOF says 1 and flush does nothing.
  member(created, "close");
  member(created, "writeString", {ExtValue("late")});
  member(created, "flush");
  EXPECT_EQ(member(created, "EOF").getInt(), 1);
  // flush and EOF on the closed file add no entry, so the last one is still the warning for the
  // late write.
  EXPECT_EQ(log.entries().back().text, "Illegal write attempt");
  // The file exists but is empty: it was closed before anything was written, and the late text
  // must not reach it.
  EXPECT_EQ(contents(home("scripts_output/w.txt")), "");
}

TEST_F(FileClass, MemoryFiles) {
  ExtValue reading = File("newFromString", {ExtValue("a\nb")});
  EXPECT_EQ(member(reading, "readLine"), ExtValue("a"));
  // close gives the whole text, not just the part after the line that was read.
  EXPECT_EQ(member(reading, "close"), ExtValue("a\nb"));

  ExtValue writing = File("new");
  member(writing, "writeString", {ExtValue("x")});
  member(writing, "writeComment", {ExtValue("note")});
  member(writing, "writeObjectEnd");
  // writeString adds no line end, the comment becomes "# note" with one, and the object end adds
  // an empty line.
  EXPECT_EQ(member(writing, "close"), ExtValue("x# note\n\n"));
  EXPECT_EQ(member(File("stdout"), "EOF").getInt(), 0);
  EXPECT_EQ(File("pathseparator"), ExtValue("/"));
}

TEST_F(FileClass, ObjectsAreWrittenInTheTextFormatAndReadBack) {
  Sample sample;
  Param sampleParam(sampleTable, &sample);
  // The handle does not count references because sample lives on the stack; sample and sampleParam
  // must outlive every use of it.
  ExtValue o(ExtObject::uncounted(&sample, &sampleParam));
  struct Case {
    const char* member;
    std::vector<ExtValue> arguments;
    const char* expected;
  };
  // A full object is a name line, one line for each saved field and an empty line. A field that
  // cannot be written gives no text and no log entry: index 3 or -1, an unknown id, a float used
  // as index, or hidden unless forced. A value that is no object begins as "Empty:" but writes
  // nothing as a whole object.
  const Case cases[] = {
      {"writeObject", {o}, "Sample:\nx:5\ns:two words\n\n"},
      {"writeNameObject", {ExtValue("Other"), o}, "Other:\nx:5\ns:two words\n\n"},
      {"writeObjectFields", {o}, "x:5\ns:two words\n"},
      {"writeObjectFieldsForce", {o}, "x:5\ns:two words\nhidden:7\n"},
      {"writeObjectBegin", {o}, "Sample:\n"},
      {"writeObjectBegin", {ExtValue(3)}, "Empty:\n"},
      {"writeObjectField", {o, ExtValue(1)}, "s:two words\n"},
      {"writeObjectField", {o, ExtValue("x")}, "x:5\n"},
      {"writeObjectField", {o, ExtValue(3)}, ""},
      {"writeObjectField", {o, ExtValue(-1)}, ""},
      {"writeObjectField", {o, ExtValue("nosuch")}, ""},
      {"writeObjectField", {o, ExtValue(1.0)}, ""},
      {"writeObjectField", {o, ExtValue("hidden")}, ""},
      {"writeObjectFieldForce", {o, ExtValue("hidden")}, "hidden:7\n"},
      {"writeObject", {ExtValue("text")}, ""},
  };
  LogCapture log;
  for (const Case& c : cases) {
    // A new memory file for each case, so that close returns the output of that one member.
    ExtValue f = File("new");
    member(f, c.member, c.arguments);
    EXPECT_EQ(member(f, "close").getString(), c.expected) << c.member;
  }
  EXPECT_TRUE(log.entries().empty()) << log.text();

  Sample loaded;
  // The defaults are overwritten first, so that the values checked later can only come from the
  // text.
  loaded.x = 0;
  loaded.s = "";
  Param loadedParam(sampleTable, &loaded);
  // The second x lies past the empty line. Reading on would turn the 12 into 99.
  ExtValue f = File("newFromString", {ExtValue("x:12\ns:back\n\nx:99\n")});
  member(f, "readObject", {ExtValue(ExtObject::uncounted(&loaded, &loadedParam))});
  EXPECT_EQ(loaded.x, 12);
  EXPECT_EQ(loaded.s, "back");
  EXPECT_EQ(member(f, "readLine"), ExtValue("x:99"));  // stopped at the empty line
}

TEST_F(FileClass, CallURLReturnsADictionary) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.started());
  RefusingPort refusing;
  LogCapture log;

  ExtValue ok = File("callURL", {ExtValue(server.url("/redirect").c_str()), ExtValue(), ExtValue()});
  DictionaryObject* d = dictionaryIn(ok);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->size(), 4);
  // The url entry keeps the address that was asked for, even though the content comes from where
  // the redirect led.
  EXPECT_EQ(d->get(SString("url")), ExtValue(server.url("/redirect").c_str()));
  EXPECT_EQ(d->get(SString("content")), ExtValue("hello, world"));
  EXPECT_EQ(d->get(SString("ok")), ExtValue(1));
  EXPECT_EQ(d->get(SString("status")), ExtValue(200));

  ExtValue binary = File("callURL", {ExtValue(server.url("/binary").c_str()), ExtValue(), ExtValue()});
  EXPECT_EQ(dictionaryIn(binary)->get(SString("content")).getString().len(), 3);

  // An address the server cannot serve and a port that refuses the connection give the same
  // answer: no content entry, ok 0 and status -1. Callers should therefore check ok before they
  // read content.
  for (const std::string& url : {server.url("/missing"), refusing.url("/hello")}) {
    ExtValue failed = File("callURL", {ExtValue(url.c_str()), ExtValue(), ExtValue()});
    DictionaryObject* f = dictionaryIn(failed);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size(), 3) << url;
    EXPECT_FALSE(f->hasKey(SString("content")));
    EXPECT_EQ(f->get(SString("ok")), ExtValue(0));
    EXPECT_EQ(f->get(SString("status")), ExtValue(-1));
  }

  // A second argument that is not null turns the request into a POST with the value's text as its
  // body.
  ExtValue posted = File("callURL", {ExtValue(server.url("/echo").c_str()), ExtValue(42), ExtValue()});
  EXPECT_EQ(dictionaryIn(posted)->get(SString("content")), ExtValue("42"));
  auto requests = server.requests();
  // The redirect accounts for two requests, and binary, missing and echo for one each. The refused
  // connection never reaches this server, so the POST is at index 4.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[4].method, "POST");
  EXPECT_EQ(requests[4].body, "42");
  EXPECT_TRUE(log.entries().empty()) << log.text();

  // A third argument of 1 asks for an asynchronous call, which is refused with null before
  // anything is sent, so the count of requests stays at five.
  ExtValue refused = File("callURL", {ExtValue(server.url("/hello").c_str()), ExtValue(), ExtValue(1)});
  EXPECT_TRUE(refused.isNull());
  EXPECT_TRUE(log.has("FileObject", "callURL", LOG_ERROR, "Asynchronous call not supported"));
  EXPECT_EQ(server.requests().size(), 5u);  // no request made
}

}  // namespace
