// desktop/gui/popup/help_bubble.cpp - the help bubble and its content: label, scrolling text view or document view.
#include "desktop/gui/popup/help_bubble.h"

#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/text/gui_text_view.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include <cmath>

// Puts a text into the bubble's content and picks the control that shows it. setText tells markup
// from plain text and makes or removes the document view at once, while the choice between label
// and text view waits for layoutChildren, because it depends on the size the content gets. The
// label receives the text in every case, so a text view made later can be filled from it. The
// content also keeps the bubble's tint, for the edge shadows of that text view.
HelpBubble::HelpBubble() : helpContent(this) {
  content = &helpContent;
  insertChildBefore(&helpContent, &closeButton);
  helpContent.label.color2 = TEXT_COLOUR;
  mask.color2 = background.color2;
  beak.color2 = background.color2;
  helpContent.bubbleColour = background.color2;
}

// The embedded content goes before the base would release it.
HelpBubble::~HelpBubble() { removeChild(&helpContent); }

// Does nothing while there is no document view; one made later takes the callback in
// docViewCreated.
void HelpBubble::syncMenuCallback() {
  if (helpContent.docView) helpContent.docView->layout.buttonCallback = docButtonCallback;
}

void HelpBubble::docViewCreated() {
  helpContent.configureDocView();
  helpContent.docView->layout.buttonCallback = docButtonCallback;
  helpContent.docView->shadowColour = background.color2;
}

void HelpBubble::touchBegan(GUITouch* touch) {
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
  if (!text.empty() && text[0] == '<') {
    if (!docView) {
      docView = new GUIDocView;
      // Fonts, colours and the button callback are in place before the view gets its first text
      // below.
      owner->docViewCreated();
      addChild(docView);
      // The child list holds the view from here on, so the creation reference is given back and
      // removeChild is enough to release it.
      docView->decref();
    }
    docView->setText(text);
    if (textView) {
      removeChild(textView);
      textView = nullptr;
    }
  } else {
    if (docView) {
      removeChild(docView);
      docView = nullptr;
    }
    // Without a text view nothing is made here; layoutChildren makes one if the text turns out too
    // tall.
    if (textView) textView->setText(text.c_str());
  }
  setNeedsLayout();
}

void HelpBubble::Content::configureDocView() {
  SGFont* font = label.font ? label.font : defaultGuiFont;
  for (SGFont*& slot : docView->layout.fonts) slot = font;
  docView->layout.defaultText = TEXT_COLOUR;
  docView->layout.defaultLink = LINK_COLOUR;
  docView->layout.defaultActiveLink = ACTIVE_LINK_COLOUR;
  docView->color2 = label.color2;
}

float HelpBubble::Content::getPreferredHeight(float width) {
  return docView ? docView->getPreferredHeight(width) : label.getPreferredHeight(width);
}

float HelpBubble::Content::getPreferredWidth() {
  return docView ? docView->getPreferredWidth() : label.getPreferredWidth();
}

void HelpBubble::Content::layoutChildren() {
  GUIControl::layoutChildren();
  const float w = getWidth(), h = getHeight();
  label.setRect(0, 0, w, h);
  if (docView) {
    label.setVisible(false);
    docView->setRect(0, 0, w, h);
    return;
  }
  // The fraction is cut off, so a label needing 60.8 pixels still counts as fitting into 60, while
  // one needing 61.2 switches to the text view.
  const float need = std::trunc(getPreferredHeight(w));
  if (h >= need) {
    if (textView) textView->setVisible(false);
    label.setVisible(true);
    return;
  }
  if (!textView) {
    textView = new GUITextView;
    textView->setText(label.getText().c_str());
    if (SGFont* font = label.currentFont()) textView->setRowHeight(font->cellHeight);
    textView->color2 = label.color2;
    textView->shadowColour = bubbleColour;
    addChild(textView);
    textView->decref();
  }
  label.setVisible(false);
  textView->setVisible(true);
  textView->setRect(0, 0, w, h);
}

bool HelpBubble::Content::key(int key, int modifiers) {
  // A text view stays a child, hidden, once a shorter text fits again, so its visibility decides
  // and not its existence.
  if (textView && textView->visible) return textView->key(key, modifiers);
  if (docView && docView->visible) return docView->key(key, modifiers);
  return GUIControl::key(key, modifiers);
}
