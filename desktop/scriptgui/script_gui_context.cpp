// desktop/scriptgui/script_gui_context.cpp - ScriptGUIContext: unique names, adding, finding and removing elements.
#include "desktop/scriptgui/script_gui_context.h"

#include "desktop/gui/core/gui_control.h"
#include "desktop/scriptgui/script_gui_element.h"
#include <string>

ScriptGUIContext::ScriptGUIContext(ScriptGUI* gui, GUIControl* root, ScriptGUIElement* owner, int32_t ownerItem)
    : gui(gui), root(root), owner(owner), ownerItem(ownerItem) {}

ScriptGUIContext::~ScriptGUIContext() = default;

SString ScriptGUIContext::makeUniqueName(const SString& name) const {
  const std::string text(name.c_str(), name.len());
  if (!names.contains(text)) return name;
  size_t digits = text.size();
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') digits--;
  const std::string base = text.substr(0, digits);
  // A long run of digits is no count to go on from: it starts over at 2.
  uint64_t n = 0;
  const std::string run = text.substr(digits);
  if (run.size() <= 9) n = run.empty() ? 0 : std::stoull(run);
  if (n < 2) n = 2;
  std::string candidate = base + std::to_string(n);
  while (names.contains(candidate)) candidate = base + std::to_string(++n);
  return SString(candidate.c_str(), static_cast<int>(candidate.size()));
}

ScriptGUIElement* ScriptGUIContext::addElement(const SString& name, int32_t kind, GUIControl* control) {
  SString unique = makeUniqueName(name);
  auto element = std::make_unique<ScriptGUIElement>(this, unique, kind, control);
  ScriptGUIElement* added = element.get();
  names[std::string(unique.c_str(), unique.len())] = std::move(element);
  if (root && control) root->addChild(control);
  return added;
}

ScriptGUIElement* ScriptGUIContext::find(const SString& name) const {
  auto found = names.find(std::string(name.c_str(), name.len()));
  return found == names.end() ? nullptr : found->second.get();
}

void ScriptGUIContext::remove(const SString& name) {
  auto found = names.find(std::string(name.c_str(), name.len()));
  if (found == names.end()) return;
  // Out of the table first: the control leaving its parent may run code that looks names up.
  std::unique_ptr<ScriptGUIElement> element = std::move(found->second);
  names.erase(found);
}

void ScriptGUIContext::removeAll() {
  auto taken = std::move(names);
  names.clear();
  taken.clear();
  if (root) root->removeAllChildren();
}
