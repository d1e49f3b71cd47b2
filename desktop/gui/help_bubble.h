// desktop/gui/help_bubble.h - HelpBubble, a bubble that shows a text: a wrapped label, a scrolling text view when it is too tall.
//
// The content shows the text in its label while it fits; a text one line
// taller than the content switches to a text view that scrolls. Tooltips
// are help bubbles without a target.
#pragma once

#include "desktop/gui/gui_label.h"
#include "desktop/gui/popup_bubble.h"
#include <cstdint>
#include <string>

class GUITextView;

class HelpBubble : public PopupBubble {
 public:
  static constexpr uint32_t TEXT_COLOUR = 0xff000000;

  // The text inside a help bubble.
  class Content : public GUIControl {
   public:
    explicit Content(HelpBubble* owner);
    ~Content() override;

    void setText(const std::string& text);

    float getPreferredHeight(float width) override;
    float getPreferredWidth() override;
    // The label while the text fits, else the text view.
    void layoutChildren() override;
    // To the text view when it shows.
    bool key(int key, int modifiers) override;

    HelpBubble* owner;
    GUILabel label;                  // first child, multi-line
    GUITextView* textView = nullptr;  // a child while the text is too tall; null before
    uint32_t bubbleColour = 0;       // edge shadows of a text view made later
  };

  HelpBubble();
  ~HelpBubble() override;

  void setText(const std::string& text) { helpContent.setText(text); }

  // Consumes the touch, so that only the topmost child under it is offered it.
  void touchBegan(GUITouch* touch) override;

  Content helpContent;
};
