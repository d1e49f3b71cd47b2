// desktop/windows/vr/vr_welcome.h - VRWelcome, the screen shown when VR mode is asked for: what is needed and whether the controller will do.
//
// Its buttons report to the owner's callback with id CONTINUE or CANCEL;
// Escape counts as CANCEL. The message follows the controller: a new
// source in the chain rebuilds it.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/windows/vr/game_input_client_in_chain.h"
#include <string>

class VRGameInput;

class VRWelcome : public GUIControl, public GameInputClientInChain, public GUIMarginHandling {
 public:
  class Background;
  static constexpr int LIST_STYLE = 1;  // option: one list item per requirement, with the controller's
  static constexpr int CONTINUE = 1, CANCEL = 2;

  // gameInput must outlive the welcome.
  VRWelcome(int options, bool cancellable, const GUICallbackRef& owner, VRGameInput& gameInput);
  ~VRWelcome() override;

  // Builds the message for the screen's navigation mode and the controller, and shows it.
  void updateMessage();

  void setInput(GameInput* state) override;
  bool key(int key, int modifiers) override;
  void setMargins(const GUIMargins& margins) override;
  void layoutChildren() override;

  const std::string& message() const { return text; }
  GUIButton* continueButton() const { return proceed; }
  GUIButton* cancelButton() const { return cancel; }  // null when not cancellable
  GUIDocView* document() const { return doc; }
  Background* background() const { return backdrop; }

 private:
  void buttonClicked(const GUICallbackArg& arg, intptr_t);
  void report(int id);
  GUIButton* addButton(const char* label, int id);

  int options;
  GUICallbackRef owner;
  VRGameInput& vr;
  Background* backdrop;  // the tree holds it and the controls below
  GUIDocView* doc;
  GUIButton* proceed;
  GUIButton* cancel = nullptr;
  GUIMargins margins;
  std::string text;
};
