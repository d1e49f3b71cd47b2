// model/repeated_warning_filter.cpp - RepeatedWarningFilter, one warning per source while a Model is built.
#include "model/repeated_warning_filter_internal.h"

#include "foundation/log/log.h"
#include <cctype>
#include <utility>

namespace {
// The text with every run of digits as one '#': what stays the same when only
// the element's numbers differ.
std::string withoutNumbers(const char* text) {
  std::string shape;
  for (const char* c = text; *c; c++) {
    if (!std::isdigit((unsigned char)*c))
      shape += *c;
    else if (c == text || !std::isdigit((unsigned char)c[-1]))
      shape += '#';
  }
  return shape;
}
}  // namespace

RepeatedWarningFilter::RepeatedWarningFilter(std::string where) : LoggerBase(LOGGER_ENABLE), where(std::move(where)) {}

RepeatedWarningFilter::~RepeatedWarningFilter() {
  // Off the stack first: a summary that a logger below logs again must not
  // come back here and grow the list being read.
  std::vector<Source> counted = std::move(sources);
  disable();
  for (const Source& s : counted)
    if (s.repeats > 0)
      logPrintf(s.object.c_str(), s.method.c_str(), LOG_WARN, "%d more warnings like the one above%s", s.repeats,
                where.c_str());
}

void RepeatedWarningFilter::handle(const char* object, const char* method, int level, const char* text) {
  // The stack reads the pass-through flag after this returns.
  options |= LOGGER_PASSTHROUGH;
  if (level > LOG_WARN) return;
  std::string o = object ? object : "", m = method ? method : "";
  std::string key = o + '\n' + m + '\n' + withoutNumbers(text ? text : "");
  auto [at, first] = seen.emplace(std::move(key), sources.size());
  if (first) {
    sources.push_back({std::move(o), std::move(m), 0});
    return;
  }
  sources[at->second].repeats++;
  options &= ~LOGGER_PASSTHROUGH;
}
