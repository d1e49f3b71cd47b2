// desktop/gui/popup/popup_bubble.h - PopupBubble, a rounded panel with a beak pointing at a target, holding a menu or a text.
//
// Children, bottom to top: background, beak, mask, content, close button.
// The bubble colour is the tint of background, mask and beak. A bubble is
// placed by placeBubble; a PopupBubbleTarget owns it and keeps it beside
// itself. The bubble is also the focus coordinator of its content: when the
// focus leaves it, it hides its target (autoDismiss). A touch on a bubble
// never reaches the controls below it.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_button_base.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_focus_coordinator.h"
#include <cstdint>

class PopupBubbleTarget;

class PopupBubble : public GUIButtonBase, public GUIFocusCoordinator {
 public:
  static constexpr uint32_t DEFAULT_COLOUR = 0xff88cc88;
  static constexpr uint32_t MENU_COLOUR = 0xffeeeeee;
  static constexpr float BEAK_WIDTH = 2.5f;   // margins
  static constexpr float BEAK_HEIGHT = 2.0f;  // margins

  // menuTable (null: none) becomes the content; the bubble takes its own reference.
  explicit PopupBubble(GUIControl* menuTable = nullptr);
  ~PopupBubble() override;

  // The margin and what is sized by it: the corners of background and mask, the beak.
  void setMargin(float m);
  // The tint of background, mask and beak.
  void setColor(uint32_t argb);
  // Hides the target unless the focus is inside the bubble (autoDismiss only).
  virtual void dismiss();

  // Watches the target's rectangle and asks the target to place the bubble again when it moved.
  void draw() override;
  void touchBegan(GUITouch* touch) override;
  // The content first.
  bool key(int key, int modifiers) override;
  bool canFocus() override { return false; }
  void focusLeft(GUIControl* control) override;

  float margin = 0;
  float beakOffset = 0;
  GUIImage background;
  GUIImage mask;
  GUIImage beak;
  GUIButton closeButton;
  GUIControl* content = nullptr;       // a child of the bubble
  PopupBubbleTarget* target = nullptr;  // null for a free bubble (a tooltip)
  Rectf watchedTargetRect;              // in the bubble parent's coordinates

 private:
  void onClose(const GUICallbackArg& arg, intptr_t data);
};
