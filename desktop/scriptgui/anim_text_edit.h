// desktop/scriptgui/anim_text_edit.h - AnimTextEdit, the text editor of script text views: reports its changes and animates edits given as segment pairs.
//
// An animation lays labels over the editor's hidden rows: each piece of the
// old text moves, fades and re-colours into its place in the new text over
// two seconds (white unchanged, green inserted, red deleted, yellow
// replaced). The editor holds the new text from the start; its rows are
// shown again when the animation ends or is stopped.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/text/gui_text_edit.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GUILabel;
struct TextSpan;
class TextSpanCursor;

class AnimTextEdit : public GUITextEdit {
 public:
  static constexpr float DURATION = 2;  // seconds
  static constexpr uint32_t INSERTED = 0x00FF00, DELETED = 0xFF0000, REPLACED = 0xFFFF00, UNCHANGED = 0xFFFFFF;

  // (old text, new text) in order: the old texts joined are the current
  // text, the new ones joined the text to end with.
  using Segments = std::vector<std::pair<std::string, std::string>>;

  // cursorWhileReadOnly: a read-only editor still shows and moves its cursor.
  AnimTextEdit(bool editable, bool cursorWhileReadOnly);
  // Its queued completion must not outlive it.
  ~AnimTextEdit() override;

  // A running animation is stopped first; the editor ends with the new text.
  void animate(const Segments& segments);
  // Removes the animation's controls at once and shows the rows again.
  void stopAnimation();
  using GUIControl::stopAnimation;
  // Stops a running animation first.
  void setText(const std::string& text) override;
  // Types text at the cursor (a backspace character erases); reports a change.
  void type(const std::string& text);
  // Keys that change the text report the change.
  bool key(int code, int modifiers) override;
  // Steps the animation's controls, also those outside the visible part.
  void draw() override;

  // The colour (RGB) a pair is animated in.
  static uint32_t segmentColour(const std::string& oldText, const std::string& newText);
  bool isAnimatingText() const { return !animationControls.empty(); }
  // The labels, then the driver, of the running animation.
  const std::vector<GUIControl*>& getAnimationControls() const { return animationControls; }

  GUICallbackRef changeCallback;  // the text changed by typing; sender this

 private:
  void reportChange();
  void animationFinished(const GUICallbackArg& arg, intptr_t data);
  void animatePair(const TextSpanCursor& from, const TextSpanCursor& to, uint32_t colour);
  GUILabel* addLabel(const TextSpanCursor& cursor, const TextSpan& span, uint32_t textColour);
  Rectf placeOf(const TextSpanCursor& cursor, const TextSpan& span) const;
  float animationRowHeight() const { return defaultRowHeight > 0 ? float(defaultRowHeight) : 1; }

  std::vector<GUIControl*> animationControls;  // children of the content, which holds their references
  GUICallbackRef finishedCallback;
};
