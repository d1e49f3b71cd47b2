// script/classes/file_object.h - FileObject, the script class File: reading files, sandboxed writing, memory files and the URL call.
//
// A File describes itself: its embedded param is bound to the object, and a
// script reference is counted with that param (not a shared class Param).
//
// Scripts read any file by name, but create and append only inside
// "scripts_output" of the home directory (adjustPath). New files are written
// through two process-wide hooks (setFileWriteHooks, script/process_hooks.h),
// installed at start-up before scripts run (installStandardHooks installs this
// class's sandboxed writers). A buffered file collects its text in memory and
// hands it to the save hook when it is closed, which at the latest happens
// when its last reference goes.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"

class AsyncURLCaller;
class RefCounted;
class StdioFILEDontClose;
class VirtFILE;
struct ParamEntry;

class FileObject : public DestrBase {
 public:
  enum Mode { Closed = 0, Reading = 1, Writing = 2 };

  // Sets the file write hooks to saveText and openForWriting.
  static void installStandardHooks();

  FileObject();
  ~FileObject() override;

  VirtFILE* file = nullptr;  // owned while open
  int mode = Closed;
  Param param;               // the File table bound to this object
  SString name;              // without directories; set by openRead only
  SString path;              // as given, before sandboxing
  SString info;              // the description given when created
  CallbackList closeCallbacks;  // fired with 0 just before the file closes
  bool appendOnClose = false;   // buffered: append the text (true) or replace the file
  // Read on the class object only: runs the calls that give a callback (null: none, refused).
  AsyncURLCaller* asyncURLCaller = nullptr;

  // A counted script reference to this object.
  ExtObject makeReference();

  // Fires closeCallbacks, then deletes the file; nothing when already closed.
  void close();
  // Through the installed file systems, unsandboxed (the program's own files).
  bool openRead(const SString& filePath);
  bool openWrite(const SString& filePath);
  // Adopt an open file for reading (standard input) or for writing.
  void attachInput(StdioFILEDontClose* input);
  void attachFile(VirtFILE* output);

  // Puts a name of a file to be written under "scripts_output", made when
  // missing. A name that is absolute, starts with a drive ("C:\"), has a ".."
  // part or holds a zero byte is refused: false, with an error.
  static bool adjustPath(SString& filePath);
  // The standard save and open hooks: sandboxed, with their messages.
  static void saveText(const SString& filePath, const SString& description, const SString& contents, bool append);
  static VirtFILE* openForWriting(const SString& filePath, const SString& description, bool append);
  // The Dictionary the URL call returns: url, and content, ok 1, status 200
  // for a response, or ok 0, status -1 for none.
  static ExtObject makeURLResult(const SString& url, const RefCounted* response);

  static const ParamEntry* getParamTable();
  // The class's own (never opened) object, for calls on the class (File.open).
  static FileObject& getClassObject();
};
