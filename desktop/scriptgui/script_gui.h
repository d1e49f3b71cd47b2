// desktop/scriptgui/script_gui.h - ScriptGUI, the script object GUI: show scripts build touch screens over the 3D view.
//
// Elements (ScriptGUIElement) wrap toolkit controls under names kept in
// contexts (ScriptGUIContext); the root context holds the top-level ones,
// whose controls are children of `group`, the GUI area. Their events run the
// show's function onGUIEvent(element, arg) with the show manager's
// code-running flag set, so a show change asked for there waits for the frame.
//
// Timers: named, each due at a time of the application clock (appTime); one
// deferred call of the toolkit is kept scheduled for the earliest. Message
// boxes and URL results are stamped with a generation: a show change makes
// the boxes of the earlier show call nothing, clearTimers drops pending URL
// results.
//
// The application makes one ScriptGUI after the show manager, the tooltip
// and the popup manager, and deletes it before them. GUI thread only.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/doc/gui_doc_image_provider.h"
#include "desktop/scene/visual_style.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_timer.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "script/vm_launch_code.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CallbackNode;
class GUIEdgeLayout;
class GUIPopMessageWindow;
class GUIPopupMgrInterface;
class ScriptGUIElement;
class SGFont;
class ShowManager;
class Simulator;
class TooltipManager;
class VMachine;

class ScriptGUI : public GUIDocImageProvider {
 public:
  // Key codes of the toolkit handed to scripts.
  static constexpr int32_t KEY_BACK_CODE = 27;  // Escape
  static constexpr int32_t KEY_MENU_CODE = 4097;
  static constexpr int32_t KEY_SEARCH_CODE = 4098;
  static constexpr int32_t KEY_LEFT_CODE = 4196;
  static constexpr int32_t KEY_RIGHT_CODE = 4198;
  // Timers due within this of now fire in the same call.
  static constexpr double DUE_TOLERANCE = 0.0001;

  // The anchor groups stand over the three chains of topBar and bottomBar
  // (null: those groups read as null). Nothing given is owned; all must
  // outlive this object.
  ScriptGUI(VMachine& vm, ShowManager& showManager, Simulator* simulator, TooltipManager* tooltipManager,
            GUIPopupMgrInterface* popupManager, GUIEdgeLayout* topBar, GUIEdgeLayout* bottomBar);
  // Releases the elements still registered and the held controls, detaches
  // the open message boxes and cancels every queued call into this object.
  ~ScriptGUI() override;
  ScriptGUI(const ScriptGUI&) = delete;
  ScriptGUI& operator=(const ScriptGUI&) = delete;

  // The one ScriptGUI of the process, or null.
  static ScriptGUI* current();

  // The script object GUI.
  Param& getParam() { return param; }
  // The GUI area: the parent of the top-level elements' controls.
  GUIControl& getGroup() { return *group; }
  ScriptGUIContext& getRootContext() { return rootContext; }
  ScriptGUIContext& getCurrentContext() { return *currentContext; }
  // A list item switches to its own context while its functions run; null: the root.
  void setCurrentContext(ScriptGUIContext* context) { currentContext = context ? context : &rootContext; }
  Simulator* getSimulator() const { return simulator; }
  // The style model viewers and list pictures build bodies in; until the
  // program sets its own, one of this object's.
  VisualStyle* getVisualStyle() const { return visualStyle; }
  void setVisualStyle(VisualStyle* style) { visualStyle = style ? style : &ownStyle; }

  // Document images "creature:genotype" and "creatureshadow:genotype" (URL-encoded): a model viewer.
  GUIControl* makeImage(const std::string& prefix, const std::string& name) override;
  static constexpr const char* MODEL_IMAGE_PREFIXES[2] = {"creature", "creatureshadow"};

  // Runs onGUIEvent(element, arg) of the show.
  void callEventHandler(ScriptGUIElement* element, const ExtValue& arg);
  // The factories' common tail: the element as a script value.
  ExtObject addElement(ScriptGUIContext& context, const ExtValue& name, int32_t kind, GUIControl* control);
  // The element named by name in the current context, or null.
  ScriptGUIElement* find(const SString& name) { return currentContext->find(name); }
  // Hides the tooltip and destroys the current context's elements and controls.
  void removeAllInCurrentContext();
  // Drops every timer and makes pending URL results be dropped.
  void clearTimers();
  // After the screen's size or scale changed: the top-level buttons rebuild
  // their looks, the text views' rows follow their fonts, the text fields' text size follows the default font.
  void refreshAfterResize();
  // What follows the screen: the elements' normal and small sizes (pixels) and the default and outlined fonts.
  struct ScreenSizes {
    float elementSize = 0;
    float smallElementSize = 0;
    SGFont* defaultFont = nullptr;  // null: the toolkit's default font
    SGFont* outlineFont = nullptr;
    bool operator==(const ScreenSizes&) const = default;
  };
  // The application sets them for every screen; a change re-applies them (refreshAfterResize).
  void setScreenSizes(const ScreenSizes& sizes);
  const ScreenSizes& getScreenSizes() const { return screenSizes; }
  // int(0.7 x the default font's line height) pixels; 0 without a default font.
  static int32_t textFieldTextSize();
  // The text fields' font, at textFieldTextSize. One object while this lives:
  // a new size remakes its glyphs in place, so every field keeps pointing at
  // it. Null (the default font) when no font of that size can be made.
  SGFont* textFieldFont();

  // The members of GUI (see the table in script_gui.cpp).
  ExtObject newLabel(const ExtValue& name, const SString& text);
  ExtObject newButton(const ExtValue& name, const SString& text);
  ExtObject newImage(const ExtValue& name, const SString& filename);
  // A viewer of the genotype's body; an invalid genotype shows nothing.
  ExtObject newModel(const ExtValue& name, const SString& genotype);
  // An empty list whose rows are two default font heights high.
  ExtObject newList(const ExtValue& name);
  ExtObject newDrawing(const ExtValue& name);
  ExtObject newSlider(const ExtValue& name, double value, double min, double max);
  ExtObject newGroup(const ExtValue& name);
  ExtObject newTextField(const ExtValue& name, const SString& text);
  ExtObject newScroll(const ExtValue& name);
  // An editor in the default font; its changes and document links reach onGUIEvent.
  ExtObject newTextview(const ExtValue& name, const SString& text);
  // An hourglass kept at its glass's aspect.
  ExtObject newSpinner(const ExtValue& name);
  // Fills its parent and the margins around the GUI area; takes the keyboard focus away.
  ExtObject newBlocker(const ExtValue& name);
  // A help bubble showing text, placed in the popup layer.
  ExtObject newBubble(const ExtValue& name, const SString& text);
  // items: a Vector of entries (anything else: an empty menu).
  ExtObject newMenu(const ExtValue& name, const ExtValue& items);
  // x: an element or a name.
  void removeElement(const ExtValue& x);
  // (0, 0, size of the current context's root): the GUI area, or a list item's area.
  ExtObject rect() const;
  // Pixels; id clamped to 0 (Small) .. 5 (Bold).
  int32_t fontHeight(int32_t id) const;
  // timeout < 0 counts as 0; a function that is no FunctionReference cancels the timer.
  void setTimeout(const SString& identifier, double timeout, const ExtValue& function);
  void messageBox(const SString& title, const SString& message);
  // function(n) after the box closed: n = the pressed button counted from the last one, -1 for none.
  void messageBox4(const SString& title, const SString& message, const ExtValue& buttons, const ExtValue& function);
  void playSound(const SString& name);

  // The deferred call of the earliest timer: fires every timer due as it
  // begins, once each; one armed again meanwhile waits for the next frame.
  void fireTimers(const GUICallbackArg& arg, intptr_t data);
  // The close callback of a message box window.
  void onMessageBoxClosed(const GUICallbackArg& arg, intptr_t data);
  // Keeps control until the next frame's deferred calls, or until this object
  // goes if that comes first: held lists have text fields in this object's font.
  void holdUntilNextFrame(GUIControl* control);

  const ScriptTimerSet& getTimers() const { return timers; }
  double getScheduledDue() const { return scheduledDue; }
  int32_t getDownloadGeneration() const { return downloadGeneration; }
  int32_t getShowGeneration() const { return showGeneration; }

  // left, top, right, bottom extents of the screen outside the GUI area.
  std::array<float, 4> margins{0, 0, 0, 0};

 private:
  static const ParamEntry* getParamTable();
  void rescheduleTimer();
  // addElement's record: null names become "_"; takes over the caller's reference on control.
  ScriptGUIElement* addRecord(ScriptGUIContext& context, const ExtValue& name, int32_t kind, GUIControl* control);
  // Runs code with the show code flag set; the flag is put back afterwards.
  template <class Call>
  void runAsShowCode(Call&& call);
  static void showUnloading(void* self, intptr_t argument);
  void releaseHeld(const GUICallbackArg& arg, intptr_t);

  VMachine& vm;
  Simulator* simulator;
  VisualStyle ownStyle;
  VisualStyle* visualStyle = &ownStyle;
  ShowManager& showManager;
  TooltipManager* tooltipManager;
  GUIPopupMgrInterface* popupManager;
  GUIControl* group;  // one reference
  ScriptGUIContext rootContext;
  ScriptGUIContext* currentContext;
  Param param;
  std::array<std::unique_ptr<ScriptGUIElement>, 6> anchorGroups;
  ExtObject anchorValues[6];  // top_left .. bottom_right; empty without its bar
  ScriptTimerSet timers;
  uint64_t timersCreated = 0;
  double scheduledDue = 0;  // 0: none scheduled
  GUICallbackRef timerCallback;
  int32_t downloadGeneration = 0;
  VMLaunchCode launcher;
  int32_t showGeneration = 0;
  // Open boxes whose close calls back here, each held once: this object
  // may go first, and then detaches their callbacks.
  std::vector<CountedRef<GUIPopMessageWindow>> openBoxes;
  CallbackNode* unloadingNode = nullptr;  // on the show manager's list
  SGFont* fieldFont = nullptr;             // owned; see textFieldFont
  std::vector<CountedRef<GUIControl>> held;  // see holdUntilNextFrame
  GUICallbackRef releaseCallback;
  ScreenSizes screenSizes;
  // Read through the table as plain read-only fields, which clang does not
  // count as a use.
  [[maybe_unused]] int32_t KEY_BACK = KEY_BACK_CODE, KEY_MENU = KEY_MENU_CODE, KEY_SEARCH = KEY_SEARCH_CODE,
                           KEY_LEFT = KEY_LEFT_CODE, KEY_RIGHT = KEY_RIGHT_CODE;
};
