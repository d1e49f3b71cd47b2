// desktop/gui/doc/gui_doc_view_inner_scroll.h - GUIDocViewInnerScroll, the content of a document view: draws the text runs and takes touches on links.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_inner_scroll.h"
#include <functional>
#include <string>

class GUIDocLayout;
struct GUIDocLine;
struct GUIDocRun;

class GUIDocViewInnerScroll : public GUIInnerScroll {
 public:
  // A press moved further than this (pixels) is given up to the scroll.
  static constexpr float MOVE_TOLERANCE = 10;
  // Taps up to this far (cm) beside a link still hit it.
  static constexpr float LINK_REACH_CM = 0.35f;

  // layout: the view's, which outlives its content; not yet built when the view makes this.
  explicit GUIDocViewInnerScroll(const GUIDocLayout& layout) : layout(layout) {}
  ~GUIDocViewInnerScroll() override;

  void draw() override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  // Forgets the pressed link (its line goes with every new layout).
  void clearPress();

  const GUIDocLayout& layout;
  std::function<void(const std::string&)> onLink;  // a tapped link's target
  const GUIDocRun* pressedRun = nullptr;
  const GUIDocLine* pressedLine = nullptr;
  Vec2f touchStart{0, 0};
  GUIControl* highlight = nullptr;  // owned, drawn under the text; not a child

 private:
  void showHighlight(const Rectf& r);
};
