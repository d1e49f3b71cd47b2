// desktop/base/include_reader.h - IncludeReader, a line reader that expands #include "name" lines.
//
// An include line becomes the comment line //including "name", then the
// lines of the named file, then //back to "includer"; a file that cannot be
// included (missing, already on the stack of open files, too deep, or the
// source grown too long) becomes //failed to include "name" and reading goes
// on. Nothing is logged. Names are relative to baseDir, never to the
// including file; a file may be included again once it is off the stack.
//
// The bounds stop sources that include themselves under another spelling of
// their name ("./a"), and files that include each other several times over,
// which would otherwise grow exponentially.
#pragma once

#include <string>
#include <vector>

class VirtFILE;

class IncludeReader {
 public:
  static constexpr int kMaxDepth = 32;          // files open at once
  static constexpr long kMaxLines = 1000000;    // lines read before includes are refused

  IncludeReader() = default;
  IncludeReader(const IncludeReader&) = delete;
  IncludeReader& operator=(const IncludeReader&) = delete;
  ~IncludeReader();

  // Opens baseDir/name (name alone when baseDir is empty) with Vfopen "rb"
  // and reads on inside it. False when it cannot be opened, when a file of
  // that name is open already, or past the bounds.
  bool open(const std::string& name);
  bool isOpen(const std::string& name) const;
  // True when every open file is at its end (also when none is open).
  bool atEnd();
  // The next line (without its line break), or "" past the end.
  std::string readLine();

  std::string baseDir;

 private:
  struct Entry {
    std::string name;
    VirtFILE* file;
  };
  void closeTop();

  std::vector<Entry> stack;  // the last is being read
  long linesRead = 0;
};
