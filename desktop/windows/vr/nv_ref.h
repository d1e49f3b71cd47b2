// desktop/windows/vr/nv_ref.h - NVRef, a NameValue bound to a variable it does not own.
//
// A float may carry a range: set clamps into it, and text that is not a
// number leaves the value as it was (and answers false).
#pragma once

#include "desktop/windows/vr/name_value.h"

class NVRef : public NameValue {
 public:
  enum Type { Int = 0, Float = 1, Text = 2 };
  NVRef(std::string name, int* v) : key(std::move(name)), target(v), type(Int) {}
  NVRef(std::string name, float* v, float lo, float hi) : key(std::move(name)), target(v), type(Float), lo(lo), hi(hi) {}
  NVRef(std::string name, std::string* v) : key(std::move(name)), target(v), type(Text) {}

  std::string name() const override { return key; }
  // Int in decimal, float with "%g", text as is.
  std::string value() const override;
  bool set(const std::string& text) override;

 private:
  std::string key;
  void* target;
  Type type;
  float lo = 0, hi = 0;
};
