// script/classes/file_object.cpp - FileObject, the script class File: reading files, sandboxed writing, memory files and the URL call.
#include "script/classes/file_object.h"

#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "script/fetch_url.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ref_counted.h"
#include "foundation/files/stdio_file.h"
#include "foundation/files/string_file.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "script/classes/async_url_caller.h"
#include "script/classes/dictionary_object.h"
#include "script/process_hooks.h"
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Atomic: a simulator set up while another one's scripts write files installs them again.
std::atomic<FileSaveHook> fileSaveHook{nullptr};
// Both hooks are null until setFileWriteHooks runs. Without a save hook a buffered file closes
// without being stored; without an open hook createDirect and appendDirect give null.
std::atomic<FileOpenHook> fileOpenHook{nullptr};

const char kOutputDir[] = "scripts_output";

FileObject* self(void* object) { return static_cast<FileObject*>(object); }

// The whole text of a memory file, the read position kept; false for other files.
bool memoryText(VirtFILE* file, SString& text) {
  // Also covers a null file: dynamic_cast of a null pointer gives null, so the answer is false and
  // text stays as it was.
  if (!dynamic_cast<StringFILE*>(file)) return false;
  file->Vflush();
  // Reading the text moves the position, so it is noted here and put back at the end; the file may
  // stay in use afterwards.
  long position = file->Vtell();
  long size = file->getSize();
  file->Vseek(0, SEEK_SET);
  char* buffer = text.beginWrite(static_cast<int>(size));
  // Without a buffer nothing is read and the text ends up empty. endWrite gets the count really
  // read, which may be less than size.
  size_t got = buffer ? file->Vread(buffer, 1, static_cast<size_t>(size)) : 0;
  text.endWrite(static_cast<int>(got));
  file->Vseek(position, SEEK_SET);
  return true;
}

// Tested before each write that a script asks for. A file that is closed or open for reading only
// logs a warning; the script carries on and nothing is written.
bool canWrite(FileObject* f) {
  if (f->mode == FileObject::Writing && f->file) return true;
  logPrintf("FileObject", "write", LOG_WARN, "Illegal write attempt");
  return false;
}

bool canRead(FileObject* f) {
  if (f->mode == FileObject::Reading && f->file) return true;
  logPrintf("FileObject", "read", LOG_WARN, "Illegal read attempt");
  return false;
}

// No value at all: null, or an object reference without class description.
bool isNothing(const ExtValue& value) {
  // Script calls pass "no callback" or "no post data" in either form, so p_callURL tests both
  // arguments with this and not with isNull alone.
  return value.isNull() || (value.getType() == TypeObject && value.asObject().isEmpty());
}

// The close callback of a buffered file: the collected text goes to the save hook.
void saveBuffered(void* userData, intptr_t) {
  FileObject* f = static_cast<FileObject*>(userData);
  SString text;
  // Loaded once into a local, so the hook that is tested is the one that gets called, even if
  // another thread installs a new one in between.
  FileSaveHook save = fileSaveHook.load();
  // Runs from FileObject::close before the file is closed, while f->file can still be read. The
  // path passed on is the name the script gave; saveText puts it under the output directory.
  if (save && memoryText(f->file, text)) save(f->path, f->info, text, f->appendOnClose);
  // Saved once: native code may reopen the object for something else.
  f->closeCallbacks.removeMatching(new FunctionCallbackNode(saveBuffered, f));
}

// create, append, createDirect, appendDirect (filename, description).
void makeWriteFile(ExtValue* arguments, ExtValue* result, bool buffered, bool append) {
  // The arguments lie in reverse order: for create(filename,description) the file name is
  // arguments[1]. Both are copied out before result is written.
  SString filePath = arguments[1].getString();
  SString description = arguments[0].getString();
  FileObject* f = new FileObject;
  if (buffered) {
    f->attachFile(new StringFILE2(""));
    // Nothing reaches the disk while the script writes; the text collects in memory and this
    // callback hands it to the save hook when the object closes.
    f->closeCallbacks.add(new FunctionCallbackNode(saveBuffered, f));
  } else {
    FileOpenHook open = fileOpenHook.load();
    VirtFILE* disk = open ? open(filePath, description, append) : nullptr;
    if (!disk) {
      // The object has no file yet and its mode is Closed, so its destructor closes and saves
      // nothing.
      delete f;
      result->setNull();
      return;
    }
    f->attachFile(disk);
  }
  // Set after attachFile, which clears path. saveBuffered reads these three fields only at closing
  // time, so for a buffered file they must be in place before then.
  f->path = filePath;
  f->info = description;
  f->appendOnClose = append;
  result->setObject(f->makeReference());
}

void p_create(void*, ExtValue* arguments, ExtValue* result) { makeWriteFile(arguments, result, true, false); }
void p_append(void*, ExtValue* arguments, ExtValue* result) { makeWriteFile(arguments, result, true, true); }
void p_createDirect(void*, ExtValue* arguments, ExtValue* result) { makeWriteFile(arguments, result, false, false); }
void p_appendDirect(void*, ExtValue* arguments, ExtValue* result) { makeWriteFile(arguments, result, false, true); }

void p_open(void*, ExtValue* arguments, ExtValue* result) {
  SString filePath = arguments[0].getString();
  FileObject* f = new FileObject;
  if (!f->openRead(filePath)) {
    delete f;
    result->setNull();
    return;
  }
  result->setObject(f->makeReference());
}

void p_getContents(void*, ExtValue* arguments, ExtValue* result) {
  VirtFILE* file = Vfopen(arguments[0].getString().c_str(), "rb");
  // Null means that the file couldn't be opened; an empty file gives an empty text instead.
  if (!file) {
    result->setNull();
    return;
  }
  SString text;
  loadSStringFromVirtFILE(file, text, true);
  fclose(file);
  result->setString(text);
}

// Declared without arguments, but takes the file name.
void p_exists(void*, ExtValue* arguments, ExtValue* result) {
  bool exists = Vfexists(arguments[0].getString().c_str());
  result->setInt(exists ? 1 : 0);
}

// A memory file open for writing, with no close callback: its text comes back from close() but is
// not saved anywhere.
void p_new(void*, ExtValue*, ExtValue* result) {
  FileObject* f = new FileObject;
  f->attachFile(new StringFILE2(""));
  result->setObject(f->makeReference());
}

void p_newFromString(void*, ExtValue* arguments, ExtValue* result) {
  FileObject* f = new FileObject;
  f->attachFile(new StringFILE2(arguments[0].getString().c_str()));
  // attachFile has set the mode to Writing, so this must come after it; otherwise canRead would
  // refuse each read.
  f->mode = FileObject::Reading;
  result->setObject(f->makeReference());
}

void get_stdin(void*, ExtValue* result) {
  FileObject* f = new FileObject;
  // The wrapper leaves the stream itself open when the FileObject closes, so a script that closes
  // File.stdin doesn't end the input of the whole process. Each access to the property makes a new
  // object.
  f->attachInput(new StdioFILEDontClose(stdin));
  result->setObject(f->makeReference());
}

void get_stdout(void*, ExtValue* result) {
  FileObject* f = new FileObject;
  f->attachFile(new StdioFILEDontClose(stdout));
  result->setObject(f->makeReference());
}

void p_close(void* object, ExtValue*, ExtValue* result) {
  FileObject* f = self(object);
  SString text;
  // The text must be taken before close(), which gives up the file. Disk files and objects already
  // closed give an empty text, so closing twice does no harm.
  if (f->mode != FileObject::Closed) memoryText(f->file, text);
  f->close();
  result->setString(text);
}

void p_flush(void* object, ExtValue*, ExtValue* result) {
  if (self(object)->file) self(object)->file->Vflush();
  result->setNull();
}

void get_EOF(void* object, ExtValue* result) {
  VirtFILE* file = self(object)->file;
  // With no file the answer is 1, so a script loop that reads until EOF also ends on a closed
  // object.
  result->setInt(file ? (file->Veof() != 0) : 1);
}

void get_pathseparator(void*, ExtValue* result) { result->setString(SString("/")); }

// --- writing ---

void p_writeString(void* object, ExtValue* arguments, ExtValue* result) {
  SString text = arguments[0].getString();
  // Writes len() characters rather than stopping at the first zero character, so the text goes out
  // at its full length.
  if (canWrite(self(object))) self(object)->file->Vwrite(text.c_str(), 1, static_cast<size_t>(text.len()));
  result->setNull();
}

void p_writeComment(void* object, ExtValue* arguments, ExtValue* result) {
  SString text = arguments[0].getString();
  if (canWrite(self(object))) self(object)->file->printf("# %s\n", text.c_str());
  result->setNull();
}

void p_writeObjectEnd(void* object, ExtValue*, ExtValue* result) {
  if (canWrite(self(object))) self(object)->file->Vputc('\n');
  result->setNull();
}

// Writes only the header line, such as "Name:" for an object whose class name is Name. The script
// adds the fields with the calls for single or all fields and ends with writeObjectEnd, which adds
// a line break.
void p_writeObjectBegin(void* object, ExtValue* arguments, ExtValue* result) {
  ExtObject target = arguments[0].getObject();
  if (canWrite(self(object))) self(object)->file->printf("%s:\n", target.getClassName());
  result->setNull();
}

// The whole object: header null writes the class name, "" no header.
void writeObject(FileObject* f, const ExtValue& value, const char* header, bool force) {
  ExtObject target = value.getObject();
  // Room for getParamInterface to work in. The interface it returns may refer to temp, so temp has
  // to stay in scope for as long as access is used.
  Param temp;
  ParamInterface* access = target.getParamInterface(temp);
  // canWrite comes first, so an illegal write is logged even when the object has no interface to
  // save through.
  if (canWrite(f) && access) access->save(f->file, header, force);
}

void p_writeObject(void* object, ExtValue* arguments, ExtValue* result) {
  writeObject(self(object), arguments[0], nullptr, false);
  result->setNull();
}

void p_writeNameObject(void* object, ExtValue* arguments, ExtValue* result) {
  // In reverse order again: the alternative name is arguments[1] and the object arguments[0].
  SString header = arguments[1].getString();
  writeObject(self(object), arguments[0], header.c_str(), false);
  result->setNull();
}

void p_writeObjectFields(void* object, ExtValue* arguments, ExtValue* result) {
  writeObject(self(object), arguments[0], "", false);
  result->setNull();
}

void p_writeObjectFieldsForce(void* object, ExtValue* arguments, ExtValue* result) {
  writeObject(self(object), arguments[0], "", true);
  result->setNull();
}

// (o, field index or id): a field outside the object writes nothing.
void writeObjectField(FileObject* f, ExtValue* arguments, bool force) {
  ExtObject target = arguments[1].getObject();
  Param temp;
  ParamInterface* access = target.getParamInterface(temp);
  if (!canWrite(f) || !access) return;
  const ExtValue& field = arguments[0];
  // Stays at -1 for a field argument that is neither an int nor a text, and the range test below
  // then ends the call without output.
  int index = -1;
  if (field.getType() == TypeInt)
    index = field.asInt();
  else if (field.getType() == TypeString)
    index = access->findId(field.asString().c_str());
  // With 5 properties the indexes 0 to 4 are written; 5, or a negative index, is ignored without a
  // message.
  if (index < 0 || index >= access->getPropCount()) return;
  access->saveField(f->file, index, access->getId(index), force);
}

void p_writeObjectField(void* object, ExtValue* arguments, ExtValue* result) {
  writeObjectField(self(object), arguments, false);
  result->setNull();
}

void p_writeObjectFieldForce(void* object, ExtValue* arguments, ExtValue* result) {
  writeObjectField(self(object), arguments, true);
  result->setNull();
}

// --- reading ---

void p_readLine(void* object, ExtValue*, ExtValue* result) {
  SString line;
  // Null has two causes here: the object isn't open for reading, which canRead logs, or there is
  // no further line, which is not logged.
  if (canRead(self(object)) && loadSStringLine(self(object)->file, line))
    result->setString(line);
  else
    result->setNull();
}

void p_readUntilEOF(void* object, ExtValue*, ExtValue* result) {
  // Null stands for an object that isn't open for reading. Once reading is allowed the result is a
  // text, even if nothing is left to read.
  if (!canRead(self(object))) {
    result->setNull();
    return;
  }
  SString text;
  loadSStringFromVirtFILE(self(object)->file, text, true);
  result->setString(text);
}

void p_readObject(void* object, ExtValue* arguments, ExtValue* result) {
  ExtObject target = arguments[0].getObject();
  Param temp;
  ParamInterface* access = target.getParamInterface(temp);
  // Loads into the object the script passed in, so the call itself gives null; an argument without
  // an interface is skipped.
  if (canRead(self(object)) && access) access->loadFromFile(0, self(object)->file);
  result->setNull();
}

// --- the URL call ---

void p_callURL(void*, ExtValue* arguments, ExtValue* result) {
  // The arguments are in reverse order: url is arguments[2], the post data arguments[1] and the
  // callback arguments[0].
  SString url = arguments[2].getString();
  if (!isNothing(arguments[0])) {
    // The result may share its cell with an argument: set it last.
    if (AsyncURLCaller* caller = FileObject::getClassObject().asyncURLCaller) {
      SString post;
      if (!isNothing(arguments[1])) post = arguments[1].getString();
      // Null asks for a plain request, while an empty post text still counts as post data. post
      // lives only until this block ends, so a caller that sends the request later must keep its
      // own copy of the text.
      caller->callURLAsync(url, isNothing(arguments[1]) ? nullptr : &post, arguments[0]);
    } else {
      logPrintf("FileObject", "callURL", LOG_ERROR, "Asynchronous call not supported");
    }
    result->setNull();
    return;
  }
  // Without a callback the script waits here until fetchURL returns. A null response stands for a
  // failed request and still gives a result dictionary, with ok set to 0.
  RefCounted* response;
  if (isNothing(arguments[1])) {
    response = fetchURL(url.c_str());
  } else {
    SString body = arguments[1].getString();
    response = fetchURL(url.c_str(), body.c_str(), static_cast<size_t>(body.len()));
  }
  result->setObject(FileObject::makeURLResult(url, response));
  // The response is given up only after makeURLResult has read its data.
  if (response) response->decref();
}

constexpr ParamEntry fileTable[] = {
    {"File", 1, 32, "File",
     "Provides read/write access to the filesystem. Can be used in the experiment definition to save the "
     "experiment state (onExpSave) or any other information.\n"
     "Files are created in the \"data/scripts_output\" subdirectory, which is either near the Zylotica "
     "executable (if this subdirectory is writable) or in the user's Documents directory.",
     0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_READONLY, "Name", "s", MEMBER_OFFSET(FileObject, name), nullptr, nullptr,
     nullptr},
    {"path", 0, PARAM_READONLY, "Full path", "s", MEMBER_OFFSET(FileObject, path), nullptr,
     nullptr, nullptr},
    {"info", 0, 0, "Information", "s", MEMBER_OFFSET(FileObject, info), nullptr, nullptr, nullptr},
    {"writeNameObject", 0, PARAM_UNLISTED, "Write object with an alternative name", "p(s name,o)", 0,
     p_writeNameObject, nullptr, nullptr},
    {"writeObject", 0, PARAM_UNLISTED, "Write object", "p(o)", 0, p_writeObject, nullptr, nullptr},
    {"writeObjectBegin", 0, PARAM_UNLISTED, "Write object header", "p(o)", 0, p_writeObjectBegin, nullptr, nullptr},
    {"writeObjectField", 0, PARAM_UNLISTED, "Write single field", "p(o,x field index or name)", 0,
     p_writeObjectField, nullptr, nullptr},
    {"writeObjectFields", 0, PARAM_UNLISTED, "Write all fields", "p(o)", 0, p_writeObjectFields, nullptr, nullptr},
    {"writeObjectFieldForce", 0, PARAM_UNLISTED, "Write single field", "p(o,x field index or name)", 0,
     p_writeObjectFieldForce, nullptr, nullptr},
    {"writeObjectFieldsForce", 0, PARAM_UNLISTED, "Write all fields", "p(o)", 0, p_writeObjectFieldsForce, nullptr,
     nullptr},
    {"writeObjectEnd", 0, PARAM_UNLISTED, "Finish object ", "p()", 0, p_writeObjectEnd, nullptr, nullptr},
    {"writeString", 0, PARAM_UNLISTED, "Write anything", "p(x anything)", 0, p_writeString, nullptr, nullptr},
    {"writeComment", 0, PARAM_UNLISTED, "Write comment string", "p(s anything)", 0, p_writeComment, nullptr,
     nullptr},
    {"readLine", 0, PARAM_UNLISTED, "Read line", "p s()", 0, p_readLine, nullptr,
     "Returns the next line read from file or null when there are no more lines."},
    {"readObject", 0, PARAM_UNLISTED, "Read object", "p(o)", 0, p_readObject, nullptr, nullptr},
    {"EOF", 0, PARAM_READONLY | PARAM_UNLISTED, "End Of File?", "d 0 1", 0, get_EOF, nullptr, nullptr},
    {"readUntilEOF", 0, PARAM_UNLISTED, "Read everything", "p s()", 0, p_readUntilEOF, nullptr, nullptr},
    {"getContents", 0, PARAM_UNLISTED, "Get file contents", "p s(s filename)", 0, p_getContents, nullptr,
     "Shortcut to: var f=File.open(filename); c=f.readUntilEOF(); f.close(); return c;"},
    {"create", 0, PARAM_UNLISTED, "Create a new buffered file", "p oFile(s filename,s description)", 0, p_create,
     nullptr, nullptr},
    {"createDirect", 0, PARAM_UNLISTED, "Create a new unbuffered disk file", "p oFile(s filename,s description)", 0,
     p_createDirect, nullptr, "Returns null if the file can't be created"},
    {"append", 0, PARAM_UNLISTED, "Append buffered to the file", "p oFile (s filename,s description)", 0, p_append,
     nullptr, nullptr},
    {"appendDirect", 0, PARAM_UNLISTED, "Append unbuffered to the disk file", "p oFile (s filename,s description)",
     0, p_appendDirect, nullptr, "Returns null if the file can't be appended"},
    {"flush", 0, PARAM_UNLISTED, "Flush", "p()", 0, p_flush, nullptr,
     "Useful for unbuffered disk files only (openDirect, appendDirect)"},
    {"open", 0, PARAM_UNLISTED, "Open existing file for reading", "p oFile (s filename)", 0, p_open, nullptr,
     "Returns null if the file can't be read"},
    {"stdin", 0, PARAM_READONLY, "Standard input", "oFile", 0, get_stdin, nullptr, nullptr},
    {"stdout", 0, PARAM_READONLY, "Standard output", "oFile", 0, get_stdout, nullptr, nullptr},
    {"new", 0, PARAM_UNLISTED, "Create a new memory file", "p oFile ()", 0, p_new, nullptr, nullptr},
    {"newFromString", 0, PARAM_UNLISTED, "Create a new memory file with string contents", "p oFile (s text)", 0,
     p_newFromString, nullptr, nullptr},
    {"close", 0, PARAM_UNLISTED, "Close the file", "p s()", 0, p_close, nullptr,
     "Returns file contents if it has been buffered."},
    {"exists", 0, PARAM_UNLISTED, "Test if a file exists", "p d()", 0, p_exists, nullptr,
     "Example: File.exists(\"walking.gen\") returns 1 when the file exists, 0 otherwise."},
    {"pathseparator", 0, PARAM_READONLY | PARAM_UNLISTED, "Path separator: / or \\", "s", 0, get_pathseparator,
     nullptr, nullptr},
    {"callURL", 0, PARAM_UNLISTED, "",
     "p oDictionary(s url,x post data or null,oFunctionReference callback or null)", 0, p_callURL, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 32 in the first row is the number of member rows before the closing null row; adding or
// removing a row means changing it too.
static_assert(paramFieldCountMatches(fileTable));

}  // namespace

void setFileWriteHooks(FileSaveHook save, FileOpenHook open) {
  // The hooks are stored one after the other, so a thread that writes files meanwhile may briefly
  // meet the new save hook with the old open hook. Passing null switches the kind of writing
  // concerned off.
  fileSaveHook.store(save);
  fileOpenHook.store(open);
}

void FileObject::installStandardHooks() { setFileWriteHooks(saveText, openForWriting); }

// param keeps the address of this object, so each FileObject needs its own Param and must stay at
// the address where it was built.
FileObject::FileObject() : param(fileTable, this) {}

// Closing here means that a buffered file is saved even when a script drops its last reference
// without calling close().
FileObject::~FileObject() { close(); }

// The reference points at the param member, so it is usable only as long as the object exists; the
// count held by the reference is what keeps it alive.
ExtObject FileObject::makeReference() { return ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(this), &param); }

void FileObject::close() {
  if (mode == Closed) return;
  // The callbacks run while file is still open and mode still unchanged, because saveBuffered
  // reads the collected text from it. A callback must not call close() itself: mode is not yet
  // Closed, so it would run the callbacks again.
  closeCallbacks.action(0);
  fclose(file);
  file = nullptr;
  mode = Closed;
}

bool FileObject::openRead(const SString& filePath) {
  // Finishes whatever the object had open, including the save of a buffered file, before path is
  // overwritten; the save still needs the old path.
  close();
  path = filePath;
  int slash = -1;
  // Finds the last slash: for "a/b/c.txt" it stops at 3, and the name becomes "c.txt". Without a
  // slash it stays -1, so substr starts at 0 and takes the whole path.
  for (int i = filePath.indexOf('/'); i >= 0; i = filePath.indexOf('/', i + 1)) slash = i;
  name = filePath.startsWith("string://") ? filePath : filePath.substr(slash + 1);
  file = Vfopen(filePath.c_str(), "rb");
  // On failure path and name already hold the new values, but mode stays Closed, so reads are
  // refused.
  if (!file) return false;
  mode = Reading;
  return true;
}

bool FileObject::openWrite(const SString& filePath) {
  close();
  // The path is used as it is; the output directory is put in front only by the two hook
  // functions, openForWriting and saveText.
  path = filePath;
  file = Vfopen(filePath.c_str(), "wt");
  if (!file) return false;
  mode = Writing;
  return true;
}

void FileObject::attachInput(StdioFILEDontClose* input) {
  close();
  file = input;
  name = SString();
  path = SString();
  mode = Reading;
}

// Takes the file over: close() will fclose it. name and path are emptied, so a caller that wants
// them filled has to set them afterwards.
void FileObject::attachFile(VirtFILE* output) {
  close();
  file = output;
  name = SString();
  path = SString();
  mode = Writing;
}

// Turns a script's file name into one below the output directory, in place: "out/a.txt" becomes
// "scripts_output/out/a.txt". On refusal it logs an error and leaves filePath as it was, and the
// caller must not open anything.
bool FileObject::adjustPath(SString& filePath) {
  const char* text = filePath.c_str();
  int length = filePath.len();
  bool refused = (length > 0 && (text[0] == '/' || text[0] == '\\')) ||
                 (length >= 3 && text[1] == ':' && text[2] == '\\') ||
                 static_cast<int>(strlen(text)) != length;  // the file system would see a shorter name
  SString part;
  // Compares whole parts between slashes, so "a/../b" is refused while "a..b/c" passes. The loop
  // ends at the first part that is refused.
  for (int pos = 0; !refused && filePath.getNextToken(pos, part, '/');) refused = part == "..";
  if (refused) {
    logPrintf("FileObject", "adjustPath", LOG_ERROR, "Invalid filename: '%s'", text);
    return false;
  }
  // The directory is made on demand, once a name has been accepted, so a script that writes no
  // files leaves no empty directory behind.
  if (!Vdirexists(kOutputDir, true)) Vmkdirs(kOutputDir);
  SString sandboxed(kOutputDir);
  sandboxed += "/";
  sandboxed += filePath;
  filePath = sandboxed;
  return true;
}

void FileObject::saveText(const SString& filePath, const SString& description, const SString& contents,
                          bool append) {
  // adjustPath rewrites its argument, so it works on a copy. A refused name has been logged there
  // already, and nothing more is said here.
  SString sandboxed = filePath;
  if (!adjustPath(sandboxed)) return;
  VirtFILE* file = Vfopen(sandboxed.c_str(), append ? "at" : "wt");
  size_t length = static_cast<size_t>(contents.len());
  // A short write or a failed flush (a full disk) is not a save.
  bool saved = file && file->Vwrite(contents.c_str(), 1, length) == length && file->Vflush() == 0;
  fclose(file);
  if (saved)
    logPrintf("FileObject", "write", LOG_INFO, "File '%s' has been saved (%s)", sandboxed.c_str(),
              description.c_str());
  else
    logPrintf("FileObject", "write", LOG_ERROR, "Couldn't write to file '%s' (%s)", sandboxed.c_str(),
              description.c_str());
}

// Opens the file at once and hands it to the caller, who has to close it; makeWriteFile gives it
// to attachFile. Null stands for a refused name as well as for a failed open, both of them logged.
VirtFILE* FileObject::openForWriting(const SString& filePath, const SString& description, bool append) {
  SString sandboxed = filePath;
  if (!adjustPath(sandboxed)) return nullptr;
  VirtFILE* file = Vfopen(sandboxed.c_str(), append ? "at" : "wt");
  if (file)
    logPrintf("FileObject", "write", LOG_INFO, "Writing to file '%s' (%s)", sandboxed.c_str(), description.c_str());
  else
    logPrintf("FileObject", "write", LOG_ERROR, "Couldn't write to file '%s' (%s)", sandboxed.c_str(),
              description.c_str());
  return file;
}

ExtObject FileObject::makeURLResult(const SString& url, const RefCounted* response) {
  DictionaryObject* dictionary = new DictionaryObject;
  // The counted reference is made before the dictionary is filled, so the dictionary has an owner
  // from the start and the return passes that on.
  ExtObject reference = DictionaryObject::makeDynamicObject(dictionary);
  dictionary->set(SString("url"), ExtValue(url));
  bool ok = response != nullptr;
  // A text's length is an int, so a longer response can't be held. It is treated like a failed
  // request: ok is 0 and status -1.
  if (ok && response->data.size() > static_cast<size_t>(INT32_MAX)) {
    logPrintf("FileObject", "callURL", LOG_ERROR, "Response of %zu bytes is too long for a text",
              response->data.size());
    ok = false;
  }
  // The "content" key exists only on success. A script should test ok first, because reading
  // result["content"] after a failure logs a missing key and gives invalid.
  if (ok) {
    SString content(response->data.data(), static_cast<int>(response->data.size()));
    dictionary->set(SString("content"), ExtValue(content));
  }
  dictionary->set(SString("ok"), ExtValue(ok ? 1 : 0));
  // Not the server's own code: 200 stands for any response that was received and fits, -1 for
  // everything else.
  dictionary->set(SString("status"), ExtValue(ok ? 200 : -1));
  return reference;
}

const ParamEntry* FileObject::getParamTable() { return fileTable; }

// One shared object, built on first use and without a file. p_callURL looks for asyncURLCaller
// here, so a program that supports callbacks has to set it on this object and not on a file a
// script opened.
FileObject& FileObject::getClassObject() {
  static FileObject classObject;
  return classObject;
}
