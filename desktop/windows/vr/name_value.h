// desktop/windows/vr/name_value.h - NameValue, a named setting read and written as text.
#pragma once

#include <string>

class NameValue {
 public:
  virtual ~NameValue() = default;
  virtual std::string name() const = 0;
  virtual std::string value() const = 0;
  // Answers whether the text was taken.
  virtual bool set(const std::string& text) = 0;
};
