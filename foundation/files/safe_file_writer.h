// foundation/files/safe_file_writer.h - SafeFileWriter: a file written under a temporary name and put in place whole.
//
// open() creates "<target>.tmp<process id>-<n>" beside the target through the
// installed file system. Everything goes to getFile() (or to handles made by
// makeHandle), which remember any write that failed. commit() then closes the
// temporary file, checking the flush, the sync to storage and the close, and
// renames it over the target. So the target name holds either its old
// contents or the whole new file, whatever stops the save (a full disk, the
// process killed): a truncated file is never put in place. When the old file
// is to be kept under another name, it is linked (or else copied) there before
// the rename, so the target name never goes missing either.
//
// A writer killed before it could commit or remove its temporary file leaves
// it behind; the next writer of that target, and the next load of it
// (removeStaleTemporaries), removes those whose process is gone.
#pragma once

#include "foundation/files/virt_file.h"
#include <memory>
#include <string>

class SafeFileWriter {
 public:
  enum Result {
    COMMITTED = 0,
    WRITE_FAILED,     // a write, the flush, the sync or the close failed
    KEEP_OLD_FAILED,  // the old file could not be kept: nothing was replaced
    RENAME_FAILED,
    NOT_OPEN,
  };

  explicit SafeFileWriter(const std::string& target);
  // An open file that was not committed is removed.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Opens the temporary file for writing ("wt"); false when it cannot be made.
  // Then removes the target's stale temporaries.
  bool open();
  // The file to write to, null unless open. It reports the target's name
  // (VgetPath). It belongs to the writer: never delete it.
  VirtFILE* getFile() { return checked.get(); }
  // A new file object writing to the same file, for an owner that deletes the
  // file it is given (fclose): deleting the handle leaves the writer's file
  // open. Handles must be deleted before commit or abandon.
  VirtFILE* makeHandle();
  bool hasFailed() const { return failed; }

  // Ends writing and puts the file in place (keepOldAs: the name the old
  // target gets, or null). Anything but COMMITTED leaves the target and the
  // name keepOldAs as they were (except that an older keepOldAs file may be
  // gone) and removes the temporary file.
  Result commit(const char* keepOldAs);
  // Stops writing and removes the temporary file.
  void abandon();

  // Removes the files "<target>.tmp<pid>-<n>" beside the target whose
  // process no longer exists. Files of live processes (this one included)
  // and every other name are left alone.
  static void removeStaleTemporaries(const std::string& target);

  const std::string& getTarget() const { return target; }
  const std::string& getTemporaryPath() const { return temporary; }

 private:
  class CheckedFILE;
  // Puts a second name on the old target: a link, else a whole copy.
  bool keepOld(const char* keepOldAs);

  std::string target;
  std::string temporary;
  std::unique_ptr<VirtFILE> file;
  std::unique_ptr<VirtFILE> checked;
  bool failed = false;
};
