// desktop/gui/controls/gui_bool_base.cpp - storing and reporting a two-state value.
#include "desktop/gui/controls/gui_bool_base.h"

#include "desktop/gui/core/gui_call_queues.h"

bool GUIBoolBase::setValue(bool v, bool, bool notify) {
  if (v == value) return false;
  value = v;
  if (!notify) return false;
  const int64_t packed = static_cast<int64_t>(static_cast<uint32_t>(tag)) | (static_cast<int64_t>(v) << 32);
  guiCallOrSchedule(callback, GUICallbackArg(this, packed), immediateCallbacks);
  return true;
}
