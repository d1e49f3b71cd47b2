// desktop/scriptgui/script_gui_element.h - ScriptGUIElement, one named control a show script made, and the script class GUIElement.
//
// The element is owned by the names table of its context and lives until it
// is removed. Script values that name it are counted handles (ScriptAnchor):
// when the element goes they expire, so a stale value reads as invalid and
// every member used through it logs an error instead of reaching freed memory.
// The element holds one counted reference on its control.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/script_handle.h"
#include <cstdint>

class GUIControl;
class Param;
class ScriptGUIContext;

class ScriptGUIElement {
 public:
  // What made the element; the kind decides what most members do.
  enum Kind : int32_t {
    LABEL = 0,
    BUTTON = 1,
    IMAGE = 2,
    MODEL = 3,
    TEXTVIEW = 4,
    LIST = 5,
    DRAWING = 6,
    BUBBLE = 7,
    SLIDER = 8,
    GROUP = 9,
    TEXTFIELD = 10,
    SCROLL = 11,
    SPINNER = 12,
    BLOCKER = 13,
    MENU = 14,
    ANCHOR_GROUP = 15,  // the fixed groups of the screen edges, in no names table
  };

  // Takes one reference on control.
  ScriptGUIElement(ScriptGUIContext* context, const SString& name, int32_t kind, GUIControl* control);
  // Expires the script values, cancels the queued calls into this element,
  // detaches the control's callbacks, takes the control out of its parent
  // (not an anchor group's: the edge layouts keep those) and releases it.
  ~ScriptGUIElement();
  ScriptGUIElement(const ScriptGUIElement&) = delete;
  ScriptGUIElement& operator=(const ScriptGUIElement&) = delete;

  // A script value of class GUIElement naming this element.
  ExtObject makeValue();
  // The element a script value names, or null (a stale value logs an error).
  static ScriptGUIElement* fromValue(const ExtValue& value);
  static Param& getStaticParam();

  // Control callbacks: onGUIEvent(element, null).
  void reportNull(const GUICallbackArg& arg, intptr_t data);
  // A document button: onGUIEvent(element, its identifier), but the share
  // page's identifiers go to the share page.
  void reportDocButton(const GUICallbackArg& arg, intptr_t data);
  static constexpr int32_t FIRST_SHARE_ID = 99900, LAST_SHARE_ID = 99908;
  // Focus changes of a text field: onGUIEvent(element, 1 gained / 0 lost).
  void reportFocus(const GUICallbackArg& arg, intptr_t data);

  // A button's look from its style, colours and selection; relays it out and refreshes it.
  void rebuildButtonLook();
  // Text views: the rows of the plain view or the editor follow the font's height.
  void refreshTextView();
  // The control the geometry animations move: a blocker's catcher, else the control.
  GUIControl* animatedControl();
  // The own name changes nothing; a taken one gets the next free number.
  // Anchor groups are in no names table and keep their name.
  void rename(const SString& newName);
  // Makes the control the last child of parent's (of a scroll area's
  // content) and the element one of parent's context. Refuses, with an
  // error, a parent that is this element or lies inside its control, and an
  // anchor group to move. An element of the same name in parent's context
  // is destroyed, unless it is parent or holds it: then this element takes
  // the next free name.
  bool addTo(ScriptGUIElement* parent);
  // The control's rectangle becomes offsets + factors x its parent's size
  // (x, y, width, height each) whenever the parent lays out, starting now.
  void setAutolayout(const float offsets[4], const float factors[4]);
  // Offsets 0, factors (0, 0, 1, 1).
  void fillParent();
  // Before control leaves a button that shows it as its picture: the button shows its own icon again.
  static void leaveButton(GUIControl* control);

  SString name;
  GUIControl* control;
  int32_t kind;
  int32_t style = 0;
  ExtValue userdata;
  ScriptGUIContext* context;
  uint32_t bgcolor = 0, fgcolor = 0;  // ARGB
  int32_t buttonSelected = 0;
  // Buttons: the element whose control the button shows as its picture; a
  // handle, so a picture element that went reads as none.
  ExtObject imageElement;

 private:
  ScriptAnchor anchor;
};
