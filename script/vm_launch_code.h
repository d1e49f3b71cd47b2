// script/vm_launch_code.h - VMLaunchCode, a code whose whole content calls one function of its parent.
//
// Used to run event handlers: the source is the handler's name, looked up in
// the parent chain when the code runs.
#pragma once

#include "script/vm_code.h"

class VMLaunchCode : public VMCode {
 public:
  VMLaunchCode(VMCode* parent, const SString& functionName);

  // True when the named function exists in the parent chain.
  bool isDefined();
};
