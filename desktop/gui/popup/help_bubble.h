// desktop/gui/popup/help_bubble.h - HelpBubble, a bubble that shows a text: a wrapped label, a scrolling text view when it is too tall, a document when it is markup.
//
// The content shows a plain text in its label while it fits; a text one
// line taller than the content switches to a text view that scrolls. A text
// that starts with "<" is markup and goes to a document view instead, whose
// buttons report to docButtonCallback. Tooltips are help bubbles without a target.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "desktop/gui/text/gui_label.h"
#include <cstdint>
#include <string>

class GUIDocView;
class GUITextView;

class HelpBubble : public PopupBubble {
 public:
  static constexpr uint32_t TEXT_COLOUR = 0xff000000;
  static constexpr uint32_t LINK_COLOUR = 0xff007700;
  static constexpr uint32_t ACTIVE_LINK_COLOUR = 0xff55ff55;

  // The text inside a help bubble.
  class Content : public GUIControl {
   public:
    explicit Content(HelpBubble* owner);
    ~Content() override;

    // Markup (a leading "<") to the document view, anything else to the label.
    void setText(const std::string& text);
    // The document view's fonts (the label's) and colours.
    void configureDocView();

    float getPreferredHeight(float width) override;
    float getPreferredWidth() override;
    // The document view, else the label while the text fits, else the text view.
    void layoutChildren() override;
    // To the text view or the document view when it shows.
    bool key(int key, int modifiers) override;

    HelpBubble* owner;
    GUILabel label;                  // first child, multi-line
    GUITextView* textView = nullptr;  // a child while the text is too tall; null before
    GUIDocView* docView = nullptr;    // a child while the text is markup
    uint32_t bubbleColour = 0;       // edge shadows of a text view made later
  };

  HelpBubble();
  ~HelpBubble() override;

  void setText(const std::string& text) { helpContent.setText(text); }
  // Hands docButtonCallback to the document view; owners call it after setting the callback.
  void syncMenuCallback();
  // A document view was made for the content: fonts, colours, callback and edge shadows.
  virtual void docViewCreated();

  // Consumes the touch, so that only the topmost child under it is offered it.
  void touchBegan(GUITouch* touch) override;

  Content helpContent;
  GUICallbackRef docButtonCallback;  // null: document buttons report nowhere
};
