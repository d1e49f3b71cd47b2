// neuro/sig_vector.h - SigVector, the script class of the read-only source lists that radius queries return.
//
// It does not own its sources; an element deleted since reads as null.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include <vector>

class SigSource;

class SigVector : public DestrBase {
 public:
  void add(SigSource* source);
  int size() const { return (int)elements.size(); }
  // Null outside 0..size-1 and for a source deleted since.
  SigSource* get(int index) const;

  static ExtObject makeDynamicObject(SigVector* vector);
  static SigVector* fromObject(const ExtValue& value, bool warn = true);
  static Param& getStaticParam();

 private:
  // Signal handles, so an element that died reads as expired, never as freed memory.
  std::vector<ExtObject> elements;
};
