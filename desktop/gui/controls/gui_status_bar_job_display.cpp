// desktop/gui/controls/gui_status_bar_job_display.cpp - the job tab's layout and its slide and width animations.
#include "desktop/gui/controls/gui_status_bar_job_display.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/render/font/sg_font.h"
#include <algorithm>

// Keeps a list of running jobs and shows the front one in a tab that slides in and out at the
// bottom. jobStarted() and jobFinished() change the list, set the new text or position between a
// pair of save calls and start the animation; layoutChildren() sizes the tab from the text. The
// job pointers are not owned, and layout reads the description again, so a job must stay alive
// until jobFinished() has been called for it.
GUIStatusBarJobDisplay::GUIStatusBarJobDisplay(SGFont* font) {
  tab.setImage("roundwithoutline");
  tab.mode = GUIImage::NINE_PART;
  tab.sliceFraction = 0.4375f;
  tab.sliceSize = 10;
  tab.color2 = 0xffbbbbbb;
  tab.setVisible(false);
  text.color2 = 0xff000000;
  text.font = font;
  text.shrinkToFit = true;
  addChild(&tab);
  tab.addChild(&text);
  tab.addChild(&hourglassBox);
  hourglassBox.addChild(&hourglass);
}

// The queued slide-out completion calls into this control; the embedded controls leave the tree before they go.
GUIStatusBarJobDisplay::~GUIStatusBarJobDisplay() {
  guiCancelCalls(this);
  hourglassBox.removeAllChildren();
  tab.removeAllChildren();
  removeAllChildren();
}

// A job without a description shows an empty text. With no current job the label keeps its last
// text.
void GUIStatusBarJobDisplay::updateText() {
  if (currentJob) text.setText(currentJob->description ? currentJob->description : "", false);
  setNeedsLayout();
}

void GUIStatusBarJobDisplay::layoutChildren() {
  GUIControl::layoutChildren();
  tab.setVisible(currentJob != nullptr);
  SGFont* font = text.currentFont();
  const int L = font ? font->cellHeight : 0;
  const int a = L / 2, ib = int(2.5f * float(a));
  int c = ib, d = 0;
  if (currentJob) {
    const int tw = font && currentJob->description ? font->textWidth(currentJob->description) : 0;
    d = tw >= 1 ? a : 0;
    c = tw + ib + d;
  }
  const float W = getWidth(), H = getHeight();
  // With L = 16 and a text 100 wide, a is 8, ib 20 and c 128, so the tab is 144 wide if that is at
  // most half the display. The label then gets 144 - 16 - 20 - 8 = 100, just its text. In a
  // narrower tab it gets less, but at least 1, and shrinks to fit.
  const int w = std::min(int(0.5f * W), c + 2 * a);
  text.setRect(float(a + ib + d), float(a), float(std::max(1, w - 2 * a - ib - d)), float(ib));
  hourglassBox.setRect(float(a), float(a), float(ib), float(ib));
  tab.sliceSize = float(a);
  const int x = int((W - float(w)) / 2), y = int(H - float(ib) - float(2 * a));
  const int right = int((W - float(w)) / 2 + float(w)), below = int(H - float(ib) - float(2 * a) + float(ib + 3 * a));
  tab.setRect(float(x), float(y), float(right - x), float(below - y));
}

void GUIStatusBarJobDisplay::jobStarted(const GUIJob* job) {
  tab.stopAnimation(false);
  text.stopAnimation(false);
  jobs.push_back(job);
  if (jobs.size() > 1) {  // the oldest job's text stays
    tab.animSaveStart();
    text.animSaveStart();
    updateText();
    tab.animSaveEnd();
    text.animSaveEnd();
    animateText();
    animateTab();
    return;
  }
  currentJob = job;
  if (tab.visible) {  // still sliding away: grow back from where it is
    tab.animSaveStart();
    updateText();
    // The layout has to run before the end state is saved, because it is what gives the tab its
    // new rectangle.
    layoutIfNeeded();
    tab.animSaveEnd();
  } else {
    updateText();
    layoutIfNeeded();
    // The two states are saved in reverse: first the laid-out place as the end, then the place
    // just below the bottom edge as the start.
    tab.animSaveEnd();
    tab.setPosition(tab.getPosition().x, getHeight());
    tab.animSaveStart();
  }
  animateTab();
}

void GUIStatusBarJobDisplay::jobFinished(const GUIJob* job) {
  auto found = std::find(jobs.begin(), jobs.end(), job);
  // Jobs that are not in the list are ignored. A job started twice needs two finishes, since one
  // entry is erased per call.
  if (found == jobs.end()) return;
  jobs.erase(found);
  if (!jobs.empty()) {
    currentJob = jobs.front();
    tab.animSaveStart();
    text.animSaveStart();
    updateText();
    tab.animSaveEnd();
    animateTab();
    text.animSaveEnd();
    animateText();
    return;
  }
  // updateText() is not called here: the layout it asks for would hide the tab at once, as there
  // is no current job, and the slide would not be seen.
  currentJob = nullptr;
  tab.animSaveStart();
  tab.setPosition(tab.getPosition().x, getHeight());
  tab.animSaveEnd();
  animateTab();
  tab.animCallback() = GUIMethodCallback<GUIStatusBarJobDisplay>::make(this, &GUIStatusBarJobDisplay::slideOutDone);
}

void GUIStatusBarJobDisplay::slideOutDone(const GUICallbackArg& arg, intptr_t) {
  // Any other value leaves the tab visible, for a slide cut short by a new job that needs the tab
  // again.
  if (arg.value1 == 1) tab.setVisible(false);
}
