// desktop/gui/controls/gui_button.h - GUIButton, the push button: a background image, a content control (an icon by default) and a text.
//
// The background, the icon and the label are embedded children, in that
// order; the content is the icon or a control the owner gives, placed left
// of the text or above it. The normal and pressed looks are two state
// records applied whenever the pressed state changes.
#pragma once

#include "desktop/gui/controls/gui_button_base.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_texture_ref.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/gui/text/gui_label.h"
#include <cstdint>
#include <string>

struct GUIButtonState {
  GUITextureRef texture;  // the background's texture and flags
  uint32_t labelColour = 0xFF000000;
  uint32_t backgroundColour = 0;  // 0: no background drawn
};

class GUIButton : public GUIButtonBase {
 public:
  static constexpr int NORMAL = 0, PRESSED = 1;
  static constexpr int32_t CLICK_SOUND = 3;

  GUIButton();
  ~GUIButton() override;

  bool setPressed(bool pressed) override;
  // Nothing when the text is the label's already; the label shows only a non-empty text.
  void setText(const std::string& text, bool multiLine = false);
  // The icon shows the image and becomes the content again.
  void setImage(const std::string& name);
  // Replaces the content (null: none); the old content leaves the button.
  void setContent(GUIControl* control);
  // Applies the state record of the pressed state to the background and the label.
  void updateAppearance();

  float getPreferredHeight(float width) override;
  float getPreferredWidth() override;
  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  GUIButtonState states[2];
  GUIImage background;  // first child, the button's size
  GUIImage icon;        // second child, hidden until its image is ready
  GUILabel label;       // third child, hidden while the text is empty
  GUIControl* content = &icon;
  GUIMargins insets;  // around the content
  bool contentAboveText = false;
  bool stretchContent = false;  // content takes the whole free rectangle instead of keeping its aspect

 private:
  float lineHeight() const;
  // Places the content and the label when both show.
  void layOutContentAndText(const Vec2f& contentSize);
};
