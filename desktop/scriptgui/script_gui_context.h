// desktop/scriptgui/script_gui_context.h - ScriptGUIContext, one name registry of GUI elements and the control they are added to.
//
// The root context holds the top-level elements of the GUI area; a list item
// gets a context of its own, so each item is a separate name space. The
// context owns its elements. Its script values (class GUIContext) are counted
// handles that expire with it: a list may destroy an item's context while a
// script still holds one.
#pragma once

#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/script_handle.h"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class GUIControl;
class Param;
class ScriptGUI;
class ScriptGUIElement;

class ScriptGUIContext {
 public:
  // root: the control new elements are appended to (not owned).
  ScriptGUIContext(ScriptGUI* gui, GUIControl* root, ScriptGUIElement* owner = nullptr, int32_t ownerItem = -1);
  ~ScriptGUIContext();
  ScriptGUIContext(const ScriptGUIContext&) = delete;
  ScriptGUIContext& operator=(const ScriptGUIContext&) = delete;

  // name when free, else its base (the name without its trailing digits)
  // + the next free number from max(digits, 2): btn -> btn2 -> btn3,
  // item7 -> item8, x1 -> x2, _ -> _2.
  SString makeUniqueName(const SString& name) const;
  // Makes an element under a unique name, enters it and appends its control
  // to root; takes one reference on control.
  ScriptGUIElement* addElement(const SString& name, int32_t kind, GUIControl* control);
  // Null when there is none.
  ScriptGUIElement* find(const SString& name) const;
  // The named element as a script value; null when there is none.
  ExtValue elementValue(const SString& name) const;
  // Destroys the element of that name; nothing when there is none.
  void remove(const SString& name);
  // Takes the element out of the table and hands it over; null when it is not in it.
  std::unique_ptr<ScriptGUIElement> take(ScriptGUIElement* element);
  // Enters the element under its name (which the caller made unique here)
  // and makes this its context; its control stays where it is.
  void put(std::unique_ptr<ScriptGUIElement> element);
  // x: an element (its name is the key) or a name.
  void removeElement(const ExtValue& x);
  // Destroys every element and removes all children of root.
  void removeAll();
  int size() const { return static_cast<int>(names.size()); }
  // call(element) for every element, in table order; call must not add or remove any.
  template <class Call>
  void forEachElement(Call&& call) const {
    for (const auto& entry : names) call(*entry.second);
  }

  // A script value of class GUIContext naming this context.
  ExtObject makeValue();
  // The context a script value names, or null (a stale value logs an error).
  static ScriptGUIContext* fromValue(const ExtValue& value);
  static Param& getStaticParam();

  ScriptGUI* const gui;
  GUIControl* const root;
  ScriptGUIElement* const owner;  // the list element whose item made this context; null for the root
  int32_t ownerItem;  // a list cell's row; it changes as the cell is reused

 private:
  std::unordered_map<std::string, std::unique_ptr<ScriptGUIElement>> names;
  ScriptAnchor anchor;
};

// Makes context the GUI's current one for its lifetime and then restores the
// previous one, however the scope is left.
class CurrentContextScope {
 public:
  explicit CurrentContextScope(ScriptGUIContext& context);
  ~CurrentContextScope();
  CurrentContextScope(const CurrentContextScope&) = delete;
  CurrentContextScope& operator=(const CurrentContextScope&) = delete;

 private:
  ScriptGUI& gui;
  ScriptGUIContext& previous;
};
