// foundation/param/multi_param_loader.h - MultiParamLoader, the reader of files holding many objects in the text object format.
//
// The caller registers the objects it knows; for each header "Name:" in the
// file the first registered object of that class name receives the object's
// fields (ParamInterface::load). go() reads up to the next status the caller
// asked to see in breakFlags and returns it; the next go() goes on from there,
// so a caller may replace currentObject before an object is loaded. A line
// starting with "#include" and a quoted name reads that file, named relative to
// the including one, in place of the line; other "#" lines are comments.
//
// Files: a file opened by name and every included file belong to the loader; a
// file handed in with setFile stays the caller's.
#pragma once

#include "foundation/value/ext_object.h"
#include "foundation/param/param.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

class VirtFILE;

class MultiParamLoader {
 public:
  // Statuses, also the bits of breakFlags.
  enum Status {
    Finished = 0,
    BeforeObject = 1,
    AfterObject = 2,
    BeforeUnknown = 4,
    OnComment = 8,
    OnError = 16,
    Ready = 32,
  };
  // Nested "#include"s deeper than this are refused: "./x" inside x names the
  // same file by a new path text at every level, which the circular check misses.
  static constexpr int MAX_INCLUDE_DEPTH = 32;

  MultiParamLoader();
  virtual ~MultiParamLoader();
  MultiParamLoader(const MultiParamLoader&) = delete;
  MultiParamLoader& operator=(const MultiParamLoader&) = delete;

  // Reads until a status in breakFlags (or the end: Finished) and returns it.
  virtual int go();

  // Status, break flags, closed flag and line count as new; the file and the objects stay.
  void reset();

  // Registers a copy of the handle; it answers to its class name ("Empty" without interface).
  void addObject(const ExtObject& object);
  void removeObject(const ExtObject& object);
  int findObject(const ExtObject& object);
  void clearObjects();

  // False (status OnError, errorText set) when the file cannot be opened.
  bool openFile(const char* path);
  void setFile(VirtFILE* newFile);
  void finishOpen();
  void closeFile();

  // Reads everything; false when opening failed.
  bool run();

  // Reads the object at the current position into target (read past it when
  // target has no interface), then status AfterObject.
  void loadObjectInto(const ExtObject& target, bool warnUnknown);
  void skipObject();
  // " in 'path'" of the file being read, or "".
  SString fileSuffix();
  // Goes back to the including file; false when none is suspended.
  bool closeCurrentAndPop();

  int getStatus() const { return status; }
  const SString& getObjectName() const { return objectName; }
  void setObjectName(const SString& name) { objectName = name; }
  const ExtObject& getCurrentObject() const { return currentObject; }
  void setCurrentObject(const ExtObject& object) { currentObject = object; }
  const SString& getComment() const { return comment; }
  const SString& getErrorText() const { return errorText; }
  int getBreakFlags() const { return breakFlags; }
  void addBreakFlags(int flags) { breakFlags |= flags; }
  void removeBreakFlags(int flags) { breakFlags &= ~flags; }
  int getLineNumber() const { return lineNumber; }
  VirtFILE* getFile() { return file; }

 private:
  // A "#include" line.
  void includeLine(const SString& line);
  void include(const SString& name);
  // Each reads the object after a header: true when go() must return its status
  // (the file was closed meanwhile, or the break asks for it).
  bool loadCurrent();
  // A header nobody registered: loaded when a caller supplied currentObject, else skipped.
  bool handleUnknown();
  // An included file, or one opened by name.
  bool ownsCurrentFile() const { return includeStack.size() > 0 || ownsFile; }
  void deleteIncludedFiles();

  VirtFILE* file = nullptr;
  SListTempl<VirtFILE*> includeStack;  // suspended files, the outermost first
  bool ownsFile = false;
  SListTempl<ExtObject*> objects;  // owned copies
  int status = Finished;
  SString errorText;
  SString comment;
  SString objectName;
  ExtObject currentObject;
  int breakFlags = OnError;
  Param skipParam;
  bool closed = false;
  int lineNumber = 0;
  int unexpectedRun = 0;  // consecutive unexpected lines
};
