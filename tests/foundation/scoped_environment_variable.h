// tests/foundation/scoped_environment_variable.h - ScopedEnvironmentVariable, one variable changed for a scope.
#pragma once

#include <cstdlib>
#include <string>

// Sets name to value for its whole life and then restores the old value (or
// unsets it, when it was not set). afterChange, when given, runs after each
// change (tzset for "TZ").
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, const std::string& value, void (*afterChange)() = nullptr)
      : name(name), afterChange(afterChange) {
    const char* old = getenv(name);
    wasSet = old != nullptr;
    if (wasSet) oldValue = old;
    setenv(name, value.c_str(), 1);
    if (afterChange) afterChange();
  }
  ~ScopedEnvironmentVariable() {
    if (wasSet)
      setenv(name.c_str(), oldValue.c_str(), 1);
    else
      unsetenv(name.c_str());
    if (afterChange) afterChange();
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name;
  void (*afterChange)();
  bool wasSet = false;
  std::string oldValue;
};
