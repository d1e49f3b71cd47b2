// desktop/gui/controls/gui_status_bar_job_display.h - GUIStatusBarJobDisplay, a tab at the bottom edge with an hourglass and the oldest running job's description.
//
// The tab slides up from below the edge when the first job starts, changes
// its width with the text while jobs come and go, and slides down when the
// last one ends (it is hidden once that slide has run to its end). With
// L the line height of the text font, a = L / 2 and ib = 2.5 a: the
// hourglass is ib square at (a, a), the text follows after a gap of a, the
// tab is the content plus a on each side, at most half the display's width,
// and reaches a below the bottom edge so its lower corners are not seen.
// The display never takes touches.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_job_display.h"
#include "desktop/gui/controls/gui_keep_aspect.h"
#include "desktop/gui/controls/klepsydra.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_label.h"
#include <vector>

class GUIStatusBarJobDisplay : public GUIControl, public GUIJobDisplay {
 public:
  static constexpr float SLIDE_SECONDS = 0.5f;
  static constexpr float HOURGLASS_ASPECT = 0.5818f;  // width / height

  // font: the small text font (null: the GUI's default).
  explicit GUIStatusBarJobDisplay(SGFont* font = nullptr);
  ~GUIStatusBarJobDisplay() override;

  bool hitTest(const Vec2f&, Vec2f* = nullptr) override { return false; }
  void layoutChildren() override;
  void jobStarted(const GUIJob* job) override;
  void jobFinished(const GUIJob* job) override;

  // The label shows the current job's description; asks for layout.
  void updateText();

  std::vector<const GUIJob*> jobs;  // running, oldest first
  GUIImage tab;
  GUILabel text;
  GUIKeepAspect hourglassBox{HOURGLASS_ASPECT};
  Klepsydra hourglass;
  const GUIJob* currentJob = nullptr;  // the oldest running job

 private:
  // The slide-out's completion: the tab goes when it ran to its end.
  void slideOutDone(const GUICallbackArg& arg, intptr_t);
  void animateTab() { tab.animStart(guiEaseSmooth, SLIDE_SECONDS); }
  void animateText() { text.animStart(guiEaseSmooth, SLIDE_SECONDS); }
};
