// desktop/app/disp_mode_options.cpp - DispModeOptions: its table, the file and the setters.
#include "desktop/app/disp_mode_options.h"

#include "desktop/gui/core/gui_entry_points.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/multi_param_loader.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include <memory>

namespace {

// Exposes two display mode options as script fields and keeps them in a file. A script's write
// goes through the table's setter functions to setVREnabled or setAREnabled, and both end in
// changed, which tells the mode buttons and then saves. The constructor gives each object its own
// copy of the table, whose flags load adjusts before it reads the file.
DispModeOptions* self(void* object) { return static_cast<DispModeOptions*>(object); }
int set_vr_enabled(void* o, const ExtValue* v) { return self(o)->setVREnabled(v->getInt()); }
int set_ar_enabled(void* o, const ExtValue* v) { return self(o)->setAREnabled(v->getInt()); }

// The order matters: load addresses the fields by position, 1 for vr_enabled and 2 for ar_enabled.
constexpr ParamEntry TABLE[] = {
    {"DispModeOptions", 1, 2, "DispModeOptions", nullptr, 0, nullptr, nullptr, nullptr},
    {"vr_enabled", 0, 0, "VR button", "d 0 1 1", MEMBER_OFFSET(DispModeOptions, vr_enabled), nullptr, set_vr_enabled,
     nullptr},
    {"ar_enabled", 0, 0, "AR button", "d 0 1 1", MEMBER_OFFSET(DispModeOptions, ar_enabled), nullptr, set_ar_enabled,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(TABLE));

}  // namespace

DispModeOptions::DispModeOptions() : param(nullptr, this) {
  // The copy has room for FIELD_COUNT + 2 entries: the heading, the two fields and the closing
  // null entry.
  std::copy(std::begin(TABLE), std::end(TABLE), table.begin());
  param.setup(table.data(), this);
}

void DispModeOptions::load() {
  // The VR button's option means something only where VR runs.
  if (!guiIsVRAvailable()) table[1].flags |= PARAM_UNLISTED;
  table[2].flags |= PARAM_UNLISTED;
  // Tested after the flags are set, so they apply without a file as well.
  if (!Vfexists(FILE_NAME)) return;
  MultiParamLoader loader;
  loader.addObject(ExtObject::uncounted(this, &param));
  if (loader.openFile(FILE_NAME)) loader.run();
}

void DispModeOptions::save() {
  std::unique_ptr<VirtFILE> file(Vfopen(FILE_NAME, "wb"));
  if (!file) return;
  param.save(file.get());
}

int DispModeOptions::setVREnabled(int32_t value) {
  vr_enabled = value;
  return changed();
}

int DispModeOptions::setAREnabled(int32_t value) {
  ar_enabled = value;
  return changed();
}

int DispModeOptions::changed() {
  if (modeButtonsChanged) modeButtonsChanged();
  save();
  return PSET_CHANGED;
}
