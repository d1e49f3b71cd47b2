// desktop/scriptgui/script_gui_element.cpp - ScriptGUIElement: its script class, its events and its end.
#include "desktop/scriptgui/script_gui_element.h"

#include "desktop/gui/controls/gui_button_base.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_menu.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"

namespace {

ScriptGUIElement* self(void* object) { return static_cast<ScriptGUIElement*>(object); }

PopupBubble* bubbleOf(GUIControl* control) {
  auto* target = dynamic_cast<BubbleTarget2*>(control);
  return target ? target->getBubble() : nullptr;
}

void get_name(void* o, ExtValue* result) { result->setString(self(o)->name); }

constexpr ParamEntry elementTable[] = {
    {"GUIElement", 1, 1, "GUIElement", "GUI element", 0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_READONLY | PARAM_NOTSAVED, "Name", "s", 0, get_name, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(elementTable));

}  // namespace

ScriptGUIElement::ScriptGUIElement(ScriptGUIContext* context, const SString& name, int32_t kind, GUIControl* control)
    : name(name), control(control), kind(kind), context(context) {
  if (control) control->incref();
}

ScriptGUIElement::~ScriptGUIElement() {
  anchor.expire();
  guiCancelCalls(this);
  userdata.setNull();
  if (!control) return;
  // The control may outlive this record (a queued call holds it): it must not call back here.
  if (auto* button = dynamic_cast<GUIButtonBase*>(control)) button->callback = GUICallbackRef();
  if (auto* slider = dynamic_cast<GUISlider*>(control)) slider->valueCallback = GUICallbackRef();
  if (auto* field = dynamic_cast<GUITextField*>(control)) field->focusCallback = GUICallbackRef();
  if (auto* menu = dynamic_cast<ScriptMenu*>(control)) menu->element = nullptr;
  if (auto* help = dynamic_cast<HelpBubble*>(bubbleOf(control))) {
    help->callback = GUICallbackRef();
    help->docButtonCallback = GUICallbackRef();
    help->syncMenuCallback();
  }
  if (kind != ANCHOR_GROUP) control->removeFromParent();
  control->decref();
}

Param& ScriptGUIElement::getStaticParam() {
  static Param param(elementTable);
  return param;
}

ExtObject ScriptGUIElement::makeValue() { return anchor.get(this, getStaticParam()); }

ScriptGUIElement* ScriptGUIElement::fromValue(const ExtValue& value) {
  return static_cast<ScriptGUIElement*>(ScriptHandle::targetOf(value, "GUIElement", false));
}

void ScriptGUIElement::reportNull(const GUICallbackArg&, intptr_t) { context->gui->callEventHandler(this, ExtValue()); }

void ScriptGUIElement::reportDocButton(const GUICallbackArg& arg, intptr_t) {
  if (arg.id >= FIRST_SHARE_ID && arg.id <= LAST_SHARE_ID) {
    if (guiServices().sharePageButton) guiServices().sharePageButton(arg.id);
    return;
  }
  context->gui->callEventHandler(this, ExtValue(static_cast<int32_t>(arg.id)));
}

void ScriptGUIElement::reportFocus(const GUICallbackArg& arg, intptr_t) {
  const bool gained = ((arg.value1 >> 32) & 1) != 0;
  context->gui->callEventHandler(this, ExtValue(static_cast<int32_t>(gained ? 1 : 0)));
}
