// tests/shell/recording_display.h - RecordingDisplay, a stand-in for the program's script object GLDisplay.
#pragma once

#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include <cstdint>

// Records what show code asks of the display: the speed factor, the log
// window's visibility, and the calls of quit() and stop().
struct RecordingDisplay {
  double userspeed = -1;
  int32_t messagesVisible = -1;
  int quits = 0;
  int stops = 0;

  static void quit(void* o, ExtValue*, ExtValue* r) {
    static_cast<RecordingDisplay*>(o)->quits++;
    r->setNull();
  }
  static void stop(void* o, ExtValue*, ExtValue* r) {
    static_cast<RecordingDisplay*>(o)->stops++;
    r->setNull();
  }
  static const ParamEntry* table();

  Param param{table(), this, "GLDisplay"};
};

inline const ParamEntry* RecordingDisplay::table() {
  static constexpr ParamEntry rows[] = {
      {"GLDisplay", 1, 4, "GLDisplay", nullptr, 0, nullptr, nullptr, nullptr},
      {"userspeed", 0, 0, "", "f", MEMBER_OFFSET(RecordingDisplay, userspeed), nullptr, nullptr, nullptr},
      {"messagesVisible", 0, 0, "", "d", MEMBER_OFFSET(RecordingDisplay, messagesVisible), nullptr, nullptr, nullptr},
      {"quit", 0, 0, "", "p", 0, quit, nullptr, nullptr},
      {"stop", 0, 0, "", "p", 0, stop, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(rows));
  return rows;
}
