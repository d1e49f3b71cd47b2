// viewer/style/vm_variant_launch_code.cpp - VMVariantLaunchCode, a launch that calls the first of several function names that its parent defines.
#include "viewer/style/vm_variant_launch_code.h"

void VMVariantLaunchCode::addName(const SString& name) {
  names.push_back(name);
  // The script engine calls the first defined name of a "/"-separated list.
  SString joined;
  for (const SString& n : names) {
    if (joined.len()) joined += '/';
    joined += n;
  }
  setSource(joined);
}
