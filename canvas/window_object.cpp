// canvas/window_object.cpp - the property table of the script class Window and its accessors.
#include "canvas/window_object.h"

#include "canvas/canvas_drawing.h"
#include "canvas/dcanvas_window.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/script_handle.h"

namespace {

// The cast is right only because wrap() hands over exactly a DCanvasWindow pointer as void*. A
// pointer to one of its bases could have a different address and must not be stored there. Null
// stays null.
DCanvasWindow* self(void* object) { return static_cast<DCanvasWindow*>(object); }

void get_style(void* o, ExtValue* r) { r->setInt(self(o)->style); }
// Reports a change even when the new value equals the old one, as do the other setters here.
// Unlike the position setters, it leaves changeCount alone.
int set_style(void* o, const ExtValue* v) {
  self(o)->style = v->getInt();
  return PSET_CHANGED;
}

void get_title(void* o, ExtValue* r) { r->setString(self(o)->title); }
int set_title(void* o, const ExtValue* v) {
  self(o)->title = v->getString();
  return PSET_CHANGED;
}

void get_backcolor(void* o, ExtValue* r) {
  const uint8_t* b = self(o)->background;
  // Red ends up in the lowest byte: bytes 0x11, 0x22, 0x33, 0x44 read as 0x44332211. Shifting as
  // uint32_t keeps an alpha of 0x80 or more from overflowing a signed int; scripts then see a
  // negative number.
  r->setInt(int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24));
}
int set_backcolor(void* o, const ExtValue* v) {
  int r, g, b, a;
  CanvasDrawing::unpackColor(v->getInt(), r, g, b, a);
  uint8_t* bg = self(o)->background;
  // Stored in the order red, green, blue, alpha, which is the order get_backcolor packs them in.
  bg[0] = uint8_t(r), bg[1] = uint8_t(g), bg[2] = uint8_t(b), bg[3] = uint8_t(a);
  return PSET_CHANGED;
}

// Moving by a script neither keeps the window inside nor asks for a redraw.
void get_pos_x(void* o, ExtValue* r) { r->setInt(self(o)->x); }
int set_pos_x(void* o, const ExtValue* v) {
  self(o)->x = v->getInt();
  self(o)->changeCount++;
  return PSET_CHANGED;
}

void get_pos_y(void* o, ExtValue* r) { r->setInt(self(o)->y); }
int set_pos_y(void* o, const ExtValue* v) {
  self(o)->y = v->getInt();
  self(o)->changeCount++;
  return PSET_CHANGED;
}

void get_size_x(void* o, ExtValue* r) { r->setInt(self(o)->width); }
int set_size_x(void* o, const ExtValue* v) {
  // Width and height go through setSize together with the other dimension as it stands, so a
  // script that sets both properties resizes the window twice.
  self(o)->setSize(v->getInt(), self(o)->height);
  return PSET_CHANGED;
}

void get_size_y(void* o, ExtValue* r) { r->setInt(self(o)->height); }
int set_size_y(void* o, const ExtValue* v) {
  self(o)->setSize(self(o)->width, v->getInt());
  return PSET_CHANGED;
}

void get_client(void* o, ExtValue* r) { *r = self(o)->getClientValue(); }
int set_client(void* o, const ExtValue* v) {
  self(o)->setScriptClientValue(*v);
  return PSET_CHANGED;
}

constexpr int32_t kMember = PARAM_INSTANCEMEMBER;

// Member offsets are 0 because each property is reached through its get and set functions. The 8
// in the first row counts the property rows, so a new property has to raise it; the row with a
// null name ends the table.
constexpr ParamEntry windowTable[] = {
    {"Window", 1, 8, "Window",
     "A decorated window on the 2D canvas. There is no static Window object: Window objects come from the display "
     "object (createWindow, messagesWindow).",
     0, nullptr, nullptr, nullptr},
    {"style", 0, kMember, "window style", "d", 0, get_style, set_style,
     "bitfield:\n1 - border\n2 - title\n4 - Opaque background\n8 - Close button\n16 - resizable"},
    {"title", 0, kMember, "title", "s", 0, get_title, set_title, nullptr},
    {"backcolor", 0, kMember, "background color", "d", 0, get_backcolor, set_backcolor,
     "format: 0xAABBGGRR (alpha,blue,green,red)"},
    {"pos_x", 0, kMember, "x position", "d", 0, get_pos_x, set_pos_x, nullptr},
    {"pos_y", 0, kMember, "y position", "d", 0, get_pos_y, set_pos_y, nullptr},
    {"size_x", 0, kMember, "width", "d", 0, get_size_x, set_size_x, nullptr},
    {"size_y", 0, kMember, "height", "d", 0, get_size_y, set_size_y, nullptr},
    {"client", 0, kMember, "client", "o", 0, get_client, set_client, "what is displayed in the window"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(windowTable));

}  // namespace

Param& WindowObject::getStaticParam() {
  // A function-local static is built once, on the first call, and shared by all windows. It has no
  // target of its own; wrap supplies the window.
  static Param param(windowTable);
  return param;
}

ExtObject WindowObject::wrap(DCanvasWindow* window) {
  // The window is dereferenced for its anchor, so it must not be null.
  return window->scriptAnchor.get(static_cast<void*>(window), getStaticParam());
}

DCanvasWindow* WindowObject::fromObject(const ExtValue& value, bool warn) {
  // targetOf is given the class name to match, and a null result passes through the cast
  // unchanged.
  return self(ScriptHandle::targetOf(value, "Window", warn));
}
