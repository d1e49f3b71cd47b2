// shell/globals_saver.h - GlobalsSaver, the script globals a show keeps across a switch.
//
// Keeps the untyped globals ("x") whose ids begin with "_": a show marks with
// the underscore what should survive loading the next show's code.
#pragma once

#include "foundation/param/param_value_snapshot.h"

class GlobalsSaver : public ParamValueSnapshot {
 public:
  bool accept(ParamInterface& source, int index) override;
};
