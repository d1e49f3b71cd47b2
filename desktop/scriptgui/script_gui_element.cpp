// desktop/scriptgui/script_gui_element.cpp - ScriptGUIElement: its script class, its events and its end.
#include "desktop/scriptgui/script_gui_element.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_button_base.h"
#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_color_lerp.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/scriptgui/hybrid_text_control.h"
#include "desktop/scriptgui/model_image.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_menu.h"
#include "desktop/scriptgui/vn_gui_blocker.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Gives null for a control that is no BubbleTarget2; dynamic_cast also lets a null control through
// to that answer.
PopupBubble* bubbleOf(GUIControl* control) {
  auto* target = dynamic_cast<BubbleTarget2*>(control);
  return target ? target->getBubble() : nullptr;
}

}  // namespace

ScriptGUIElement::ScriptGUIElement(ScriptGUIContext* context, const SString& name, int32_t kind, GUIControl* control)
    : name(name), control(control), kind(kind), context(context) {
  // This reference is paired with the decref at the end of the destructor. A null control is
  // accepted, and both ends then skip the count.
  if (control) control->incref();
}

ScriptGUIElement::~ScriptGUIElement() {
  // Script handles expire before anything is taken apart, so a value read during the steps below
  // no longer leads to this record.
  anchor.expire();
  guiCancelCalls(this);
  // Done ahead of the null-control return, and after the handles expired, since the data may
  // itself hold a value naming this element.
  userdata.setNull();
  if (!control) return;
  // The control may outlive this record (a queued call holds it): it must not call back here.
  if (auto* button = dynamic_cast<GUIButtonBase*>(control)) button->callback = GUICallbackRef();
  if (auto* slider = dynamic_cast<GUISlider*>(control)) slider->valueCallback = GUICallbackRef();
  if (auto* field = dynamic_cast<GUITextField*>(control)) field->focusCallback = GUICallbackRef();
  if (auto* menu = dynamic_cast<ScriptMenu*>(control)) menu->element = nullptr;
  if (auto* model = dynamic_cast<ModelImage*>(control)) model->selectionChanged = GUICallbackRef();
  if (auto* textView = dynamic_cast<HybridTextControl*>(control)) {
    textView->onChange = GUICallbackRef();
    textView->element = nullptr;
    if (textView->document) {
      textView->document->layout.buttonCallback = GUICallbackRef();
      // The control may also outlive the script GUI that makes its pictures.
      for (const char* prefix : ScriptGUI::MODEL_IMAGE_PREFIXES) textView->document->layout.addImageProvider(prefix, nullptr);
    }
  }
  if (auto* blocker = dynamic_cast<VNGUIBlocker*>(control)) {
    blocker->catcher.callback = GUICallbackRef();
    blocker->margins = nullptr;
  }
  // The help bubble is reached through the control and keeps callbacks of its own. The menu is
  // synced last, so that it works from the cleared ones.
  if (auto* help = dynamic_cast<HelpBubble*>(bubbleOf(control))) {
    help->callback = GUICallbackRef();
    help->docButtonCallback = GUICallbackRef();
    help->syncMenuCallback();
  }
  // leaveButton recognises the button through the control's parent, so it must run before
  // removeFromParent cuts that link.
  if (kind != ANCHOR_GROUP) {
    leaveButton(control);
    control->removeFromParent();
  }
  // May free the control if this was the last reference, so nothing may touch it afterwards.
  control->decref();
}

ExtObject ScriptGUIElement::makeValue() { return anchor.get(this, getStaticParam()); }

ScriptGUIElement* ScriptGUIElement::fromValue(const ExtValue& value) {
  return static_cast<ScriptGUIElement*>(ScriptHandle::targetOf(value, "GUIElement", false));
}

void ScriptGUIElement::reportNull(const GUICallbackArg&, intptr_t) { context->gui->callEventHandler(this, ExtValue()); }

void ScriptGUIElement::reportDocButton(const GUICallbackArg& arg, intptr_t) {
  // Both ends count: 99900 and 99908 go to the share page, 99899 and 99909 to the script. With no
  // handler installed a share identifier is dropped and the script hears nothing.
  if (arg.id >= FIRST_SHARE_ID && arg.id <= LAST_SHARE_ID) {
    if (guiServices().sharePageButton) guiServices().sharePageButton(arg.id);
    return;
  }
  context->gui->callEventHandler(this, ExtValue(static_cast<int32_t>(arg.id)));
}

void ScriptGUIElement::reportFocus(const GUICallbackArg& arg, intptr_t) {
  // The flag is bit 32 of value1, so 0x100000000 reads as gained; the lower 32 bits are ignored
  // here.
  const bool gained = ((arg.value1 >> 32) & 1) != 0;
  context->gui->callEventHandler(this, ExtValue(static_cast<int32_t>(gained ? 1 : 0)));
}

// Writes both button states and the background from style, bgcolor, fgcolor and buttonSelected, so
// a setter must store its field before calling this. Style 1 gives the bare look and any other
// number the framed one.
void ScriptGUIElement::rebuildButtonLook() {
  auto* button = dynamic_cast<GUIButton*>(control);
  if (!button) return;
  GUIButtonState& normal = button->states[GUIButton::NORMAL];
  GUIButtonState& pressed = button->states[GUIButton::PRESSED];
  GUILabel& caption = button->label;
  GUIImage& background = button->background;
  // ARGB: 0xcc is 204 of 255, so the picture of a bare button is drawn at 80 percent opacity.
  const uint32_t pictureColour = style == 1 ? 0xccffffff : 0xffffffff;
  if (style == 1) {
    caption.marginLeft = caption.marginTop = caption.marginRight = caption.marginBottom = 0;
    normal.texture.release();
    pressed.texture.release();
    normal.labelColour = pressed.labelColour = 0xffffffff;
    normal.backgroundColour = pressed.backgroundColour = 0;
    background.mode = GUIImage::STRETCHED;
    background.sliceFraction = background.sliceSize = 0;
  } else {
    // Margins follow the line height and are cut to whole units: a height of 15 gives a caption
    // margin of 7 and a slice size of 10.
    const float h = guiLineHeight(nullptr);
    const float captionMargin = std::trunc(0.5f * h);
    caption.marginLeft = caption.marginTop = caption.marginRight = caption.marginBottom = captionMargin;
    normal.texture.load("circle-shadow");
    pressed.texture.load("roundwithoutline");
    // The framed look fixes its own opacity: a bgcolor of 0x800000ff becomes 0xcc0000ff, so the
    // alpha a script put in is dropped.
    constexpr uint32_t ALPHA = 0xcc000000, RGB = 0x00ffffff;
    if (buttonSelected) {
      normal.labelColour = pressed.labelColour = 0xffffffff;
      normal.backgroundColour = (guiColorLerp(0xffff0000, bgcolor, 0.5f) & RGB) | ALPHA;
      pressed.backgroundColour = 0xccff0000;
      // Drawn turned by half a turn.
      background.texOffset = {1, 1};
      background.texScale = {-1, -1};
    } else {
      normal.labelColour = fgcolor;
      normal.backgroundColour = (bgcolor & RGB) | ALPHA;
      pressed.labelColour = 0xffffffff;
      pressed.backgroundColour = 0xcc770000;
      // Undoes the half turn that an earlier selected look may have left on the same background.
      background.texOffset = {0, 0};
      background.texScale = {1, 1};
    }
    background.mode = GUIImage::NINE_PART;
    background.sliceFraction = 0.4375f;
    background.sliceSize = std::trunc(0.7f * h);
  }
  if (button->content) button->content->color2 = pictureColour;
  button->setNeedsLayout();
  button->updateAppearance();
}

void ScriptGUIElement::leaveButton(GUIControl* control) {
  // A control without a parent, or one whose parent is no button, ends here with a null cast.
  // Another child of the button, which is not its content, is left alone as well.
  auto* button = dynamic_cast<GUIButton*>(control->getParent());
  if (button && button->content == control) button->setImage("");
}

void ScriptGUIElement::refreshTextView() {
  if (auto* textView = dynamic_cast<HybridTextControl*>(control)) textView->fitRowsToFont();
}

GUIControl* ScriptGUIElement::animatedControl() {
  auto* blocker = kind == BLOCKER ? dynamic_cast<VNGUIBlocker*>(control) : nullptr;
  return blocker ? &blocker->catcher : control;
}

void ScriptGUIElement::rename(const SString& newName) {
  if (newName == name) return;
  // The context files elements by name, so this one must be out of the table while its name
  // changes; self keeps it alive meanwhile.
  std::unique_ptr<ScriptGUIElement> self = context->take(this);
  // An anchor group is in no table, so take yields nothing and the name stays.
  if (!self) return;
  name = context->makeUniqueName(newName);
  context->put(std::move(self));
}

bool ScriptGUIElement::addTo(ScriptGUIElement* parent) {
  if (kind == ANCHOR_GROUP) {
    logPrintf("GUIElement", "addTo", LOG_ERROR, "an edge group stays on its edge");
    return false;
  }
  // The self case also catches adding an element to itself. Without this test the control tree
  // would become a loop. Nothing has been changed yet when the call is refused.
  if (parent->control->hasAncestorOrSelf(control)) {
    logPrintf("GUIElement", "addTo", LOG_ERROR, "'%s' cannot be added to '%s', which lies inside it", name.c_str(),
              parent->name.c_str());
    return false;
  }
  ScriptGUIContext* target = parent->context;
  if (target != context) {
    std::unique_ptr<ScriptGUIElement> self = context->take(this);
    if (!self) return false;
    ScriptGUIElement* namesake = target->find(name);
    // Removing this namesake would tear out the branch that holds parent, so the arriving element
    // gives way instead.
    if (namesake && parent->control->hasAncestorOrSelf(namesake->control))
      name = target->makeUniqueName(name);
    else if (namesake)
      target->remove(name);
    target->put(std::move(self));
  }
  GUIControl* holder = parent->control;
  if (auto* scroll = parent->kind == SCROLL ? static_cast<GUIScroll*>(parent->control) : nullptr)
    if (scroll->getContent()) holder = scroll->getContent();
  // Must precede addChild, which changes the parent that leaveButton looks at.
  leaveButton(control);
  holder->addChild(control);
  // Needs the new parent in place, because setAutolayout marks the parent for layout.
  if (kind == MENU || kind == BUBBLE) fillParent();
  return true;
}

void ScriptGUIElement::setAutolayout(const float offsets[4], const float factors[4]) {
  std::copy(offsets, offsets + 4, control->anchorOffset);
  std::copy(factors, factors + 4, control->anchorFactor);
  control->anchored = true;
  // Without a parent the numbers are only stored. With one, a width offset of 10 and a factor of
  // 0.5 in a parent 400 wide give 210.
  if (GUIControl* parent = control->getParent()) {
    parent->laysOutChildren = true;
    parent->setNeedsLayout();
  }
}

void ScriptGUIElement::fillParent() {
  constexpr float offsets[4] = {0, 0, 0, 0}, factors[4] = {0, 0, 1, 1};
  setAutolayout(offsets, factors);
}
