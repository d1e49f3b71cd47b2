// model/repeated_warning_filter_internal.h - RepeatedWarningFilter, one warning per source while a Model is built.
//
// A long genotype can give the same warning for each of millions of elements
// (a clamped reference per Joint). While the filter is on the calling thread's
// stack, the first warning (or lesser message) of each object, method and text
// (its numbers aside) goes on to the loggers below; the later ones are only
// counted, and the filter tells each count in one warning when it ends.
// Errors always go on.
#pragma once

#include "foundation/log/logger_base.h"
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class RepeatedWarningFilter : public LoggerBase {
 public:
  // Enabled at once; where follows each count (" in 'name'").
  explicit RepeatedWarningFilter(std::string where);
  // Logs "%d more warnings like the one above" per source that repeated.
  ~RepeatedWarningFilter() override;

  void handle(const char* object, const char* method, int level, const char* text) override;

 private:
  struct Source {
    std::string object, method;
    int repeats = 0;
  };
  std::vector<Source> sources;                    // in order of first sight
  std::unordered_map<std::string, size_t> seen;  // object, method and text shape -> index in sources
  std::string where;
};
