// desktop/scriptgui/anim_text_edit.cpp - AnimTextEdit: change reports, and the labels and driver of the edit animation.
#include "desktop/scriptgui/anim_text_edit.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/scriptgui/text_span_cursor_internal.h"
#include "foundation/log/log.h"
#include <algorithm>

namespace {

constexpr uint32_t OPAQUE = 0xFF000000;
// The RGB part is zero so that a segment colour can be OR-ed in: INSERTED gives 0x4400FF00, a
// translucent green.
constexpr uint32_t TINT = 0x44000000;

}  // namespace

AnimTextEdit::AnimTextEdit(bool editable, bool cursorWhileReadOnly)
    : finishedCallback(GUIMethodCallback<AnimTextEdit>::make(this, &AnimTextEdit::animationFinished)) {
  this->editable = editable;
  selectable = cursorWhileReadOnly;
}

AnimTextEdit::~AnimTextEdit() { guiCancelCalls(this); }

// The old text is tested first, so a pair of two empty texts counts as INSERTED.
uint32_t AnimTextEdit::segmentColour(const std::string& oldText, const std::string& newText) {
  if (oldText.empty()) return INSERTED;
  if (newText.empty()) return DELETED;
  return oldText == newText ? UNCHANGED : REPLACED;
}

void AnimTextEdit::setText(const std::string& text) {
  stopAnimation();
  GUITextEdit::setText(text);
}

void AnimTextEdit::stopAnimation() {
  // Past this check the list has a last entry, and animate puts the driver there; back() below
  // relies on that order.
  if (animationControls.empty()) return;
  // A driver that finished just now has its completion queued: it must not end the next animation.
  guiCancelCall(finishedCallback, GUICallbackArg(animationControls.back(), 1));
  setCellsHidden(false);
  std::vector<GUIControl*> controls;
  // The member is emptied before any control is removed, so isAnimatingText is already false and a
  // nested call returns at once.
  controls.swap(animationControls);
  for (GUIControl* c : controls) c->removeFromParent();
}

void AnimTextEdit::draw() {
  // The content draws only what meets its clip: a label waiting outside it still has to move.
  for (GUIControl* c : animationControls) c->animationStep();
  GUITextEdit::draw();
}

void AnimTextEdit::animationFinished(const GUICallbackArg&, intptr_t) { stopAnimation(); }

// Lays out the old and the new text at the same width, cuts both into matching spans pair by pair,
// and lets labels move between the two places. The editor holds the old text only while the labels
// are built.
void AnimTextEdit::animate(const Segments& segments) {
  stopAnimation();
  std::string oldText, newText;
  for (const auto& [from, to] : segments) {
    oldText += from;
    newText += to;
  }
  // The base version fills the editor's own layout, which oldCursor walks below. The new text
  // therefore needs a separate layout.
  GUITextEdit::setText(oldText);
  SGFont* font = currentFont();
  GUITextLayout newLayout;
  newLayout.setText(newText.c_str(), font, int(getWidth() - 2 * margin));
  TextSpanCursor oldCursor(layout, font), newCursor(newLayout, font);
  for (const auto& [from, to] : segments) {
    const uint32_t colour = segmentColour(from, to);
    oldCursor.splitNext(int(from.size()));
    newCursor.splitNext(int(to.size()));
    // Cuts are carried over in both directions and the shorter side is then filled up, because
    // animatePair uses one index for both span lists.
    oldCursor.alignCuts(newCursor);
    newCursor.alignCuts(oldCursor);
    if (oldCursor.spans.size() < newCursor.spans.size()) addMissing(oldCursor, newCursor);
    else if (newCursor.spans.size() < oldCursor.spans.size()) addMissing(newCursor, oldCursor);
    // Unequal lists could be read past the end of the shorter one, so such a pair gets no labels
    // while the other pairs still move.
    if (oldCursor.spans.size() != newCursor.spans.size()) {
      logPrintf("GUITextEdit", "animate", LOG_ERROR, "addMissing() failed - from: \"%s\" - to: \"%s\"",
                oldText.c_str(), newText.c_str());
      continue;
    }
    animatePair(oldCursor, newCursor, colour);
  }
  GUIControl* content = getContent();
  // The driver shows nothing and carries the completion callback alone, so the end is reported
  // once however many labels there are, even with none.
  auto* driver = new GUIControl;
  driver->color = 0;
  driver->setRect(0, 0, content->getWidth(), content->getHeight());
  content->addChild(driver);
  driver->decref();
  // Start and end state are the same: the driver only lets DURATION pass.
  driver->animSaveStart();
  driver->animSaveEnd();
  driver->animStart(guiEaseSmooth, DURATION);
  driver->animCallback() = finishedCallback;
  animationControls.push_back(driver);
  setCellsHidden(true);
  // The override would call stopAnimation and remove the labels just built, hence the base
  // version.
  GUITextEdit::setText(newText);
}

Rectf AnimTextEdit::placeOf(const TextSpanCursor& cursor, const TextSpan& span) const {
  return {margin + float(cursor.xOf(span)), animationRowHeight() * float(span.line), float(std::max(1, cursor.widthOf(span))),
          animationRowHeight()};
}

GUILabel* AnimTextEdit::addLabel(const TextSpanCursor& cursor, const TextSpan& span, uint32_t textColour) {
  auto* label = new GUILabel;
  label->font = cursor.font;
  label->marginLeft = label->marginTop = label->marginRight = label->marginBottom = 0;
  label->color2 = textColour;
  label->setText(cursor.spanText(span), false);
  label->setRect(placeOf(cursor, span));
  getContent()->addChild(label);
  // The content now holds the only reference, so the returned pointer is good only while the label
  // stays its child.
  label->decref();
  return label;
}

void AnimTextEdit::animatePair(const TextSpanCursor& from, const TextSpanCursor& to, uint32_t colour) {
  for (size_t k = 0; k < from.spans.size(); k++) {
    const TextSpan &o = from.spans[k], &n = to.spans[k];
    if (o.length == 0 && n.length == 0) continue;
    // The same text on the same line needs one label that slides to its new x. Everything else
    // takes two labels that fade into each other.
    if (o.length == n.length && o.line == n.line && from.spanText(o) == to.spanText(n)) {
      GUILabel* label = addLabel(from, o, OPAQUE | colour);
      label->animSaveStart();
      label->setText(to.spanText(n), false);
      label->setRect(placeOf(to, n));
      label->animSaveEnd();
      label->animStart(guiEaseOvershoot, DURATION);
      animationControls.push_back(label);
      continue;
    }
    GUILabel* oldLabel = addLabel(from, o, OPAQUE | colour);
    oldLabel->animSaveStart();
    GUILabel* newLabel = addLabel(to, n, OPAQUE | colour);
    // The new label is built in its final look, saved as the end, and changed to its start state
    // further down. The old label goes the other way, from its built look to a faded one.
    newLabel->animSaveEnd();
    const Rectf oldRect = oldLabel->getRect(), newRect = newLabel->getRect();
    // The two labels trade places by default. This stays so within a line and for moves over two
    // or more lines.
    Rectf oldTarget = newRect, newTarget = oldRect;
    // A piece wrapped to another line leaves by one edge and comes in by the other.
    if (n.line == o.line + 1) {
      oldTarget.y = oldRect.y;
      oldTarget.x = getWidth();
      newTarget.y = newRect.y;
      newTarget.x = -oldRect.width;
    } else if (o.line == n.line + 1) {
      oldTarget.y = oldRect.y;
      oldTarget.x = -newRect.width;
      newTarget.y = newRect.y;
      newTarget.x = getWidth();
    }
    if (colour != UNCHANGED) oldLabel->color = newLabel->color = TINT | colour;
    // Without the OPAQUE bits the alpha is 0, so the text is fully transparent at this end of the
    // move.
    oldLabel->color2 = colour;
    oldLabel->fitToRect(oldTarget);
    oldLabel->animSaveEnd();
    newLabel->color2 = colour;
    newLabel->fitToRect(newTarget);
    newLabel->animSaveStart();
    oldLabel->animStart(guiEaseOvershoot, DURATION);
    newLabel->animStart(guiEaseOvershoot, DURATION);
    animationControls.push_back(oldLabel);
    animationControls.push_back(newLabel);
  }
}

void AnimTextEdit::type(const std::string& text) {
  if (insertText(text)) reportChange();
}

// The result of the base tells whether the key was handled, not whether the text changed. The
// length is compared first; the full comparison catches edits that keep the length.
bool AnimTextEdit::key(int code, int modifiers) {
  const int before = textLength();
  const std::string old = getText();
  const bool handled = GUITextEdit::key(code, modifiers);
  if (textLength() != before || getText() != old) reportChange();
  return handled;
}

void AnimTextEdit::reportChange() {
  GUICallbackArg arg;
  arg.object = this;
  guiCallNow(changeCallback, arg);
}
