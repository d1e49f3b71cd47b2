// desktop/scriptgui/message_box_callback_data.h - MessageBoxCallbackData, what a script message box keeps for the call after it closed.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>

struct MessageBoxCallbackData : public RefCount {
  MessageBoxCallbackData(const ExtValue& function, int32_t showGeneration)
      : function(function), showGeneration(showGeneration) {}

  ExtValue function;       // a FunctionReference
  int32_t showGeneration;  // the show the box was opened under; a later show gets no call
};
