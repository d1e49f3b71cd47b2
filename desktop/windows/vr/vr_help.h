// desktop/windows/vr/vr_help.h - VRHelp, the controller help: one tab per topic, the controller's picture and the topic's text.
//
// Topics come from the bindings of the VRGameInput it describes; a topic
// appears only when every input it names is bound. Moving the focus onto a
// tab (the directional pad) switches to its topic.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/windows/vr/game_input_client_in_chain.h"
#include "desktop/windows/vr/vr_help_topic.h"
#include <string>
#include <vector>

class GamePadImage;
class VRGameInput;

class VRHelp : public GUIControl, public GameInputClientInChain {
 public:
  static constexpr int NO_TOPIC = -999;

  // gameInput must outlive the help.
  explicit VRHelp(VRGameInput& gameInput);
  ~VRHelp() override;

  // Rebuilds the topics for the controller now bound.
  void setInput(GameInput* state) override;
  // Negative: the first topic. Nothing for the topic shown or one that does not exist.
  void showTopic(int index);

  void draw() override;
  void layoutChildren() override;

  const std::vector<VRHelpTopic>& topics() const { return topicList; }
  int shownTopic() const { return shown; }
  const std::string& shownText() const { return docText; }
  GamePadImage* picture() const { return pad; }
  GUIButton* tab(int index) const { return index >= 0 && index < int(tabs.size()) ? tabs[index] : nullptr; }
  GUIButton* closeButton() const { return close; }

  // Called when the close button is clicked; without one the help hides itself.
  GUICallbackRef closeCallback;

 private:
  void buildTopics();
  void tabClicked(const GUICallbackArg& arg, intptr_t);
  void closeClicked(const GUICallbackArg& arg, intptr_t);

  VRGameInput& vr;
  std::vector<VRHelpTopic> topicList;
  std::vector<GUIButton*> tabs;  // the tree holds them
  GUIDocView* doc = nullptr;
  GUIButton* close = nullptr;
  GamePadImage* pad = nullptr;
  std::string docText;
  int shown = NO_TOPIC;
};
