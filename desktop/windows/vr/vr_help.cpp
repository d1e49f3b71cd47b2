// desktop/windows/vr/vr_help.cpp - the help topics from the bindings, tab switching and the help's layout.
#include "desktop/windows/vr/vr_help.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/windows/vr/game_input.h"
#include "desktop/windows/vr/gamepad_image.h"
#include "desktop/windows/vr/gamepad_layout.h"
#include "desktop/windows/vr/vr_game_input.h"
#include <algorithm>
#include <initializer_list>

namespace {

// Input 0 is a valid binding; only negative numbers count as unbound.
bool allBound(std::initializer_list<int> inputs) {
  for (int i : inputs)
    if (i < 0) return false;
  return true;
}

std::string bold(const std::string& s) { return "<b>" + s + "</b>"; }

}  // namespace

VRHelp::VRHelp(VRGameInput& gameInput) : vr(gameInput) {
  doc = new GUIDocView;
  addChild(doc);
  // Gives up the creation reference, which leaves the tree holding the control; the pointer is
  // good only while it stays a child.
  doc->decref();
  close = new GUIButton;
  close->setImage("close-icon");
  close->callback = GUIMethodCallback<VRHelp>::make(this, &VRHelp::closeClicked);
  addChild(close);
  close->decref();
  laysOutChildren = true;
  buildTopics();
  showTopic(-1);
}

// The callbacks point at this object and draw can leave one queued, so pending calls are cancelled
// before it goes.
VRHelp::~VRHelp() { guiCancelCalls(this); }

// The argument is ignored: topics come from the bindings in vr, which must have taken the new
// input before this runs.
void VRHelp::setInput(GameInput*) {
  buildTopics();
  showTopic(-1);
}

void VRHelp::buildTopics() {
  for (GUIButton* b : tabs) removeChild(b);
  tabs.clear();
  topicList.clear();
  if (pad) removeChild(pad);
  pad = nullptr;
  // Forgets the old topic. If 0 were left here, showTopic(-1) would take the first topic as
  // already shown and return without a picture or text.
  shown = NO_TOPIC;

  GameInput* state = vr.state();
  auto name = [state](int i) { return state ? state->inputName(i) : std::string(); };
  // A topic appears only when its whole set of inputs is bound. Bound directions are 15 to 18, as
  // VRGameInput::setInput assigns them, so the entries can use those numbers directly.
  if (allBound({vr.activate, vr.back, vr.left, vr.right, vr.up, vr.down}))
    topicList.push_back({"Cursor keys",
                         "The directional pad moves the focus. " + bold(name(vr.activate)) +
                             " activates the focused element. " + bold(name(vr.back)) +
                             " cancels the action or goes back.",
                         {{vr.activate, VRHelpEntry::Button, "Activate"},
                          {15, VRHelpEntry::Button, "Left"},
                          {16, VRHelpEntry::Button, "Right"},
                          {17, VRHelpEntry::Button, "Up"},
                          {18, VRHelpEntry::Button, "Down"},
                          {vr.back, VRHelpEntry::Button, "Back"}}});
  if (allBound({vr.laserStick, vr.laserPrimary, vr.laserSecondary}))
    topicList.push_back({"Laser pointer",
                         "Use the left thumbpad to move the laser. Left and right shoulder buttons work as left and "
                         "right mouse buttons.",
                         {{vr.laserStick, VRHelpEntry::Stick, "Aim"},
                          {24, VRHelpEntry::Button, "Left click"},
                          {26, VRHelpEntry::Button, "Right click"}}});
  // extraInput[0] stays -1 until an action is set and setInput runs again, so a controller with
  // the stick alone does not get this topic.
  if (allBound({vr.moveStick, vr.extraInput[0]}))
    topicList.push_back({"Move freely",
                         "Use the right thumbpad to move through the VR space. Use the button to move back to "
                         "intitial position.",
                         {{vr.moveStick, VRHelpEntry::Stick, "Fly"}, {vr.extraInput[0], VRHelpEntry::Button, "Move back"}}});

  for (size_t i = 0; i < topicList.size(); i++) {
    auto* b = new GUIButton;
    b->setText(topicList[i].title);
    // The tag is the topic's index, the number showTopic expects.
    b->tag = int64_t(i);
    b->callback = GUIMethodCallback<VRHelp>::make(this, &VRHelp::tabClicked);
    addChild(b);
    b->decref();
    tabs.push_back(b);
  }
  setNeedsLayout();
}

void VRHelp::showTopic(int index) {
  // A negative index means the first topic. With no topics it stays negative and goes on to the
  // message below.
  if (index < 0 && !topicList.empty()) index = 0;
  if (index == shown) return;
  // The cast keeps the comparison signed: against an unsigned size of 0, an index of -1 would
  // count as too large and the message would never be set.
  if (index >= int(topicList.size())) return;
  if (pad) removeChild(pad);
  pad = nullptr;
  shown = index;
  if (topicList.empty()) {
    docText = "<center>No controller found :-(</center>";
    doc->setText(docText);
    return;
  }
  GameInput* state = vr.state();
  // The picture is built for one topic and one kind of controller, so each switch replaces it
  // instead of updating it.
  pad = new GamePadImage(gamePadLayout(state ? state->kind : GameInput::NoDevice), topicList[index]);
  insertChildBefore(pad, doc);
  pad->decref();
  docText = topicList[index].body;
  doc->setText(docText);
  // Focus must follow the shown topic: draw treats a focused tab other than the shown one as a
  // request to switch, and would go back to the old topic.
  tabs[index]->takeFocus();
  setNeedsLayout();
}

void VRHelp::tabClicked(const GUICallbackArg& arg, intptr_t) { showTopic(int(arg.value1)); }

void VRHelp::closeClicked(const GUICallbackArg&, intptr_t) {
  // With a callback set, the owner decides what closing means and the help does not hide itself.
  if (closeCallback) guiCallNow(closeCallback, GUICallbackArg(static_cast<GUIControl*>(this), 0));
  else setVisible(false);
}

void VRHelp::draw() {
  GUIControl* focus = focusedControl();
  // Moving the focus onto a tab selects it without a click. The switch is queued because showTopic
  // removes and inserts children, which would otherwise change in the middle of this draw.
  for (size_t i = 0; i < tabs.size(); i++)
    if (tabs[i] == focus && int(i) != shown) guiCallLater(tabs[i]->callback, GUICallbackArg(tabs[i], int64_t(i)), 0);
  GUIControl::draw();
}

void VRHelp::layoutChildren() {
  const float w = getWidth(), h = getHeight();
  const float line = guiLineHeight(nullptr);
  const float pictureHeight = std::max(0.f, (h - line) / 2);
  if (pad) pad->setRect(0, 0, w, pictureHeight);
  const int n = int(tabs.size());
  float y = pictureHeight;
  if (n > 0) {
    const float cell = w / float(n);
    // Each tab fills the middle 80% of its cell: three tabs in a width of 900 are 240 wide and
    // start at 30, 330 and 630.
    for (int i = 0; i < n; i++) tabs[i]->setRect(cell * float(i) + cell * 0.1f, y, cell * 0.8f, 2 * line);
    y += 2 * line;
  }
  const float margin = line / 2;
  // Without tabs y is still the picture's lower edge, so the text moves up into their row.
  doc->setRect(margin, y + margin, w - 2 * margin, std::max(0.f, h - y - 2 * margin));
  close->setRect(w - 2 * line, 0, 2 * line, 2 * line);
  needsLayout = false;
}
