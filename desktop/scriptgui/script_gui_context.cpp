// desktop/scriptgui/script_gui_context.cpp - ScriptGUIContext: unique names, adding, finding and removing elements.
#include "desktop/scriptgui/script_gui_context.h"

#include "desktop/gui/core/gui_control.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include <string>

namespace {

ScriptGUIContext* self(void* object) { return static_cast<ScriptGUIContext*>(object); }

// A name with no element gives the script null, because elementValue returns an empty value then.
void p_get(void* o, ExtValue* a, ExtValue* r) { *r = self(o)->elementValue(a[0].getString()); }
void p_removeElement(void* o, ExtValue* a, ExtValue* r) {
  self(o)->removeElement(a[0]);
  r->setNull();
}

constexpr ParamEntry contextTable[] = {
    {"GUIContext", 1, 2, "GUIContext", "GUI Context", 0, nullptr, nullptr, nullptr},
    {"get", 0, PARAM_INSTANCEMEMBER, "get", "p oGUIElement(s name)", 0, p_get, nullptr, nullptr},
    {"removeElement", 0, 0, "Remove gui element", "p(x object or name)", 0, p_removeElement, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(contextTable));

}  // namespace

ScriptGUIContext::ScriptGUIContext(ScriptGUI* gui, GUIControl* root, ScriptGUIElement* owner, int32_t ownerItem)
    : gui(gui), root(root), owner(owner), ownerItem(ownerItem) {}

// The handles expire before the elements go.
ScriptGUIContext::~ScriptGUIContext() { anchor.expire(); }

// The Param is built on the first call, so it needs no order among static objects, and every
// context shares it.
Param& ScriptGUIContext::getStaticParam() {
  static Param param(contextTable);
  return param;
}

ExtObject ScriptGUIContext::makeValue() { return anchor.get(this, getStaticParam()); }

ScriptGUIContext* ScriptGUIContext::fromValue(const ExtValue& value) {
  return static_cast<ScriptGUIContext*>(ScriptHandle::targetOf(value, "GUIContext", false));
}

// Splits a taken name into base and trailing digits, then counts up until a name is free. Leading
// zeros are lost: with a07 taken, the base is "a" and n is 7, so the first name tried is a7.
SString ScriptGUIContext::makeUniqueName(const SString& name) const {
  const std::string text(name.c_str(), name.len());
  if (!names.contains(text)) return name;
  size_t digits = text.size();
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') digits--;
  const std::string base = text.substr(0, digits);
  // A long run of digits is no count to go on from: it starts over at 2.
  uint64_t n = 0;
  const std::string run = text.substr(digits);
  // Nine digits always fit, whereas std::stoull throws when a run is too long for its type.
  if (run.size() <= 9) n = run.empty() ? 0 : std::stoull(run);
  if (n < 2) n = 2;
  // This first candidate can be the taken name itself, as with item7; the loop below then moves on
  // to item8.
  std::string candidate = base + std::to_string(n);
  while (names.contains(candidate)) candidate = base + std::to_string(++n);
  return SString(candidate.c_str(), static_cast<int>(candidate.size()));
}

ScriptGUIElement* ScriptGUIContext::addElement(const SString& name, int32_t kind, GUIControl* control) {
  SString unique = makeUniqueName(name);
  auto element = std::make_unique<ScriptGUIElement>(this, unique, kind, control);
  ScriptGUIElement* added = element.get();
  // The name is unique here, so the assignment never replaces, and so destroys, another element.
  // The element can already be found by name when addChild runs.
  names[std::string(unique.c_str(), unique.len())] = std::move(element);
  if (root && control) root->addChild(control);
  return added;
}

ScriptGUIElement* ScriptGUIContext::find(const SString& name) const {
  auto found = names.find(std::string(name.c_str(), name.len()));
  return found == names.end() ? nullptr : found->second.get();
}

ExtValue ScriptGUIContext::elementValue(const SString& name) const {
  ScriptGUIElement* e = find(name);
  return e ? ExtValue(e->makeValue()) : ExtValue();
}

void ScriptGUIContext::remove(const SString& name) {
  auto found = names.find(std::string(name.c_str(), name.len()));
  if (found == names.end()) return;
  // Out of the table first: the control leaving its parent may run code that looks names up.
  std::unique_ptr<ScriptGUIElement> element = std::move(found->second);
  names.erase(found);
}

std::unique_ptr<ScriptGUIElement> ScriptGUIContext::take(ScriptGUIElement* element) {
  auto found = names.find(std::string(element->name.c_str(), element->name.len()));
  // The pointer is compared too, since an element of another context may have the same name as one
  // held here.
  if (found == names.end() || found->second.get() != element) return nullptr;
  std::unique_ptr<ScriptGUIElement> taken = std::move(found->second);
  names.erase(found);
  return taken;
}

// An element already under this name would be destroyed by the assignment, hence the need for a
// name that is unique here.
void ScriptGUIContext::put(std::unique_ptr<ScriptGUIElement> element) {
  element->context = this;
  const std::string key(element->name.c_str(), element->name.len());
  names[key] = std::move(element);
}

void ScriptGUIContext::removeElement(const ExtValue& x) {
  ScriptGUIElement* element = ScriptGUIElement::fromValue(x);
  remove(element ? element->name : x.getString());
}

void ScriptGUIContext::removeAll() {
  // The table is emptied before any element is destroyed, so code run by their destruction finds
  // no names here. The clear is needed because a moved-from map has no guaranteed content.
  auto taken = std::move(names);
  names.clear();
  taken.clear();
  // This also takes out children of root that belong to no element.
  if (root) root->removeAllChildren();
}

// Keeps a reference to the previous context, which must therefore outlive the scope. Nested scopes
// restore correctly because they end in reverse order.
CurrentContextScope::CurrentContextScope(ScriptGUIContext& context)
    : gui(*context.gui), previous(context.gui->getCurrentContext()) {
  gui.setCurrentContext(&context);
}

CurrentContextScope::~CurrentContextScope() { gui.setCurrentContext(&previous); }
