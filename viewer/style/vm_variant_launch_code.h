// viewer/style/vm_variant_launch_code.h - VMVariantLaunchCode, a launch that calls the first of several function names that its parent defines.
#pragma once

#include "script/vm_launch_code.h"
#include <vector>

class VMVariantLaunchCode : public VMLaunchCode {
 public:
  explicit VMVariantLaunchCode(VMCode* parent) : VMLaunchCode(parent, SString()) {}

  // Appends a candidate; the launch compiles again on its next use.
  void addName(const SString& name);
  const std::vector<SString>& getNames() const { return names; }

 private:
  std::vector<SString> names;
};
