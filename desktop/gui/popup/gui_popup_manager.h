// desktop/gui/popup/gui_popup_manager.h - GUIPopupManager, modal popups one at a time over a dimmed screen, with zoom and cross-fade transitions and a queue.
//
// The manager is a full-screen control that joins its root while anything
// is shown. Behind the popup lies `dim`, a blocker whose tap closes the top
// popup; the popup's control sits inside `border` (a nine-part picture)
// below the close button. The first popup zooms out of its anchor point;
// one shown over it replaces it inside the same border behind `cover`,
// which fades in, lets the controls swap and fades out; closing reverses
// either. Popups form a stack whose top is `current`.
//
// Every transition sets `busy` and ends in one of showFinished,
// coverFinished or closeFinished, run from an animation completion at the
// next redraw; those clear `busy` and show the next queued request. close
// is refused while busy, show never (it queues). A layout that comes
// during a transition is redone at its end.
//
// Ownership: the stack and the queue hold one reference on each control;
// the border holds the one in view as a child. GUI thread only.
#pragma once

#include "desktop/gui/controls/gui_blocker.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/popup/gui_popup_mgr_interface.h"
#include <cstdint>
#include <vector>

class GUIPopupManager : public GUIControl, public GUIPopupMgrInterface {
 public:
  static constexpr uint32_t DIM_COLOUR = 0x88000000;
  static constexpr uint32_t COVER_COLOUR = 0xffeeeeee;
  static constexpr int32_t CLOSE_SOUND = 9;
  static constexpr float TAP_CLOSE_DURATION = 0.5f;  // seconds, the dim's tap and the close button

  // The picture around the popup; it ignores touches while its manager is busy.
  class TouchBlockingBorder : public GUIImage {
   public:
    void touchBegan(GUITouch* touch) override;
    GUIPopupManager* manager = nullptr;
  };

  GUIPopupManager();
  // Leaves its parent; every stacked control leaves its parent and the stack's reference.
  ~GUIPopupManager() override;

  void layoutChildren() override;
  // Modal: a touch inside the border reaches the popup only while no transition runs; the manager takes it otherwise.
  void touchBegan(GUITouch* touch) override;

  bool show(GUIControl* control, GUIControl* anchor, Vec2f point, float baseDuration) override;
  bool close(float duration) override;
  GUIControl* getControl() override { return this; }
  virtual GUIPopupManager* getManager() { return this; }
  // Hooks for subclasses: before a popup comes up, and after every transition.
  virtual void willShowPopup() {}
  virtual void transitionFinished() {}
  // Where popups are centred, in manager coordinates: the root's whole area here.
  virtual Rectf popupArea();

  // Shown popups, bottom first (the top one is current), and waiting requests, oldest first.
  const std::vector<PopupRecord>& getStack() const { return stack; }
  const std::vector<PopupRecord>& getQueue() const { return queue; }
  const PopupRecord& getCurrent() const { return current; }
  Rectf getBorderRect() const { return borderRect; }

  GUIBlocker dim;    // the dimmed screen behind the popup
  GUIBlocker cover;  // hides the swap of two popups inside the border
  TouchBlockingBorder border;
  GUIButton closeButton;  // in the border's top-left corner
  float borderWidth = 10;
  float areaMargin = 20;  // kept free between the border and the popup area's edges

 private:
  void fillRecord(PopupRecord& r, GUIControl* control, GUIControl* anchor, Vec2f point, float baseDuration);
  void showRecord(const PopupRecord& record);
  void computeBorderRect();
  float travel(const Rectf& a, const Rectf& b);
  void showDuration();
  void moveDuration(const Rectf& from);
  Transform2D zoomTransform(Vec2f anchor) const;
  void attachFirstPopup();
  void placeCloseButton();
  void startCoverFade();
  void finishPendingLayout();
  void relayout();
  void dequeue();
  void focusPopup();

  // Callbacks, run at the next redraw.
  void dimTapped(const GUICallbackArg& arg, intptr_t data);
  void closeClicked(const GUICallbackArg& arg, intptr_t data);
  void showFinished(const GUICallbackArg& arg, intptr_t data);
  void swapContents(const GUICallbackArg& arg, intptr_t data);
  void coverFinished(const GUICallbackArg& arg, intptr_t data);
  // data: the closing control.
  void closeFinished(const GUICallbackArg& arg, intptr_t data);

  bool lastWasShow = false;
  PopupRecord current, previous;
  std::vector<PopupRecord> stack, queue;
  Rectf borderRect;
};

// (3t − 1)·t² / 2: dips below 0 before it reaches 1, so a closing popup swells a little first.
float popupEaseClose(float t);
