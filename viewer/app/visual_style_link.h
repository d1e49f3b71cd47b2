// viewer/app/visual_style_link.h - VisualStyleLink, the viewer's visual style as the shell's windows and show hooks see it.
#pragma once

#include "viewer/app/visual_style_target.h"
#include "viewer/style/visual_style.h"

class VisualStyleLink : public VisualStyleTarget {
 public:
  explicit VisualStyleLink(VisualStyle& style) : style(style) {}

  ParamInterface* getStyleParam() override { return &style.getList(); }
  MutableParamInterface* getStyleNotifier() override { return &style.getList(); }
  void reloadStyle(const SString& name) override {
    if (style.setStyle(name) == 0) style.loadStyle();
  }

 private:
  VisualStyle& style;
};
