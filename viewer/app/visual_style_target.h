// viewer/app/visual_style_target.h - VisualStyleTarget, what the viewer's shell needs of the visual style.
//
// The "Set visual style" window edits the style's table and follows its
// notices; the welcome show goes back to the standard style.
#pragma once

#include "foundation/text/sstring.h"

class MutableParamInterface;
class ParamInterface;

class VisualStyleTarget {
 public:
  virtual ~VisualStyleTarget() = default;
  virtual ParamInterface* getStyleParam() = 0;
  // Null when the table sends no notices.
  virtual MutableParamInterface* getStyleNotifier() = 0;
  // Takes name as the style name and loads the style again.
  virtual void reloadStyle(const SString& name) = 0;
};
