// script/vm_launch_code.h - VMLaunchCode, a code whose whole content calls one function of its parent.
//
// Used to run event handlers: the source is the handler's name, looked up in
// the parent chain when the code runs. The call's target words cache where
// the function was found (or that it was not); they are reset whenever a code
// of the parent chain changes, so a handler defined or removed by a new
// source is seen at the next question.
#pragma once

#include "script/vm_code.h"

class VMLaunchCode : public VMCode {
 public:
  VMLaunchCode(VMCode* parent, const SString& functionName);

  // True when the named function exists in the parent chain. Asked for
  // every event of a simulation step, so a cached answer costs a few loads.
  bool isDefined() {
    if (getStatus() == COMPILED && size() >= 4 && getParent() && getParent()->getImports().size() == 0) {
      JumpTarget target(begin() + 1);
      if (target.getAddress()) return true;
      if (target.getCode()) return false;  // looked up and not found
    }
    return lookUpDefined();
  }
  // The call's target words once the code compiled to its call, else null.
  VMWord* targetWords() { return getStatus() == COMPILED && size() >= 4 ? begin() + 1 : nullptr; }
  // The parameters the resolved target's function declares (-1: not known),
  // kept while its code's words stay: asked at every run of the handler.
  int declaredParameters(JumpTarget target) {
    VMCode* code = target.getCode();
    if (target.getAddress() != declared.address || code != declared.code ||
        code->getGeneration() != declared.generation)
      declared = {target.getAddress(), code, code->getGeneration(), code->parameterCount(target.getAddress())};
    return declared.count;
  }

 private:
  bool lookUpDefined();

  struct {
    const VMWord* address = nullptr;
    const VMCode* code = nullptr;
    uint32_t generation = 0;
    int count = -1;
  } declared;
};
