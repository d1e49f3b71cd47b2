// desktop/gui/help_bubble.cpp - the help bubble and its content: label or scrolling text view.
#include "desktop/gui/help_bubble.h"

#include "desktop/gui/gui_text_view.h"
#include "desktop/gui/gui_touch.h"
#include "desktop/render/font_size_registry.h"
#include "desktop/render/sg_font.h"
#include <cmath>

// The content receives the bubble while it is still under construction; its constructor only
// stores the pointer.
HelpBubble::HelpBubble() : helpContent(this) {
  content = &helpContent;
  insertChildBefore(&helpContent, &closeButton);
  helpContent.label.color2 = TEXT_COLOUR;
  // Mask, beak and content take the background's colour once, here; a later change of
  // background.color2 has to be repeated on them.
  mask.color2 = background.color2;
  beak.color2 = background.color2;
  helpContent.bubbleColour = background.color2;
}

// The embedded content goes before the base would release it.
HelpBubble::~HelpBubble() { removeChild(&helpContent); }

void HelpBubble::touchBegan(GUITouch* touch) {
  // Set before the base class handles the touch, so it already counts as consumed there.
  touch->consumed = true;
  PopupBubble::touchBegan(touch);
}

HelpBubble::Content::Content(HelpBubble* owner) : owner(owner) { addChild(&label); }

HelpBubble::Content::~Content() {
  // The text view is a child; only the embedded label must go before the base releases it.
  removeChild(&label);
}

void HelpBubble::Content::setText(const std::string& text) {
  label.setText(text, true);
  // The label gets each text even while hidden, because layoutChildren measures it to decide which
  // of the two shows.
  if (textView) textView->setText(text.c_str());
  setNeedsLayout();
}

float HelpBubble::Content::getPreferredHeight(float width) { return label.getPreferredHeight(width); }

float HelpBubble::Content::getPreferredWidth() { return label.getPreferredWidth(); }

void HelpBubble::Content::layoutChildren() {
  GUIControl::layoutChildren();
  const float w = getWidth(), h = getHeight();
  label.setRect(0, 0, w, h);
  // Dropping the fraction keeps a text that needs 40.6 in its label when the content is 40 high.
  const float need = std::trunc(getPreferredHeight(w));
  if (h >= need) {
    // Only hidden, so a later overflow reuses it with its text kept current by setText.
    if (textView) textView->setVisible(false);
    label.setVisible(true);
    return;
  }
  // Made at the first overflow. Row height and colours are copied only now, so later changes to
  // the label's font or colour do not reach it.
  if (!textView) {
    textView = new GUITextView;
    textView->setText(label.getText().c_str());
    if (SGFont* font = label.currentFont()) textView->setRowHeight(font->cellHeight);
    textView->color2 = label.color2;
    textView->shadowColour = bubbleColour;
    addChild(textView);
    // Gives up the creating reference; from here on the text view lives as a child of the content.
    textView->decref();
  }
  label.setVisible(false);
  textView->setVisible(true);
  textView->setRect(0, 0, w, h);
}

bool HelpBubble::Content::key(int key, int modifiers) {
  if (textView && textView->visible) return textView->key(key, modifiers);
  return GUIControl::key(key, modifiers);
}
