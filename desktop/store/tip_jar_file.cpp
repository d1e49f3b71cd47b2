// desktop/store/tip_jar_file.cpp - reading and writing the tip totals as a "tipjar" object.
#include "desktop/store/tip_jar_file.h"

#include "foundation/files/virt_file.h"
#include "foundation/log/log.h"
#include "foundation/param/load_options.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include <cstddef>
#include <cstring>

namespace {

struct TipJarRecord {
  int32_t units = 0;
  int32_t value = 0;
};

constexpr ParamEntry tipjarTable[] = {
    {"tipjar", 1, 2, "tipjar", nullptr, 0, nullptr, nullptr, nullptr},
    {"units", 0, 0, "tip units", "d", offsetof(TipJarRecord, units), nullptr, nullptr, nullptr},
    {"value", 0, 0, "tip value", "d", offsetof(TipJarRecord, value), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(tipjarTable));

// Whether line (without its line end and surrounding blanks) is the object's header "tipjar:".
bool isHeader(const SString& line) {
  const char* p = line.c_str();
  while (*p == ' ' || *p == '\t') p++;
  size_t n = strlen(p);
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\t' || p[n - 1] == '\r' || p[n - 1] == '\n')) n--;
  return n == 7 && strncmp(p, "tipjar:", 7) == 0;
}

}  // namespace

bool readTipJarTotals(VirtFILE* file, TipJar::Totals& totals) {
  totals = {};
  if (!file) return false;
  SString line;
  bool found = false;
  while (!found && loadSStringLine(file, line)) {
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t') p++;
    if (!*p || *p == '\r' || *p == '\n' || *p == '#') continue;
    found = isHeader(line);
    if (!found) break;
  }
  if (!found) {
    logPrintf("TipJar", "loadTotals", LOG_ERROR, "expected a 'tipjar:' object, found '%s'", line.c_str());
    return false;
  }
  TipJarRecord record;
  Param param(tipjarTable, &record);
  LoadOptions options;
  param.load(file, options);
  if (record.units < 0 || record.value < 0) {
    logPrintf("TipJar", "loadTotals", LOG_WARN, "negative totals (units %d, value %d) read as 0", record.units,
              record.value);
    if (record.units < 0) record.units = 0;
    if (record.value < 0) record.value = 0;
  }
  totals.units = record.units;
  totals.value = record.value;
  return true;
}

bool writeTipJarTotals(VirtFILE* file, const TipJar::Totals& totals) {
  if (!file) return false;
  TipJarRecord record{totals.units, totals.value};
  Param param(tipjarTable, &record);
  return !param.save(file);
}
