// script/classes/loader_object.h - Loader, the script class Loader: a multi-object file read step by step from a script.
//
// Native code hands the file in (setFile); the script registers the objects it
// knows, picks the statuses at which reading stops and the function of its
// code that runs at each (setBreakLabel), then drives the reading with go or
// run. A label is a function name looked up from parentCode when it first runs
// on vm. Registered objects stay from file to file; labels and break flags do not.
#pragma once

#include "foundation/param/multi_param_loader.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <memory>
#include <vector>

class VMachine;
class VMCode;
class VMLaunchCode;
class VirtFILE;
struct ParamEntry;

class Loader {
 public:
  // vm and parentCode are not owned and must outlive the loader.
  Loader(VMachine* vm, VMCode* parentCode);
  ~Loader();
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  // Starts over on file (not owned, may be null: the next step reports OnError).
  void setFile(VirtFILE* file);
  void clearBreakLabels();
  // One reading step: the status (0 at the end), after the status's label ran.
  int load();
  // Reads to the end (1) or to the first error (0), running the labels.
  int run();
  // Breaks at condition from now on, running the function named label there.
  void setBreakLabel(int condition, const SString& label);

  MultiParamLoader& getReader() { return *loader; }
  bool isFirstComment() const { return firstComment; }

  static const ParamEntry* getParamTable();

  Param param;                // the Loader table bound to this object
  bool echoComments = false;  // log the comments read at OnComment breaks

 private:
  struct Label {
    int condition;  // compared for equality with the status
    // Shared, so that a label function replacing its own label keeps its code alive until it returns.
    std::shared_ptr<VMLaunchCode> code;
  };

  std::vector<Label> labels;  // in the order of first definition
  VMCode* parentCode;
  VMachine* vm;
  bool firstComment = true;
  std::unique_ptr<MultiParamLoader> loader;
};
