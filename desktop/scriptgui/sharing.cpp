// desktop/scriptgui/sharing.cpp - Sharing: the script table and what its members do with the share request.
#include "desktop/scriptgui/sharing.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/render/texture/texture_image.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "script/vmachine.h"

namespace {

// A direct cast is enough here: the constructor hands param a plain Sharing pointer, and Sharing
// has no base class.
Sharing* self(void* object) { return static_cast<Sharing*>(object); }
// Copies by length, so a zero byte inside the string doesn't cut it short.
std::string text(const SString& s) { return std::string(s.c_str(), s.len()); }

// Replaces the plain member write, so that a path set by a script is resolved against the home
// directory first.
int set_attach_file(void* o, const ExtValue* v) {
  self(o)->setAttachFile(v->getString());
  return PSET_CHANGED;
}
void p_addScreenshot(void* o, ExtValue*, ExtValue* r) {
  self(o)->addScreenshot();
  r->setNull();
}
void p_removeImage(void* o, ExtValue*, ExtValue* r) {
  self(o)->removeImage();
  r->setNull();
}
// The result shares its cell with the last argument: it is set after the arguments are read.
void p_select(void* o, ExtValue* a, ExtValue* r) {
  // a[0] is the function and also the result's cell: setting r to null before this call would lose
  // the function.
  self(o)->select(a[1].getString(), a[0]);
  r->setNull();
}
void p_execute(void* o, ExtValue*, ExtValue* r) {
  self(o)->execute();
  r->setNull();
}
void get_HTML(void*, ExtValue* r) {
  r->setString(guiServices().sharePageHTML ? SString(guiServices().sharePageHTML().c_str()) : SString());
}
// A shell without the hook counts as having no shop.
void get_can_shop(void*, ExtValue* r) { r->setInt(guiServices().canShop && guiServices().canShop() ? 1 : 0); }
void p_initiate(void* o, ExtValue* a, ExtValue* r) {
  self(o)->initiate(a[0].getInt());
  r->setNull();
}
void tipTotals(int32_t& value, int32_t& units) {
  // Both are zeroed first because the callers pass uninitialised variables and the hook may be
  // absent.
  value = units = 0;
  if (guiServices().tipTotals) guiServices().tipTotals(value, units);
}
void get_tip_units(void*, ExtValue* r) {
  int32_t value, units;
  tipTotals(value, units);
  r->setInt(units);
}
void get_tip_value(void*, ExtValue* r) {
  int32_t value, units;
  tipTotals(value, units);
  r->setInt(value);
}

constexpr int NS = PARAM_NOTSAVED;
constexpr int RO = PARAM_READONLY | PARAM_NOTSAVED;

}  // namespace

const ParamEntry* Sharing::getParamTable() {
  // Entries with a member offset are tied to the object's fields; the others go through their
  // function. The table is static because param keeps being used with it after this returns.
  static constexpr ParamEntry table[] = {
      {"Sharing", 1, 14, "Sharing", nullptr, 0, nullptr, nullptr, nullptr},
      {"service", 0, NS, "Sharing service", "d 0 4 ~None~Facebook~Twitter~Email~Save",
       MEMBER_OFFSET(Sharing, service), nullptr, nullptr, nullptr},
      {"message", 0, NS, "Message", "s 1", MEMBER_OFFSET(Sharing, message), nullptr, nullptr, nullptr},
      {"url", 0, NS, "URL", "s", MEMBER_OFFSET(Sharing, url), nullptr, nullptr, nullptr},
      {"attach_file", 0, NS, "Attach file", "s", MEMBER_OFFSET(Sharing, attachFile), nullptr, set_attach_file,
       nullptr},
      {"addScreenshot", 0, NS, "Add current screen picture", "p()", 0, p_addScreenshot, nullptr, nullptr},
      {"removeImage", 0, NS, "Remove image", "p()", 0, p_removeImage, nullptr, nullptr},
      {"supported", 0, RO, "Is sharing suported?", "d 0 1", MEMBER_OFFSET(Sharing, supported), nullptr, nullptr,
       nullptr},
      {"select", 0, NS, "Display the selection popup", "p(s prompt,o function)", 0, p_select, nullptr, nullptr},
      {"execute", 0, NS, "Execute the sharing action", "p()", 0, p_execute, nullptr, nullptr},
      {"HTML", 0, RO, "Sharing HTML", "s", 0, get_HTML, nullptr, nullptr},
      {"can_shop", 0, RO, "Is shopping available?", "d 0 1", 0, get_can_shop, nullptr, nullptr},
      {"initiate", 0, NS, "simulate sharing button click", "p(d code)", 0, p_initiate, nullptr, nullptr},
      {"tip_units", 0, RO, "tip units", "d", 0, get_tip_units, nullptr, nullptr},
      {"tip_value", 0, RO, "tip value", "d", 0, get_tip_value, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(table));
  return table;
}

// param is bound to this address, which is one reason the class can't be copied.
Sharing::Sharing(std::string homeDir) : homeDir(std::move(homeDir)), param(getParamTable(), this) {}

// Defined here because deleting the picture needs the full TextureImage type, which the header
// only declares.
Sharing::~Sharing() = default;

void Sharing::setAttachFile(const SString& path) {
  // The length is tested before the first character is read. With home "/home/u", "a.png" becomes
  // "/home/u/a.png", while "/tmp/a.png" stays as it is.
  if (path.len() > 0 && path.c_str()[0] == '/')
    attachFile = path;
  else
    attachFile = SString((homeDir + "/" + text(path)).c_str());
}

void Sharing::addScreenshot() {
  // Dropped before the capture, so a missing hook or a null result leaves no picture rather than
  // an outdated one. The captured picture is owned from here on.
  picture.reset();
  if (guiServices().captureScreen) picture.reset(guiServices().captureScreen());
}

void Sharing::removeImage() { picture.reset(); }

void Sharing::select(const SString& prompt, const ExtValue& f) {
  // The type is tested first, since asObject() is meant for object values only. Anything that is
  // no FunctionReference is stored as null, which callSelectFunction then skips.
  const bool isFunction =
      f.getType() == TypeObject && f.asObject().getTarget("FunctionReference", true, false) != nullptr;
  selectFunction = isFunction ? f : ExtValue();
  // Set before the popup is shown, so the function is already in place if the popup leads straight
  // to a share. Neither it nor the hook is cleared afterwards: they serve later shares until the
  // next select.
  prepareHook = &Sharing::callSelectFunction;
  if (guiServices().showShareSelection) guiServices().showShareSelection(text(prompt));
}

void Sharing::callSelectFunction(Sharing& request) {
  if (request.selectFunction.getType() != TypeObject) return;
  ExtValue argument;
  const ExtValue* arguments[1] = {&argument};
  ExtValue result;
  // The result is ignored; the function has its effect by changing the members of the Sharing
  // object.
  VMachine::callFunctionReference(request.selectFunction.asObject(), arguments, 1, result);
}

void Sharing::execute() {
  // Only passes the request on; the prepare hook is run by the share action through
  // runPrepareHook, not here.
  if (guiServices().shareRequest) guiServices().shareRequest();
}

void Sharing::initiate(int32_t code) {
  // The code comes straight from a script, so it is checked here; both ends of the range are
  // valid.
  if (code < ScriptGUIElement::FIRST_SHARE_ID || code > ScriptGUIElement::LAST_SHARE_ID) return;
  if (guiServices().sharePageButton) guiServices().sharePageButton(code);
}

void Sharing::runPrepareHook() {
  // Null until the first select.
  if (prepareHook) prepareHook(*this);
}
