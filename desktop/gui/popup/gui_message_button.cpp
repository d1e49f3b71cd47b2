// desktop/gui/popup/gui_message_button.cpp - the default look of message-window buttons.
#include "desktop/gui/popup/gui_message_button.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include <cmath>

namespace {
// Builds the standard button for message windows and installs its builder as the initial
// messageButtonFactory.
constexpr float kSliceFraction = 0.3125f;
constexpr float kSliceInLines = 0.7f;
constexpr float kLabelMargin = 8;
}  // namespace

// Initialised with a function's address, a constant, so the factory is already set before dynamic
// initialisers run.
GUIMessageButtonFactory messageButtonFactory = defaultMessageButton;

GUIButton* defaultMessageButton() {
  auto* button = new GUIButton;
  button->states[GUIButton::NORMAL].texture.load("cokropelka-sz-bright");
  button->states[GUIButton::PRESSED].texture.load("cokropelka-sz-bright-press");
  // Covers all states, including those that get no texture here, so the colours stay the same
  // whichever state the button is in.
  for (GUIButtonState& s : button->states) {
    s.labelColour = 0xff000000;
    s.backgroundColour = 0xffff0000;
  }
  button->background.mode = GUIImage::NINE_PART;
  button->background.sliceFraction = kSliceFraction;
  // The slice follows the default line height: a line of 20 gives 14 pixels.
  button->background.sliceSize = std::trunc(kSliceInLines * guiLineHeight(nullptr));
  button->label.font = defaultGuiFont;
  button->label.marginLeft = button->label.marginTop = button->label.marginRight = button->label.marginBottom =
      kLabelMargin;
  button->updateAppearance();
  return button;
}
