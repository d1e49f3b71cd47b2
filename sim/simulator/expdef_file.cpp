// sim/simulator/expdef_file.cpp - ExpdefFile, the texts of an experiment definition and the reader of its ".expdef" file.
#include "sim/simulator/expdef_file.h"

#include "foundation/value/ext_object.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/param/property_loader.h"
#include <cstddef>

namespace {

// Maps the fields of an "expdef" object to the texts of an ExpdefFile by their offsets, and reads
// a definition file through that table. The loader sends `property` and `state` objects to the two
// parameter sets given by the caller.
constexpr ParamEntry expdefTable[] = {
    {"Experiment", 1, 4, "expdef", "Experiment definition", 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Title", "s", offsetof(ExpdefFile, title), nullptr, nullptr, nullptr},
    {"info", 0, 0, "Info", "s", offsetof(ExpdefFile, info), nullptr, nullptr, nullptr},
    {"code", 0, PARAM_SCRIPTTEXT, "Code", "s", offsetof(ExpdefFile, code), nullptr, nullptr, nullptr},
    {"neurons", 0, 0, "Neurons", "s", offsetof(ExpdefFile, neurons), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(expdefTable));

}  // namespace

const ParamEntry* ExpdefFile::getParamTable() { return expdefTable; }

bool ExpdefFile::load(const char* path, MutableParam& properties, MutableParam& state) {
  Param param(expdefTable, this);
  PropertyLoader loader;
  // Uncounted, because the loader must not own this object or the local `param`. The object and
  // both targets are registered before run(), which needs them to place what it reads.
  loader.addObject(ExtObject::uncounted(this, &param));
  loader.addTarget("property", properties);
  loader.addTarget("state", state);
  if (!loader.openFile(path)) return false;
  loader.run();
  return true;
}
