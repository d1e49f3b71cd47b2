// desktop/app/disp_mode_options.h - DispModeOptions, the script object of which display mode buttons are offered, kept in "app.config".
//
// "app.config" lies in the file layer's current directory (the home
// directory). Every change of an option rewrites it, also to the same value.
// Main thread only.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include <array>
#include <cstdint>
#include <functional>

class DispModeOptions {
 public:
  static constexpr const char* FILE_NAME = "app.config";

  DispModeOptions();
  DispModeOptions(const DispModeOptions&) = delete;
  DispModeOptions& operator=(const DispModeOptions&) = delete;

  // Marks the options kept out of menus, then reads the file (a missing file
  // or field keeps the default).
  void load();
  // Writes the file; nothing when it cannot be opened.
  void save();
  int setVREnabled(int32_t value);
  int setAREnabled(int32_t value);

  Param& getParam() { return param; }

  int32_t vr_enabled = 1;
  int32_t ar_enabled = 1;
  // Re-evaluates the mode buttons (set once the display exists; empty: none).
  std::function<void()> modeButtonsChanged;

 private:
  static constexpr int FIELD_COUNT = 2;
  int changed();

  // A copy of the table: load() sets field flags.
  std::array<ParamEntry, FIELD_COUNT + 2> table;
  Param param;
};
