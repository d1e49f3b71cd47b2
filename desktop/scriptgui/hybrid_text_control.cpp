// desktop/scriptgui/hybrid_text_control.cpp - HybridTextControl: switching presentations and handing text, fonts and colours to the child in use.
#include "desktop/scriptgui/hybrid_text_control.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/doc/gui_doc_display_size.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/gui/text/gui_text_view.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/scriptgui/anim_text_edit.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include <algorithm>

namespace {

// "%%" lengths of script documents: the smaller side of the GUI area.
class ScriptGUIDisplaySize : public GUIDocDisplaySize {
 public:
  // A GUI area of 800 by 600 gives 600. The current ScriptGUI is asked on each call, so the length
  // follows a resized area.
  float getReferenceLength() override {
    ScriptGUI* gui = ScriptGUI::current();
    if (!gui) return DEFAULT_REFERENCE_LENGTH;
    return std::min(gui->getGroup().getWidth(), gui->getGroup().getHeight());
  }
};
// The document layouts are given a pointer to this one object, so it must outlive them. It has no
// state of its own and can serve them all.
ScriptGUIDisplaySize scriptDisplaySize;

// The cast drops the fraction: a line height of 17.6 gives rows of 17.
int32_t fontHeight(SGFont* font) { return static_cast<int32_t>(guiLineHeight(font)); }

}  // namespace

HybridTextControl::HybridTextControl(ScriptGUIElement* element)
    : element(element), font(guiFontOrDefault(nullptr)) {
  laysOutChildren = true;
  setPresentation(EDITOR);
}

HybridTextControl::~HybridTextControl() {
  dropCurrent();
  onChange = GUICallbackRef();
}

// A held child may outlive this control: it must not call back.
void HybridTextControl::dropCurrent() {
  if (editor) editor->changeCallback = GUICallbackRef();
  if (document) document->layout.buttonCallback = GUICallbackRef();
  if (current) {
    current->removeFromParent();
    // Besides the parent's reference, this control keeps the one from new; it is given up here.
    current->decref();
  }
  current = nullptr;
  plainView = nullptr;
  editor = nullptr;
  document = nullptr;
}

// Replaces the child in use by one of another kind and hands it the text, font, row height and
// colour kept here.
void HybridTextControl::setPresentation(int32_t p) {
  if (p == presentation) return;
  // Read before dropCurrent, because the text lives in the child. A document yields an empty
  // string here.
  const std::string kept = getText();
  dropCurrent();
  presentation = p;
  if (p == PLAIN) {
    plainView = new GUITextView();
    current = plainView;
  } else if (p == EDITOR || p == CURSOR_VIEW) {
    // EDITOR gives an editable text; CURSOR_VIEW gives a read-only one that still has a cursor.
    editor = new AnimTextEdit(p == EDITOR, p == CURSOR_VIEW);
    editor->changeCallback = GUIMethodCallback<HybridTextControl>::make(this, &HybridTextControl::editorChanged);
    current = editor;
  } else if (p == DOCUMENT) {
    document = new GUIDocView();
    GUIDocLayout& layout = document->layout;
    // Filled by slot index: 0 and 1 take this control's own font, the others fixed script fonts.
    SGFont* slots[GUIDocLayout::FONT_SLOTS] = {font,
                                               font,
                                               scriptGUIFont(SCRIPT_GUI_BOLD),
                                               scriptGUIFont(SCRIPT_GUI_BIG),
                                               scriptGUIFont(SCRIPT_GUI_BOLD),
                                               scriptGUIFont(SCRIPT_GUI_SMALL)};
    std::copy(slots, slots + GUIDocLayout::FONT_SLOTS, layout.fonts);
    layout.displaySize = &scriptDisplaySize;
    // Without an element there is no receiver for document buttons and no GUI to supply the
    // pictures of bodies.
    if (element) {
      layout.buttonCallback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportDocButton);
      // Pictures of bodies: "creature:genotype", "creatureshadow:genotype".
      for (const char* prefix : ScriptGUI::MODEL_IMAGE_PREFIXES) layout.addImageProvider(prefix, element->context->gui);
    }
    current = document;
  }
  // A value that names no presentation leaves the control without a child.
  if (!current) return;
  current->anchored = true;
  addChild(current);
  setNeedsLayout();
  if (plainView) plainView->font = font;
  if (editor) editor->font = font;
  applyRowHeight();
  applyTextColour();
  // The text comes last, so it meets a child that already has its font, row height and colour.
  setText(kept);
}

// The argument is passed on unchanged, so its object is the AnimTextEdit and not this control.
void HybridTextControl::editorChanged(const GUICallbackArg& arg, intptr_t) { guiCallNow(onChange, arg); }

// Any mode above 1 is stored as PLAIN_WITH_CURSOR and any below 1 as PLAIN_TEXT. Mode 2 with
// editableNow false shows a CURSOR_VIEW, mode 0 a PLAIN view; a document ignores the flag when
// choosing its child.
void HybridTextControl::setScriptMode(int32_t mode, bool editableNow) {
  editable = editableNow;
  if (mode > 1) {
    scriptMode = PLAIN_WITH_CURSOR;
    setPresentation(editable ? EDITOR : CURSOR_VIEW);
  } else if (mode == 1) {
    scriptMode = HTML;
    setPresentation(DOCUMENT);
  } else {
    scriptMode = PLAIN_TEXT;
    setPresentation(editable ? EDITOR : PLAIN);
  }
}

// At most one of the three pointers is set, so only the child in use gets the text.
void HybridTextControl::setText(const std::string& text) {
  if (plainView) plainView->setText(text.c_str());
  if (editor) editor->setText(text);
  if (document) document->setText(text);
}

std::string HybridTextControl::getText() const {
  // The layout's text can be a null pointer, from which a std::string must not be built.
  if (plainView) return plainView->layout.text ? std::string(plainView->layout.text) : std::string();
  if (editor) return editor->getText();
  return std::string();
}

// The row height stays as it was; fitRowsToFont adapts it to the new font.
void HybridTextControl::setFont(SGFont* f) {
  font = f;
  if (plainView) plainView->font = f;
  if (editor) editor->font = f;
  if (current) current->setNeedsLayout();
}

void HybridTextControl::setRowHeight(int32_t h) {
  rowHeight = h;
  if (plainView) plainView->setRowHeight(h);
  if (editor) editor->setRowHeight(h);
}

// Changes only the child in use: rowHeight keeps its value and applies again with the next
// presentation.
void HybridTextControl::fitRowsToFont() {
  if (presentation == PLAIN) plainView->setRowHeight(fontHeight(font));
  if (presentation == EDITOR) editor->setRowHeight(fontHeight(font));
}

void HybridTextControl::applyRowHeight() {
  // 0 means that no height was set. The font's height is then stored, so a later font does not
  // change it here.
  if (rowHeight == 0) rowHeight = fontHeight(font);
  if (plainView) plainView->setRowHeight(rowHeight);
  if (editor) editor->setRowHeight(rowHeight);
}

void HybridTextControl::setTextColour(uint32_t colour) {
  color2 = colour;
  applyTextColour();
}

void HybridTextControl::applyTextColour() {
  if (plainView) {
    plainView->color2 = color2;
    plainView->reload();
  }
  if (editor) {
    editor->color2 = color2;
    editor->reload();
  }
  if (document) {
    // Links get the same colour as the text around them.
    document->layout.text = document->layout.link = color2;
    document->setNeedsLayout();
  }
}

// Null for PLAIN and DOCUMENT, but set for CURSOR_VIEW too, whose editor is read-only.
AnimTextEdit* HybridTextControl::activeEditor() const { return editor; }
