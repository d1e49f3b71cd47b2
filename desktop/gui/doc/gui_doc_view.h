// desktop/gui/doc/gui_doc_view.h - GUIDocView, a scroll area that shows a document of the markup subset and reports its links and buttons.
//
// The view owns its document and lays it out for its own width whenever the
// width, the document or the height of font slot 1 changes; a height change
// alone only moves the content for vertical alignment. Link targets
// "button:<id>" go to the layout's button callback at the next redraw; http
// and https targets go to the platform's openURL; other targets are refused
// with a warning, since a document may come from a script. The owner sets
// fonts, colours, providers and callbacks on `layout` directly.
#pragma once

#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/doc/gui_doc_layout.h"
#include <cstdint>
#include <string>

class GUIDocNodeTag;
class GUIDocViewInnerScroll;

class GUIDocView : public GUIScroll {
 public:
  static constexpr int32_t ROOT_BGCOLOR = 1;  // "bgcolor" becomes the background colour
  static constexpr int32_t ROOT_TEXT = 2;     // "text" the text colour
  static constexpr int32_t ROOT_LINKS = 4;    // "link" and "alink" the link colours

  GUIDocView();
  ~GUIDocView() override;

  // Takes the document (null: none) and scrolls to the top; laid out by the next layout pass.
  void setDocument(GUIDocNodeTag* root);
  void setText(const std::string& markup);
  void setPlainText(const std::string& text);
  // Lays out for the width when it or the base font changed, then applies the vertical alignment for the height.
  void layoutForSize(float width, float height);
  // Reports a touched link's target.
  void activateLink(const std::string& target);

  float getPreferredHeight(float width) override;
  float getPreferredWidth() override;
  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  GUIDocLayout layout;
  GUIDocLayout* measuringLayout = nullptr;  // owned; made by getPreferredWidth
  int32_t laidOutFontHeight = 0;
  int32_t measuredFontHeight = -1;
  int32_t verticalAlignment = -1;  // -1 top, 0 centred when shorter than the view, 1 bottom
  int32_t alignedHeight = 0;
  int32_t verticalOffset = 0;
  GUIDocViewInnerScroll* docContent = nullptr;  // the scroll's content
  int32_t rootAttributeFlags = ROOT_TEXT | ROOT_LINKS;

 private:
  void applyRootAttributes(const GUIDocNodeTag* root);
  int fontHeight() const;
  // The content at width x height, 1 high when nothing was laid out.
  void sizeContent(float width, int height);
};
