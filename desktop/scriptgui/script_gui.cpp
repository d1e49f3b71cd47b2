// desktop/scriptgui/script_gui.cpp - ScriptGUI: the GUI table, the factories, events, timers and message boxes.
#include "desktop/scriptgui/script_gui.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_edge_layout.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/popup/tooltip_manager.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/font/gui_font.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/base/string_helpers.h"
#include "desktop/scriptgui/decor_table.h"
#include "desktop/scriptgui/hybrid_text_control.h"
#include "desktop/scriptgui/model_image.h"
#include "model/geno.h"
#include "desktop/scriptgui/klepsydra_plus_aspect.h"
#include "desktop/scriptgui/message_box_callback_data.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "desktop/scriptgui/script_menu.h"
#include "desktop/scriptgui/script_rectangle.h"
#include "desktop/scriptgui/vn_gui_blocker.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "script/classes/vector_object.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include <GL/gl.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Holds the instance built last. The destructor clears it only while it still names that same
// instance, so destroying an older ScriptGUI after a newer one is built leaves the newer one
// current.
ScriptGUI* currentScriptGUI = nullptr;

// The object pointer is the one handed to param in the constructor, so the cast has no type check;
// a Param made from this table must point at a ScriptGUI.
ScriptGUI* self(void* object) { return static_cast<ScriptGUI*>(object); }
// Copies by length instead of stopping at the first zero byte.
std::string text(const SString& s) { return std::string(s.c_str(), s.len()); }
// A null text argument counts as "".
SString textArg(const ExtValue& v) { return v.isNull() ? SString() : v.getString(); }

// A nine-part picture: fraction of the texture per corner, margin its size in pixels on screen.
void setBorderImage(GUIImage& image, const char* name, float fraction, float margin) {
  image.setImage(name);
  image.mode = GUIImage::NINE_PART;
  image.sliceFraction = fraction;
  image.sliceSize = margin;
  image.setVisible(true);
}

// The GUI area; a touch in the screen margins around it still reaches its blockers.
class ScriptGUIArea : public GUIControl {
 public:
  // The second pass looks at direct children only, so a blocker nested inside a group does not
  // widen the area. It passes no local pointer to the blocker; only the base test receives one.
  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override {
    if (GUIControl::hitTest(point, local)) return true;
    for (GUIControl* child : children)
      if (dynamic_cast<VNGUIBlocker*>(child) && child->hitTest(point)) return true;
    return false;
  }
};

// The type test comes first because asObject is meant for object values. A null value gives false,
// which is how setTimeout recognises a cancellation and messageBox4 a box that nobody listens to.
bool isFunctionReference(const ExtValue& v) {
  return v.getType() == TypeObject && v.asObject().getTarget("FunctionReference", true, false) != nullptr;
}

// Arguments come last first.
void p_newLabel(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newLabel(a[1], textArg(a[0]))); }
void p_newButton(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newButton(a[1], textArg(a[0]))); }
void p_newImage(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newImage(a[1], textArg(a[0]))); }
void p_newDrawing(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newDrawing(a[0])); }
// A script's newSlider("s", 5, 0, 10) arrives as a[3]="s", a[2]=5, a[1]=0, a[0]=10, so the indexes
// run down while the C++ parameters run name, value, min, max.
void p_newSlider(void* o, ExtValue* a, ExtValue* r) {
  r->setObject(self(o)->newSlider(a[3], a[2].getDouble(), a[1].getDouble(), a[0].getDouble()));
}
void p_newGroup(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newGroup(a[0])); }
void p_newTextField(void* o, ExtValue* a, ExtValue* r) {
  r->setObject(self(o)->newTextField(a[1], textArg(a[0])));
}
void p_newScroll(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newScroll(a[0])); }
void p_newModel(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newModel(a[1], textArg(a[0]))); }
void p_newTextview(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newTextview(a[1], textArg(a[0]))); }
void p_newList(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newList(a[0])); }
void p_newBubble(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newBubble(a[1], textArg(a[0]))); }
void p_newSpinner(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newSpinner(a[0])); }
void p_newBlocker(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newBlocker(a[0])); }
// The items go through as a raw value, not through textArg, because ScriptMenu reads an object
// from them.
void p_newMenu(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->newMenu(a[1], a[0])); }
void get_rect(void* o, ExtValue* r) { r->setObject(self(o)->rect()); }

void p_get(void* o, ExtValue* a, ExtValue* r) { *r = self(o)->getCurrentContext().elementValue(a[0].getString()); }
void p_removeElement(void* o, ExtValue* a, ExtValue* r) {
  self(o)->removeElement(a[0]);
  r->setNull();
}
void p_removeAll(void* o, ExtValue*, ExtValue* r) {
  self(o)->removeAllInCurrentContext();
  r->setNull();
}
void p_fontHeight(void* o, ExtValue* a, ExtValue* r) { r->setInt(self(o)->fontHeight(a[0].getInt())); }
// With no clipboard hook installed, reading gives an empty string and set_clipboard drops the
// text.
void get_clipboard(void*, ExtValue* r) {
  r->setString(guiServices().getClipboard ? SString(guiServices().getClipboard().c_str()) : SString());
}
int set_clipboard(void*, const ExtValue* v) {
  if (guiServices().setClipboard) guiServices().setClipboard(text(v->getString()));
  return PSET_CHANGED;
}
void p_setTimeout(void* o, ExtValue* a, ExtValue* r) {
  self(o)->setTimeout(a[2].getString(), a[1].getDouble(), a[0]);
  r->setNull();
}
void p_messageBox(void* o, ExtValue* a, ExtValue* r) {
  self(o)->messageBox(textArg(a[1]), textArg(a[0]));
  r->setNull();
}
// Buttons and function stay raw values: messageBox4 accepts either a Vector or a single value for
// the buttons, and a null function is allowed.
void p_messageBox4(void* o, ExtValue* a, ExtValue* r) {
  self(o)->messageBox4(textArg(a[3]), textArg(a[2]), a[1], a[0]);
  r->setNull();
}
void p_playSound(void* o, ExtValue* a, ExtValue* r) {
  self(o)->playSound(a[0].getString());
  r->setNull();
}

// None of the members is saved with the program's data: both flag sets contain PARAM_NOTSAVED, and
// RO also refuses writes from scripts.
constexpr int RO = PARAM_READONLY | PARAM_NOTSAVED;
constexpr int NS = PARAM_NOTSAVED;

}  // namespace

// The members in the order scripts see them; ORDER ANCHOR GROUPS with anchorValues.
const ParamEntry* ScriptGUI::getParamTable() {
  // The first entry describes the class and its 36 is the number of members that follow, up to the
  // null terminator. Entries with a MEMBER_OFFSET are read straight from that field of the
  // ScriptGUI; the others go through the functions above, which is why their offset is 0.
  static constexpr ParamEntry table[] = {
      {"GUI", 1, 36, "GUI", "Manage GUI elements", 0, nullptr, nullptr, nullptr},
      {"newLabel", 0, NS, "Create a label", "p oGUIElement(s name,s text)", 0, p_newLabel, nullptr, nullptr},
      {"newButton", 0, NS, "Create a button", "p oGUIElement(s name,s text)", 0, p_newButton, nullptr, nullptr},
      {"newImage", 0, NS, "Create an image", "p oGUIElement(s name,s filename)", 0, p_newImage, nullptr, nullptr},
      {"newModel", 0, NS, "Create a modelviewer", "p oGUIElement(s name,s genotype)", 0, p_newModel, nullptr,
       nullptr},
      {"newTextview", 0, NS, "Create a text viewer", "p oGUIElement(s name,s text)", 0, p_newTextview, nullptr,
       nullptr},
      {"newList", 0, NS, "Create a list view", "p oGUIElement(s name)", 0, p_newList, nullptr, nullptr},
      {"newDrawing", 0, NS, "Create a drawing", "p oGUIElement(s name)", 0, p_newDrawing, nullptr, nullptr},
      {"newBubble", 0, NS, "Create a help bubble", "p oGUIElement(s name,s text)", 0, p_newBubble, nullptr,
       nullptr},
      {"newSlider", 0, NS, "Create a slider", "p oGUIElement(s name,d value,d min,d max)", 0, p_newSlider, nullptr,
       nullptr},
      {"newGroup", 0, NS, "Create a group", "p oGUIElement(s name)", 0, p_newGroup, nullptr, nullptr},
      {"newTextField", 0, NS, "Create a text field", "p oGUIElement(s name,s text)", 0, p_newTextField, nullptr,
       nullptr},
      {"newScroll", 0, NS, "Create a scroll area", "p oGUIElement(s name)", 0, p_newScroll, nullptr, nullptr},
      {"newSpinner", 0, NS, "Create a waiting animaton", "p oGUIElement(s name)", 0, p_newSpinner, nullptr,
       nullptr},
      {"newBlocker", 0, NS, "Create a blocker", "p oGUIElement(s name)", 0, p_newBlocker, nullptr, nullptr},
      {"newMenu", 0, NS, "Create a menu", "p oGUIElement(s name,o menu items)", 0, p_newMenu, nullptr, nullptr},
      {"get", 0, NS, "Get gui element by name", "p oGUIElement(s name)", 0, p_get, nullptr,
       "Returns null if there is no such element"},
      {"removeElement", 0, NS, "Remove gui element", "p(x object or name)", 0, p_removeElement, nullptr, nullptr},
      {"removeAll", 0, NS, "Remove all gui elements", "p()", 0, p_removeAll, nullptr, nullptr},
      {"fontHeight", 0, NS, "Font height", "p(d font id)", 0, p_fontHeight, nullptr, nullptr},
      {"clipboard", 0, NS, "Clipboard contents", "s", 0, get_clipboard, set_clipboard, nullptr},
      {"setTimeout", 0, NS, "Schedule timed event", "p(s identifier,f timeout,oFunctionReference function)", 0,
       p_setTimeout, nullptr,
       "Events can be rescheduled by reusing identifiers. Cancel the event by setting its function to null."},
      {"messageBox", 0, NS, "Display message box", "p(s title,s message)", 0, p_messageBox, nullptr, nullptr},
      {"messageBox4", 0, NS, "Display message box",
       "p(s title,s message,oVector buttons,oFunctionReference function)", 0, p_messageBox4, nullptr, nullptr},
      {"playSound", 0, NS, "Play sound", "p(s name)", 0, p_playSound, nullptr, nullptr},
      {"KEY_BACK", 0, RO, "KEY_BACK", "d", MEMBER_OFFSET(ScriptGUI, KEY_BACK), nullptr, nullptr, nullptr},
      {"KEY_MENU", 0, RO, "KEY_MENU", "d", MEMBER_OFFSET(ScriptGUI, KEY_MENU), nullptr, nullptr, nullptr},
      {"KEY_SEARCH", 0, RO, "KEY_SEARCH", "d", MEMBER_OFFSET(ScriptGUI, KEY_SEARCH), nullptr, nullptr, nullptr},
      {"KEY_LEFT", 0, RO, "KEY_LEFT", "d", MEMBER_OFFSET(ScriptGUI, KEY_LEFT), nullptr, nullptr, nullptr},
      {"KEY_RIGHT", 0, RO, "KEY_RIGHT", "d", MEMBER_OFFSET(ScriptGUI, KEY_RIGHT), nullptr, nullptr, nullptr},
      {"top_left", 0, RO, "Top left group", "oElement", MEMBER_OFFSET(ScriptGUI, anchorValues[0]), nullptr, nullptr,
       nullptr},
      {"top_center", 0, RO, "Top center group", "oElement", MEMBER_OFFSET(ScriptGUI, anchorValues[1]), nullptr,
       nullptr, nullptr},
      {"top_right", 0, RO, "Top right group", "oElement", MEMBER_OFFSET(ScriptGUI, anchorValues[2]), nullptr,
       nullptr, nullptr},
      {"bottom_left", 0, RO, "Bottom left group", "oElement", MEMBER_OFFSET(ScriptGUI, anchorValues[3]), nullptr,
       nullptr, nullptr},
      {"bottom_center", 0, RO, "Bottom center group", "oElement", MEMBER_OFFSET(ScriptGUI, anchorValues[4]),
       nullptr, nullptr, nullptr},
      {"bottom_right", 0, RO, "Bottom right group", "oElement", MEMBER_OFFSET(ScriptGUI, anchorValues[5]), nullptr,
       nullptr, nullptr},
      {"rect", 0, RO, "Area available for GUI", "oRectangle", 0, get_rect, nullptr,
       "Available GUI area (excluding margins when applicable). List layout function receives its current list "
       "item area as GUI.rect"},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  // Adding or removing a member without changing the 36 in the first entry stops the build here.
  static_assert(paramFieldCountMatches(table));
  return table;
}

// Builds the root context around a fresh GUI area and leaves that area without a parent; placing
// it in a window is up to the owner. The area keeps the reference it was created with until the
// destructor gives it back. The bars may be null, but those given must outlive this object,
// because the anchor groups wrap controls that live inside them.
ScriptGUI::ScriptGUI(VMachine& vm, ShowManager& showManager, Simulator* simulator, TooltipManager* tooltipManager,
                     GUIPopupMgrInterface* popupManager, GUIEdgeLayout* topBar, GUIEdgeLayout* bottomBar)
    : vm(vm),
      simulator(simulator),
      showManager(showManager),
      tooltipManager(tooltipManager),
      popupManager(popupManager),
      group(new ScriptGUIArea()),
      rootContext(this, group),
      currentContext(&rootContext),
      param(getParamTable(), this),
      launcher(&showManager.getShowCode(), SString("onGUIEvent")) {
  currentScriptGUI = this;
  // Both callbacks are made once and kept, because cancelling a queued call needs the same
  // callback that queued it.
  timerCallback = GUIMethodCallback<ScriptGUI>::make(this, &ScriptGUI::fireTimers);
  releaseCallback = GUIMethodCallback<ScriptGUI>::make(this, &ScriptGUI::releaseHeld);
  // The node is remembered so the destructor can take it off the list; a node left behind would
  // call into a destroyed object at the next unload.
  unloadingNode = showManager.getShowUnloading().add(new FunctionCallbackNode(&ScriptGUI::showUnloading, this));
  GUIEdgeLayout* bars[2] = {topBar, bottomBar};
  for (int b = 0; b < 2; b++) {
    // A missing bar leaves its three anchor slots at their default values, and the other bar keeps
    // its own indexes.
    if (!bars[b]) continue;
    GUIControl* chains[3] = {&bars[b]->startChain, &bars[b]->secondChain, &bars[b]->endChain};
    for (int c = 0; c < 3; c++) {
      // Top bar slots are 0 to 2 and bottom bar slots 3 to 5, in start, second, end order. For the
      // bottom bar's second chain, b=1 and c=1 give 1*3+1=4, which the table exposes as
      // bottom_center. Changing this formula means changing the table entries too.
      const int i = b * 3 + c;
      anchorGroups[i] =
          std::make_unique<ScriptGUIElement>(&rootContext, SString(), ScriptGUIElement::ANCHOR_GROUP, chains[c]);
      anchorValues[i] = anchorGroups[i]->makeValue();
    }
  }
}

// Tears down in dependency order: first whatever could still call back into this object, then the
// script values and elements, then the controls, and last the font that text fields draw with.
ScriptGUI::~ScriptGUI() {
  if (currentScriptGUI == this) currentScriptGUI = nullptr;
  guiCancelCalls(this);
  // A box may stay on screen after this object is gone, so its callback is emptied first; closing
  // it later then reports to nobody.
  for (const CountedRef<GUIPopMessageWindow>& box : openBoxes) box->closedCallback = GUICallbackRef();
  openBoxes.clear();
  showManager.getShowUnloading().remove(unloadingNode);
  // The script values refer to the anchor elements, so they are dropped before the elements are
  // destroyed.
  for (ExtObject& v : anchorValues) v.reset();
  for (auto& a : anchorGroups) a.reset();
  timers.clear();
  timerCallback = GUICallbackRef();
  // Elements leave while their parent area still exists; the area itself is detached and released
  // afterwards.
  rootContext.removeAll();
  group->removeFromParent();
  group->decref();
  held.clear();  // before the font their text fields use
  releaseCallback = GUICallbackRef();
  if (fieldFont) fieldFont->deleteFont();
}

// Takes an extra reference on the control, so it survives being removed until releaseHeld runs
// from the call queue. Holding the same control twice adds one entry, and a later hold replaces
// the waiting release with a new one.
void ScriptGUI::holdUntilNextFrame(GUIControl* control) {
  if (std::none_of(held.begin(), held.end(), [control](const CountedRef<GUIControl>& h) { return h.get() == control; }))
    held.push_back(CountedRef<GUIControl>::share(control));
  guiCancelCall(releaseCallback, GUICallbackArg());  // one release waits at a time
  guiCallLater(releaseCallback);
}

void ScriptGUI::releaseHeld(const GUICallbackArg&, intptr_t) {
  // Destroying a control can lead back into holdUntilNextFrame. With the list moved out first,
  // such a late entry lands in an empty held and waits for its own release instead of changing the
  // list being destroyed.
  const auto released = std::move(held);  // the controls go after held is empty again
  held.clear();
}

ScriptGUI* ScriptGUI::current() { return currentScriptGUI; }

// Moves the generation on when a show unloads. Message boxes remember the number they were opened
// under, so onMessageBoxClosed can tell that the show that asked is gone.
void ScriptGUI::showUnloading(void* object, intptr_t) { static_cast<ScriptGUI*>(object)->showGeneration++; }

template <class Call>
void ScriptGUI::runAsShowCode(Call&& call) {
  // The earlier flag is put back instead of plain false, because script code can trigger another
  // call through here; the inner call must not end the outer one's running state.
  const bool was = showManager.isShowCodeRunning();
  showManager.setShowCodeRunning(true);
  call();
  showManager.setShowCodeRunning(was);
}

// Calls the show code's onGUIEvent with the element and the argument, or does nothing when the
// show defines no such function.
void ScriptGUI::callEventHandler(ScriptGUIElement* element, const ExtValue& arg) {
  if (!launcher.isDefined()) return;
  runAsShowCode([&] {
    // The stack grows downwards and arguments lie last first. With the pointer at 100, sp becomes
    // 98, the element goes in cell 99 and the argument in cell 98.
    int32_t sp = vm.getStackPointer() - 2;
    vm.setStackPointer(sp);
    vm.stackCell(sp + 1)->setObject(element->makeValue());
    *vm.stackCell(sp) = arg;
    vm.execute(&launcher);
    // Both cells are set to null before they are given back, so the stack does not keep the
    // element or the argument alive. The pointer then returns to its starting value, 100 in the
    // example above.
    vm.stackCell(sp)->setNull();
    vm.stackCell(sp + 1)->setNull();
    vm.setStackPointer(sp + 2);
  });
}

// For kinds that need nothing more once they are registered. Factories that attach a callback to
// the element use addRecord instead, since they need the record itself.
ExtObject ScriptGUI::addElement(ScriptGUIContext& context, const ExtValue& name, int32_t kind, GUIControl* control) {
  return addRecord(context, name, kind, control)->makeValue();
}

// Takes over the creating reference of control: callers pass a freshly made control and do not
// release it themselves. They may go on using the pointer afterwards, because the element and the
// root hold it. A null name becomes "_".
ScriptGUIElement* ScriptGUI::addRecord(ScriptGUIContext& context, const ExtValue& name, int32_t kind,
                                       GUIControl* control) {
  const SString key = name.isNull() ? SString("_") : name.getString();
  ScriptGUIElement* element = context.addElement(key, kind, control);
  control->decref();  // the element and the root hold it now
  return element;
}

ExtObject ScriptGUI::newLabel(const ExtValue& name, const SString& labelText) {
  auto* label = new GUILabel();
  label->setText(text(labelText));
  return addElement(*currentContext, name, ScriptGUIElement::LABEL, label);
}

ExtObject ScriptGUI::newButton(const ExtValue& name, const SString& caption) {
  auto* button = new GUIButton();
  button->setText(text(caption));
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::BUTTON, button);
  element->bgcolor = 0xffffffff;
  element->fgcolor = 0xff000000;
  // The callback's target is the element, so it can be made only after addRecord has returned one.
  button->callback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportNull);
  element->rebuildButtonLook();
  return element->makeValue();
}

ExtObject ScriptGUI::newImage(const ExtValue& name, const SString& filename) {
  auto* image = new GUIImage();
  image->mode = GUIImage::STRETCHED;
  image->setImage(text(filename));
  return addElement(*currentContext, name, ScriptGUIElement::IMAGE, image);
}

// The genotype is set before selectionChanged is attached, so the set-up itself cannot reach the
// script as an event.
ExtObject ScriptGUI::newModel(const ExtValue& name, const SString& genotype) {
  auto* model = new ModelImage(visualStyle, simulator);
  model->setGenotype(Geno(genotype));
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::MODEL, model);
  model->selectionChanged = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportNull);
  return element->makeValue();
}

ExtObject ScriptGUI::newList(const ExtValue& name) {
  auto* list = new DecorTable(*this);
  // Without a default font the table keeps its own row height.
  if (const int h = int(2 * guiLineHeight(nullptr)); h > 0) list->setRowHeight(h);
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::LIST, list);
  // The table needs its element, which does not exist until addRecord has registered the table.
  list->setElement(element);
  return element->makeValue();
}

// Makes a model picture for an image name carrying one of the two model prefixes; the second one
// turns the shadow on. Any other prefix gives null. The genotype is URL-encoded within the name
// and is decoded here. No element is registered, and the caller receives the control with its
// creating reference.
GUIControl* ScriptGUI::makeImage(const std::string& prefix, const std::string& name) {
  if (prefix != MODEL_IMAGE_PREFIXES[0] && prefix != MODEL_IMAGE_PREFIXES[1]) return nullptr;
  auto* model = new ModelImage(visualStyle, simulator);
  model->shadow = prefix == MODEL_IMAGE_PREFIXES[1];
  const std::string genotype = urlDecode(name);
  model->setGenotype(Geno(SString(genotype.c_str(), int(genotype.size()))));
  return model;
}

ExtObject ScriptGUI::newDrawing(const ExtValue& name) {
  auto* drawing = new GUIPolygon();
  drawing->primitive = GL_LINE_STRIP;
  drawing->lineWidth = 1.0f;
  // A starting figure until the script draws its own. Four points in a line strip give three
  // segments: a diagonal from (0,0) to (100,100), the edge back to (0,100), and the other diagonal
  // to (100,0).
  for (Vec2f p : {Vec2f{0, 0}, Vec2f{100, 100}, Vec2f{0, 100}, Vec2f{100, 0}}) drawing->addVertex(p);
  return addElement(*currentContext, name, ScriptGUIElement::DRAWING, drawing);
}

ExtObject ScriptGUI::newSlider(const ExtValue& name, double value, double min, double max) {
  auto* knob = new GUIImage();
  setBorderImage(*knob, "glossybutton", 0.33f, 10);
  auto* slider = new GUISlider(knob);
  // The slider holds the knob from here on, so the creating reference is given back.
  knob->decref();
  setBorderImage(slider->track, "glassborder", 0.33f, 10);
  slider->color = 0x66888888;
  slider->highlightFrom = 0xffcccccc;
  slider->highlightTo = 0xffffffff;
  // The limits go in before the value, so that setValue works with the script's range and not the
  // slider's initial one. valueCallback is attached later still, which keeps the initial value
  // from being reported as a change.
  slider->minimum = static_cast<float>(min);
  slider->maximum = static_cast<float>(max);
  slider->setValue(static_cast<float>(value));
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::SLIDER, slider);
  slider->valueCallback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportNull);
  return element->makeValue();
}

ExtObject ScriptGUI::newGroup(const ExtValue& name) {
  return addElement(*currentContext, name, ScriptGUIElement::GROUP, new GUIControl());
}

ExtObject ScriptGUI::newTextField(const ExtValue& name, const SString& fieldText) {
  auto* field = new GUITextField();
  field->setText(text(fieldText));
  // Corners of 0 pixels would leave only the frame's empty middle to see.
  setBorderImage(field->background, "roundframe-tr", 0.4375f, 10);
  field->background.color2 = 0xff000000;
  SGFont* font = field->currentFont();
  // The caret grows with the font: an ascent of 24 gives 24/6+1=5 pixels, and without a font it is
  // 1 pixel wide. The ascent is that of the field's font before textFieldFont replaces it, so the
  // order of these steps affects the width.
  const int caretWidth = (font ? font->ascent : 0) / 6 + 1;
  field->caret.setSize(static_cast<float>(caretWidth), field->caret.getHeight());
  // The text fields made here share this one font object, which is why a resize replaces its
  // contents instead of handing out a new pointer. It may be null while no font could be made.
  field->font = textFieldFont();
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::TEXTFIELD, field);
  field->focusCallback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportFocus);
  return element->makeValue();
}

ExtObject ScriptGUI::newScroll(const ExtValue& name) {
  return addElement(*currentContext, name, ScriptGUIElement::SCROLL, new GUIScroll());
}

ExtObject ScriptGUI::newBubble(const ExtValue& name, const SString& bubbleText) {
  auto* bubble = new HelpBubble();
  bubble->setText(text(bubbleText));
  // The registered control is the BubbleTarget2 around the bubble, while the callbacks sit on the
  // bubble itself.
  ScriptGUIElement* element =
      addRecord(*currentContext, name, ScriptGUIElement::BUBBLE, new BubbleTarget2(popupManager, true, bubble));
  bubble->callback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportNull);
  bubble->docButtonCallback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportDocButton);
  bubble->syncMenuCallback();
  return element->makeValue();
}

ExtObject ScriptGUI::newTextview(const ExtValue& name, const SString& viewText) {
  auto* textView = new HybridTextControl(nullptr);
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::TEXTVIEW, textView);
  // Element and callback are in place before the text is set, so the control can already reach its
  // element while it takes the text in.
  textView->element = element;
  textView->onChange = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportNull);
  textView->setText(text(viewText));
  element->refreshTextView();
  return element->makeValue();
}

ExtObject ScriptGUI::newSpinner(const ExtValue& name) {
  return addElement(*currentContext, name, ScriptGUIElement::SPINNER, new KlepsydraPlusAspect());
}

ExtObject ScriptGUI::newBlocker(const ExtValue& name) {
  // The blocker gets the address of margins, not a copy, so later margin changes reach it without
  // another call.
  auto* blocker = new VNGUIBlocker(&margins);
  ScriptGUIElement* element = addRecord(*currentContext, name, ScriptGUIElement::BLOCKER, blocker);
  blocker->catcher.callback = GUIMethodCallback<ScriptGUIElement>::make(element, &ScriptGUIElement::reportNull);
  element->fillParent();
  // Takes the keyboard focus away from whatever had it, such as a text field now behind the
  // blocker. There is no root while the GUI area is not attached to a window.
  if (GUIRoot* root = blocker->getRoot()) root->setFocus(nullptr);
  return element->makeValue();
}

ExtObject ScriptGUI::newMenu(const ExtValue& name, const ExtValue& items) {
  auto* menu = new ScriptMenu(popupManager, items);
  menu->element = addRecord(*currentContext, name, ScriptGUIElement::MENU, menu);
  return menu->element->makeValue();
}

void ScriptGUI::removeElement(const ExtValue& x) { currentContext->removeElement(x); }

// The rectangle starts at 0,0 because it is in the coordinates of the current context's root. It
// therefore changes with currentContext, and it is empty when that context has no root.
ExtObject ScriptGUI::rect() const {
  GUIControl* root = currentContext->root;
  return RectObj::makeValue(0, 0, root ? root->getWidth() : 0, root ? root->getHeight() : 0);
}

void ScriptGUI::removeAllInCurrentContext() {
  // The tooltip may belong to a control that is about to go, so it is hidden first. Elements of
  // other contexts stay.
  if (tooltipManager) tooltipManager->hideTooltip();
  currentContext->removeAll();
}

// Seven tenths of the default line height, rounded down: a height of 25 gives 17.5, hence 17. A
// tiny or missing default font can give 0, which textFieldFont treats as no usable size.
int32_t ScriptGUI::textFieldTextSize() { return static_cast<int32_t>(0.7f * guiLineHeight(nullptr)); }

// Returns the shared text field font, remaking it when the wanted size has changed. If the size is
// below 1 or no font can be made, the previous font is returned, which is null when there never
// was one.
SGFont* ScriptGUI::textFieldFont() {
  const int32_t size = textFieldTextSize();
  if (size < 1 || (fieldFont && fieldFont->pixelSize == size)) return fieldFont;
  SGFont* made = createGuiFont(size, false, false);
  if (!made) {
    logPrintf("ScriptGUI", "textFieldFont", LOG_WARN, "no font of %d pixels; text fields keep their font", size);
    return fieldFont;
  }
  // The first font is simply kept. Later ones are moved into the existing object, so the pointers
  // that text fields hold stay valid; if replaceWith refuses, the new font is deleted and the old
  // one stays in use.
  if (!fieldFont)
    fieldFont = made;
  else if (!fieldFont->replaceWith(made))
    made->deleteFont();
  return fieldFont;
}

void ScriptGUI::refreshAfterResize() {
  textFieldFont();  // remade in place: the fields that use it follow
  // Buttons and text views have looks computed from sizes, so these two kinds are rebuilt.
  rootContext.forEachElement([](ScriptGUIElement& element) {
    if (element.kind == ScriptGUIElement::BUTTON) element.rebuildButtonLook();
    if (element.kind == ScriptGUIElement::TEXTVIEW) element.refreshTextView();
  });
}

void ScriptGUI::setScreenSizes(const ScreenSizes& sizes) {
  // Repeated reports of the same sizes cost nothing. The new sizes are stored before the refresh,
  // so anything that reads them while rebuilding sees the current ones.
  if (sizes == screenSizes) return;
  screenSizes = sizes;
  refreshAfterResize();
}

int32_t ScriptGUI::fontHeight(int32_t id) const { return scriptGUIFontHeight(id); }

void ScriptGUI::playSound(const SString& name) {
  if (guiServices().playSoundClip) guiServices().playSoundClip(text(name));
}

// --- timers ---

void ScriptGUI::setTimeout(const SString& identifier, double timeout, const ExtValue& function) {
  // Turns the delay into a moment on the application clock: 2.5 asked for at 100 is due at 102.5.
  // A negative delay counts as 0.
  const double due = std::max(timeout, 0.0) + appTime();
  const std::string id = text(identifier);
  // The set is ordered by due time, not by identifier, so finding an identifier needs a walk
  // through it.
  auto found = std::find_if(timers.begin(), timers.end(), [&](const ScriptTimer& t) { return t.identifier == id; });
  // The old timer goes whatever the new function is. With a null function nothing is inserted in
  // its place, and that is the cancellation.
  if (found != timers.end()) timers.erase(found);
  if (isFunctionReference(function)) timers.insert(ScriptTimer{id, due, ++timersCreated, function.getObject()});
  rescheduleTimer();
}

// Keeps one queued call for all timers, set for the earliest. scheduledDue is the moment that call
// is for, and 0 means none is queued. With timers due at 12 and 15 the call is for 12; adding one
// due at 10 cancels it and queues another for 10. Call this after any change to timers.
void ScriptGUI::rescheduleTimer() {
  const double earliest = timers.empty() ? 0 : timers.begin()->due;
  if (earliest == scheduledDue) return;
  if (scheduledDue != 0) guiCancelCall(timerCallback, GUICallbackArg());
  scheduledDue = earliest;
  if (scheduledDue != 0) guiCallLater(timerCallback, GUICallbackArg(), static_cast<float>(earliest - appTime()));
}

void ScriptGUI::fireTimers(const GUICallbackArg&, intptr_t) {
  const double now = appTime();
  // The queued call has just been used up. Leaving the old value here could make rescheduleTimer
  // believe a call is still waiting and return without queuing one.
  scheduledDue = 0;
  // Only the timers due as the call begins fire, once each: a timer armed
  // again by a function fires at the next frame.
  std::vector<ScriptTimer> due;
  // Copies the due timers, since the functions called below may add or erase entries of the set.
  // The tolerance lets a call that arrives a little early still fire the timer it was queued for.
  for (auto it = timers.begin(); it != timers.end() && it->due <= now + DUE_TOLERANCE; ++it) due.push_back(*it);
  for (const ScriptTimer& key : due) {
    auto found = timers.find(key);
    if (found == timers.end()) continue;  // cancelled or armed again by an earlier one
    // Copied and erased before the call, so the function may arm the same identifier again without
    // its new timer being removed afterwards, and the function reference stays alive even if it
    // clears all timers.
    ScriptTimer timer = *found;
    timers.erase(found);
    ExtValue argument = ExtValue::invalid();
    const ExtValue* arguments[1] = {&argument};
    ExtValue result;
    runAsShowCode([&] { VMachine::callFunctionReference(timer.function, arguments, 1, result); });
  }
  // Functions that call setTimeout may already have queued a call, possibly for a timer that has
  // fired since; this settles it on what is left in the set.
  rescheduleTimer();
}

void ScriptGUI::clearTimers() {
  timers.clear();
  // With the set empty this cancels the queued call.
  rescheduleTimer();
  downloadGeneration++;
}

// --- message boxes ---

void ScriptGUI::messageBox(const SString& title, const SString& message) {
  // No buttons, set-up function or openBoxes entry here, because nothing is reported back to the
  // script.
  GUIPopMessageWindow::showText(popupManager, text(title), text(message), nullptr, 0, nullptr, nullptr);
}

// Shows a box with the script's own buttons. A Vector gives one label per element, and any other
// value becomes a single label from its text. The function, if given, is called when the box
// closes, provided the same show is still loaded.
void ScriptGUI::messageBox4(const SString& title, const SString& message, const ExtValue& buttons,
                            const ExtValue& function) {
  std::vector<std::string> labels;
  VectorObject* vector =
      buttons.getType() == TypeObject ? VectorObject::fromObject(buttons.asObject(), false) : nullptr;
  if (vector) {
    for (int i = 0; i < vector->size(); i++) {
      const ExtValue* item = vector->element(i);
      labels.push_back(item ? text(item->getString()) : std::string("null"));
    }
  } else {
    labels.push_back(text(buttons.getString()));
  }
  // Collected only once labels is complete: adding to labels can move its strings and leave
  // earlier c_str pointers dangling.
  std::vector<const char*> pointers;
  for (const std::string& l : labels) pointers.push_back(l.c_str());
  const bool withFunction = isFunctionReference(function);
  // The set-up function captures locals by reference, so it must run before showText returns and
  // must not be stored.
  GUIPopMessageWindow::showText(popupManager, text(title), text(message), pointers.data(),
                                static_cast<int>(pointers.size()), nullptr, [&](GUIPopMessageWindow* window) {
                                  if (!withFunction) return;
                                  // The box carries the function and the current generation with
                                  // it, so several boxes can be open at once without sharing
                                  // state.
                                  window->userObject = CountedRef<RefCount>::adopt(
                                      new MessageBoxCallbackData(function, showGeneration));
                                  window->closedCallback =
                                      GUIMethodCallback<ScriptGUI>::make(this, &ScriptGUI::onMessageBoxClosed);
                                  // Listed so that the destructor can detach the callback of a box
                                  // that is still open.
                                  openBoxes.push_back(CountedRef<GUIPopMessageWindow>::share(window));
                                });
}

void ScriptGUI::onMessageBoxClosed(const GUICallbackArg& arg, intptr_t) {
  auto* window = dynamic_cast<GUIPopMessageWindow*>(arg.object);
  if (!window) return;
  std::erase_if(openBoxes, [&](const CountedRef<GUIPopMessageWindow>& box) { return box.get() == window; });
  auto* data = dynamic_cast<MessageBoxCallbackData*>(window->userObject.get());
  // A box opened under generation 3 and closed after an unload has made it 4 calls nothing,
  // because its function belongs to the show that has gone.
  if (!data || data->showGeneration != showGeneration) return;
  // The window's result is the one argument the script function receives.
  ExtValue pressed(window->result);
  const ExtValue* arguments[1] = {&pressed};
  ExtValue result;
  runAsShowCode([&] { VMachine::callFunctionReference(data->function.asObject(), arguments, 1, result); });
}
