// desktop/scriptgui/script_gui_element_table.cpp - the script class GUIElement: one table of members for every element kind.
//
// Each member does what fits the element's kind; for the other kinds a
// getter gives null and a setter or procedure changes nothing, except where
// a row says otherwise (font and mode always read 0, selected reads 0,
// gui_owner_item -1).
#include "desktop/scriptgui/script_gui_element.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_chain_layout.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/scriptgui/anim_text_edit.h"
#include "desktop/scriptgui/bubble_target2.h"
#include "desktop/scriptgui/decor_table.h"
#include "desktop/scriptgui/hybrid_text_control.h"
#include "desktop/scriptgui/model_image.h"
#include "desktop/scriptgui/obj3d.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "desktop/scriptgui/script_rectangle.h"
#include "desktop/scriptgui/script_transform.h"
#include "desktop/scriptgui/vn_gui_blocker.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "model/geno.h"
#include "script/classes/orient_object.h"
#include "script/classes/vector_object.h"
#include "sim/population/creature.h"
#include <GL/gl.h>
#include <algorithm>
#include <string>

namespace {

using E = ScriptGUIElement;

// The member functions below receive the element as an untyped pointer. The cast holds because
// this table is served only as the class of ScriptGUIElement.
E* self(void* object) { return static_cast<E*>(object); }
// Copies by length, so a zero byte inside the script's text does not cut it short.
std::string text(const SString& s) { return std::string(s.c_str(), s.len()); }

// The element's control as T when the element is of that kind, else null.
template <class T>
T* as(void* object, int32_t kind) {
  // The kind number is the sole proof of the control's class, as the cast is unchecked. An element
  // must therefore be created with a control that matches its kind.
  E* e = self(object);
  return e->kind == kind ? static_cast<T*>(e->control) : nullptr;
}
GUIControl* control(void* o) { return self(o)->control; }
HelpBubble* helpBubbleOf(void* o) {
  // Null has three causes: the element is no bubble, it has no bubble at the moment, or its bubble
  // is of another class than HelpBubble.
  auto* target = as<BubbleTarget2>(o, E::BUBBLE);
  return target ? dynamic_cast<HelpBubble*>(target->getBubble()) : nullptr;
}
SString textureName(const GUITextureRef& ref) {
  // A reference without a texture gives an empty name.
  return ref.texture ? SString(ref.texture->name.c_str()) : SString();
}
// Setters return this even where the element's kind ignored the value. They return 0 where they
// found the value already set or refused it.
int changed() { return PSET_CHANGED; }
ModelImage* modelOf(void* o) { return as<ModelImage>(o, E::MODEL); }
DecorTable* listOf(void* o) { return as<DecorTable>(o, E::LIST); }
// A text view's editor while it shows one (presentations 2 and 4), else null.
AnimTextEdit* editorOf(void* o) {
  auto* textView = as<HybridTextControl>(o, E::TEXTVIEW);
  return textView ? textView->activeEditor() : nullptr;
}
// A bubble places its bubble beside itself: it follows a move.
void placed(void* o) {
  // Only marks the bubble's control for layout; the bubble itself is placed when that layout runs.
  if (self(o)->kind == E::BUBBLE) control(o)->setNeedsLayout();
}

// --- name and text ---

void get_name(void* o, ExtValue* r) { r->setString(self(o)->name); }
int set_name(void* o, const ExtValue* v) {
  // A null name becomes "_", and rename then adds a number if that is taken in the context.
  self(o)->rename(v->isNull() ? SString("_") : v->getString());
  return changed();
}

void get_text(void* o, ExtValue* r) {
  // An element has one kind, so at most one of these tests passes. If none does, r keeps what it
  // held on entry; many getters below work the same way.
  if (auto* label = as<GUILabel>(o, E::LABEL)) r->setString(SString(label->getText().c_str()));
  if (auto* button = as<GUIButton>(o, E::BUTTON)) r->setString(SString(button->label.getText().c_str()));
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) r->setString(SString(field->getText().c_str()));
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) r->setString(SString(textView->getText().c_str()));
  // A viewer that has no creature reads as empty text, not as null.
  if (ModelImage* model = modelOf(o))
    r->setString(model->getCreature() ? model->getCreature()->getGeno().getGenotype() : SString());
}
int set_text(void* o, const ExtValue* v) {
  // Converted once for the controls that take std::string; the model branch goes back to the
  // script string to build its Geno.
  const std::string t = text(v->getString());
  if (auto* label = as<GUILabel>(o, E::LABEL)) label->setText(t);
  if (auto* button = as<GUIButton>(o, E::BUTTON)) button->setText(t);
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) field->setText(t);
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) textView->setText(t);
  // A bubble's text can be written but not read back, as get_text has no branch for it.
  if (HelpBubble* bubble = helpBubbleOf(o)) bubble->setText(t);
  // For a model viewer the text is a genotype, and the write replaces the model shown.
  if (ModelImage* model = modelOf(o)) model->setGenotype(Geno(v->getString()));
  return changed();
}

// --- pictures ---

void get_image(void* o, ExtValue* r) {
  // A button answers in one of three ways: the element it shows as its picture, the texture name
  // of its own icon, or nothing written when neither applies.
  if (auto* button = as<GUIButton>(o, E::BUTTON)) {
    // The picture element counts while the button still shows it (another button may have taken it).
    const ExtObject& picture = self(o)->imageElement;
    // Expiry is tested before fromValue, which logs an error for a stale value; reading the image
    // of a button whose picture element was removed stays silent.
    E* shown = picture.isEmpty() || picture.isExpired() ? nullptr : E::fromValue(ExtValue(picture));
    if (shown && shown->control == button->content)
      r->setObject(picture);
    else if (button->content == &button->icon && button->icon.texture.texture)
      r->setString(textureName(button->icon.texture));
  }
  if (auto* image = as<GUIImage>(o, E::IMAGE))
    if (image->texture.texture) r->setString(textureName(image->texture));
}
// The value means different things by kind: a texture name for an image, a 3D object for a model
// viewer, and for a button an element, a name or null.
int set_image(void* o, const ExtValue* v) {
  if (auto* image = as<GUIImage>(o, E::IMAGE)) image->setImage(text(v->getString()));
  if (ModelImage* model = modelOf(o)) {
    // A value that is not an object, or an object without a movable node, leaves the model as it
    // was, though the write still counts as a change.
    Obj3D* object = v->getType() == TypeObject ? Obj3D::fromValue(*v) : nullptr;
    if (INode3D* node = object ? object->movableTarget("image") : nullptr) model->setObjectNode(node);
    return changed();
  }
  auto* button = as<GUIButton>(o, E::BUTTON);
  if (!button) return changed();
  E* e = self(o);
  // An object that is no GUIElement ends up as null here and clears the button's picture further
  // down, just as a null value does.
  E* picture = v->getType() == TypeObject ? E::fromValue(*v) : nullptr;
  // A button inside the picture would hold itself; an edge group stays on its edge.
  if (picture && (button->hasAncestorOrSelf(picture->control) || picture->kind == E::ANCHOR_GROUP)) return 0;
  // Comes after the refusal above, so a refused write keeps the former picture and its handle.
  e->imageElement.reset();
  if (picture) {
    // A control can be the content of one button only, so the button that shows it now must let go
    // before this one takes it.
    E::leaveButton(picture->control);
    button->setContent(picture->control);
    // A counted handle is kept, not a pointer, so get_image can tell later that the picture
    // element was removed.
    e->imageElement = picture->makeValue();
  } else if (v->getType() == TypeObject || v->isNull()) {
    button->setImage("");
  } else {
    button->setImage(text(v->getString()));
    // The filter can be set only if the name led to a texture; otherwise the icon's reference is
    // empty.
    if (button->icon.texture.texture) button->icon.texture.texture->setMinFilter(GL_LINEAR);
  }
  // New content does not carry the button's tint, so it is applied again here with the same two
  // values as in rebuildButtonLook.
  button->content->color2 = e->style == 1 ? 0xccffffff : 0xffffffff;
  return changed();
}
// This and border_margin are the two halves of one setting: the slice fraction here and the slice
// size there, the same pair rebuildButtonLook fills in for a framed button.
void get_tex_margin(void* o, ExtValue* r) {
  if (auto* image = as<GUIImage>(o, E::IMAGE)) r->setDouble(image->sliceFraction);
}
int set_tex_margin(void* o, const ExtValue* v) {
  if (auto* image = as<GUIImage>(o, E::IMAGE)) image->sliceFraction = static_cast<float>(v->getDouble());
  return changed();
}
void get_border_margin(void* o, ExtValue* r) {
  if (auto* image = as<GUIImage>(o, E::IMAGE)) r->setDouble(image->sliceSize);
}
int set_border_margin(void* o, const ExtValue* v) {
  if (auto* image = as<GUIImage>(o, E::IMAGE)) image->sliceSize = static_cast<float>(v->getDouble());
  return changed();
}

// --- colours and alignment ---

void get_bgcolor(void* o, ExtValue* r) { r->setInt(static_cast<int32_t>(self(o)->bgcolor)); }
int set_bgcolor(void* o, const ExtValue* v) {
  E* e = self(o);
  // Script integers are signed: opaque black, 0xff000000, arrives as -16777216, and the cast
  // restores the bits.
  e->bgcolor = static_cast<uint32_t>(v->getInt());
  // The field is already stored here, which matters because rebuildButtonLook reads it. A blocker
  // colours its catcher instead of itself, and the other kinds use the control's first colour.
  if (e->kind == E::BUTTON)
    e->rebuildButtonLook();
  else if (auto* blocker = as<VNGUIBlocker>(o, E::BLOCKER))
    blocker->catcher.color = e->bgcolor;
  else
    e->control->color = e->bgcolor;
  e->control->invalidate();
  return changed();
}
void get_fgcolor(void* o, ExtValue* r) { r->setInt(static_cast<int32_t>(self(o)->fgcolor)); }
int set_fgcolor(void* o, const ExtValue* v) {
  E* e = self(o);
  e->fgcolor = static_cast<uint32_t>(v->getInt());
  // Only the normal caption takes the colour; the pressed caption keeps the one rebuildButtonLook
  // gave it.
  if (auto* button = as<GUIButton>(o, E::BUTTON)) {
    button->states[GUIButton::NORMAL].labelColour = e->fgcolor;
    button->updateAppearance();
  } else if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) {
    textView->setTextColour(e->fgcolor);
  } else {
    // Kinds other than buttons and text views use the control's second colour.
    e->control->color2 = e->fgcolor;
  }
  e->control->invalidate();
  return changed();
}

// The number is coded by kind: a label returns its own -1, 0 or 1, a button returns 1 when its
// picture is above the text, and a list returns 0 for horizontal and 1 for vertical.
void get_align(void* o, ExtValue* r) {
  if (auto* label = as<GUILabel>(o, E::LABEL)) r->setInt(label->hAlign);
  if (auto* button = as<GUIButton>(o, E::BUTTON)) r->setInt(button->contentAboveText ? 1 : 0);
  if (DecorTable* list = listOf(o)) r->setInt(list->isHorizontal() ? 0 : 1);
}
int set_align(void* o, const ExtValue* v) {
  const int32_t a = v->getInt();
  if (auto* label = as<GUILabel>(o, E::LABEL)) {
    label->hAlign = a;
    label->invalidate();
  }
  if (auto* button = as<GUIButton>(o, E::BUTTON)) {
    // Any number other than 1 puts the picture beside the text.
    button->contentAboveText = a == 1;
    button->setNeedsLayout();
  }
  // Only 0 is horizontal; any other number makes the list vertical.
  if (DecorTable* list = listOf(o)) list->setHorizontal(a == 0);
  // Here the number picks the scroll directions: 0 horizontal, 1 vertical, 2 both. Any other
  // value, such as 3, turns both off.
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) {
    scroll->horizontal = a == 0 || a == 2;
    scroll->vertical = a == 1 || a == 2;
  }
  return changed();
}
void get_valign(void* o, ExtValue* r) {
  if (auto* label = as<GUILabel>(o, E::LABEL)) r->setInt(label->vAlign);
}
int set_valign(void* o, const ExtValue* v) {
  if (auto* label = as<GUILabel>(o, E::LABEL)) {
    label->vAlign = v->getInt();
    label->invalidate();
  }
  // The list compares first, so writing the alignment it already has does not reload its items.
  if (DecorTable* list = listOf(o); list && list->valign != v->getInt()) {
    list->valign = v->getInt();
    list->reloadItems();
  }
  return changed();
}

// --- geometry ---

// Moves or resizes the control when the value differs; a write that changes nothing reports nothing.
int setPositionPart(void* o, int axis, double value) {
  GUIControl* c = control(o);
  Vec2f p = c->getPosition();
  const float f = static_cast<float>(value);
  // The comparison is made after narrowing to float. A script's 0.1 as a double never equals the
  // stored 0.1f, so without the narrowing every repeated write would count as a change.
  if ((axis == 0 ? p.x : p.y) == f) return 0;
  (axis == 0 ? p.x : p.y) = f;
  c->setPosition(p.x, p.y);
  c->invalidate();
  placed(o);
  return changed();
}
void get_x(void* o, ExtValue* r) { r->setDouble(control(o)->getPosition().x); }
int set_x(void* o, const ExtValue* v) { return setPositionPart(o, 0, v->getDouble()); }
void get_y(void* o, ExtValue* r) { r->setDouble(control(o)->getPosition().y); }
int set_y(void* o, const ExtValue* v) { return setPositionPart(o, 1, v->getDouble()); }
void get_width(void* o, ExtValue* r) { r->setDouble(control(o)->getWidth()); }
int set_width(void* o, const ExtValue* v) {
  // The other dimension is read back and passed on unchanged. Unlike x and y, a size write reports
  // a change even when the value is the same.
  control(o)->setSize(static_cast<float>(v->getDouble()), control(o)->getHeight());
  return changed();
}
void get_height(void* o, ExtValue* r) { r->setDouble(control(o)->getHeight()); }
int set_height(void* o, const ExtValue* v) {
  control(o)->setSize(control(o)->getWidth(), static_cast<float>(v->getDouble()));
  return changed();
}
void get_tooltip(void* o, ExtValue* r) { r->setString(SString(control(o)->tooltip.c_str())); }
int set_tooltip(void* o, const ExtValue* v) {
  control(o)->tooltip = text(v->getString());
  return changed();
}

// Keeps any rotation or scale of the transform.
void place(void* o, float x, float y, float w, float h) {
  // The common end of rect, absolute_rect, setRect and setPos; x and y must already be in the
  // parent's coordinates.
  GUIControl* c = control(o);
  c->setPosition(x, y);
  c->setSize(w, h);
  c->invalidate();
  placed(o);
}
void get_rect(void* o, ExtValue* r) {
  const Rectf rect = control(o)->getRect();
  // A new Rectangle built from four numbers: changing its fields does not move the control until
  // it is assigned back to rect.
  r->setObject(RectObj::makeValue(rect.x, rect.y, rect.width, rect.height));
}
int set_rect(void* o, const ExtValue* v) {
  RectObj* rect = RectObj::fromValue(*v);
  // Anything but a Rectangle is refused, and the element keeps its place.
  if (!rect) return 0;
  place(o, rect->x, rect->y, rect->width, rect->height);
  return changed();
}
// The GUI area's control: absolute rectangles are in its coordinates.
GUIControl& guiArea(void* o) { return self(o)->context->gui->getGroup(); }
void get_absolute_rect(void* o, ExtValue* r) {
  GUIControl* c = control(o);
  // The position is relative to the parent, so it is converted from there. A control at (10, 5) in
  // an unscaled parent at (100, 50) of the area gives (110, 55). Width and height are returned
  // unconverted.
  const Vec2f p = guiArea(o).convertPoint(c->getPosition(), c->getParent());
  r->setObject(RectObj::makeValue(p.x, p.y, c->getWidth(), c->getHeight()));
}
int set_absolute_rect(void* o, const ExtValue* v) {
  RectObj* rect = RectObj::fromValue(*v);
  if (!rect) return 0;
  GUIControl* parent = control(o)->getParent();
  Vec2f p{rect->x, rect->y};
  // The reverse of the getter: with the same parent, (110, 55) becomes (10, 5) again. A control
  // without a parent takes the numbers as they are.
  if (parent) p = parent->convertPoint(p, &guiArea(o));
  place(o, p.x, p.y, rect->width, rect->height);
  return changed();
}
void p_setRect(void* o, ExtValue* a, ExtValue* r) {
  // Arguments lie in reverse order, the last one in a[0]: setRect(1, 2, 30, 40) has 1 in a[3] and
  // 40 in a[0].
  place(o, static_cast<float>(a[3].getDouble()), static_cast<float>(a[2].getDouble()),
        static_cast<float>(a[1].getDouble()), static_cast<float>(a[0].getDouble()));
  r->setNull();
}
void p_setPos(void* o, ExtValue* a, ExtValue* r) {
  // The present size goes in again, so only the position changes.
  place(o, static_cast<float>(a[1].getDouble()), static_cast<float>(a[0].getDouble()), control(o)->getWidth(),
        control(o)->getHeight());
  r->setNull();
}
void get_transform(void* o, ExtValue* r) { r->setObject(TransformObj::makeValue(control(o)->transform)); }
int set_transform(void* o, const ExtValue* v) {
  TransformObj* t = TransformObj::fromValue(*v);
  if (!t) return 0;
  // Replaces the whole transform, rotation and scale included, where place would keep them.
  control(o)->setGeometry(t->transform);
  control(o)->invalidate();
  placed(o);
  return changed();
}
// (x, y, width, height, rel_x, rel_y, rel_width, rel_height), or (factors, offsets) as two Rectangles.
// The result shares its cell with the last argument: it is set after the arguments are read.
void p_setAutolayout(void* o, ExtValue* a, ExtValue* r) {
  float offsets[4], factors[4];
  // Both setAutolayout rows of the table share this procedure, and the type of the last argument
  // tells the two forms apart: an object means two Rectangles, anything else eight numbers.
  if (a[0].getType() == TypeObject) {
    // The factors are the first argument and therefore lie in a[1], with the offsets behind them
    // in a[0].
    RectObj* f = RectObj::fromValue(a[1]);
    RectObj* of = RectObj::fromValue(a[0]);
    if (!f || !of) {
      logPrintf("GUIElement", "setAutolayout", LOG_ERROR, "expected two Rectangles or eight numbers");
      r->setNull();
      return;
    }
    const float fo[4] = {of->x, of->y, of->width, of->height}, ff[4] = {f->x, f->y, f->width, f->height};
    std::copy(fo, fo + 4, offsets);
    std::copy(ff, ff + 4, factors);
  } else {
    // Undoes the reversed order: for i = 2 the width comes from a[5] and rel_width from a[1]; for
    // i = 3 the height comes from a[4] and rel_height from a[0].
    for (int i = 0; i < 4; i++) {
      offsets[i] = static_cast<float>(a[7 - i].getDouble());
      factors[i] = static_cast<float>(a[3 - i].getDouble());
    }
  }
  self(o)->setAutolayout(offsets, factors);
  r->setNull();
}
void get_minimal_rect(void* o, ExtValue* r) {
  // A size only: x and y are 0 whatever the control's position.
  const Vec2f s = control(o)->getPreferredSize();
  r->setObject(RectObj::makeValue(0, 0, s.x, s.y));
}

// --- font, selection, data and mode ---

void get_zero(void*, ExtValue* r) { r->setInt(0); }
int set_font(void* o, const ExtValue* v) {
  // The same font goes to whichever control the kind has. What must follow differs: a button lays
  // out again, a list reloads its items, and a text view refits its rows.
  SGFont* font = scriptGUIFont(v->getInt());
  if (auto* label = as<GUILabel>(o, E::LABEL)) label->font = font;
  if (auto* button = as<GUIButton>(o, E::BUTTON)) {
    button->label.font = font;
    button->setNeedsLayout();
  }
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) field->font = font;
  if (DecorTable* list = listOf(o)) {
    list->font = font;
    list->reloadItems();
  }
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) {
    // The font must be set before the refresh, which fits the rows to the height of the current
    // font.
    textView->setFont(font);
    self(o)->refreshTextView();
  }
  control(o)->invalidate();
  return changed();
}
void get_selected(void* o, ExtValue* r) {
  // Set first, so kinds without a selection, and text views without an active editor, read 0.
  r->setInt(0);
  if (self(o)->kind == E::BUTTON) r->setInt(self(o)->buttonSelected);
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) r->setInt(field->getCursor());
  if (AnimTextEdit* editor = editorOf(o)) r->setInt(editor->getCursor());
  if (ModelImage* model = modelOf(o)) r->setInt(model->selectedPart());
  if (DecorTable* list = listOf(o)) r->setInt(list->getHighlightedRow());
}
int set_selected(void* o, const ExtValue* v) {
  E* e = self(o);
  if (e->kind == E::BUTTON) {
    // The number is kept as written and read back unchanged, though the button's look only
    // distinguishes zero from non-zero.
    e->buttonSelected = v->getInt();
    e->rebuildButtonLook();
  }
  // For text fields and text editors the selection is the cursor position; for a model viewer it
  // is a part, and for a list a row.
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) field->setCursor(v->getInt());
  if (AnimTextEdit* editor = editorOf(o)) editor->setCursor(v->getInt());
  if (ModelImage* model = modelOf(o)) model->selectPart(v->getInt());
  if (DecorTable* list = listOf(o)) list->setSelectedRow(v->getInt());
  return changed();
}
void get_data(void* o, ExtValue* r) {
  // Only sliders can be read: the vertices given to a drawing are not returned.
  if (auto* slider = as<GUISlider>(o, E::SLIDER)) r->setDouble(slider->value);
}
// Items in pairs (x, y); an odd last item is left out, a null item counts as 0.
void setVertices(GUIPolygon& drawing, const ExtValue& value) {
  VectorObject* items = value.getType() == TypeObject ? VectorObject::fromObject(value.asObject(), false) : nullptr;
  // Tested before the clear, so a value that is no Vector leaves the drawing as it is, while an
  // empty Vector empties it.
  if (!items) return;
  drawing.clear();
  auto number = [&](int i) {
    const ExtValue* item = items->element(i);
    return item ? static_cast<float>(item->getDouble()) : 0.0f;
  };
  // Five items run for i = 0 and i = 2 and make two vertices; at i = 4 the test 5 < 5 fails, so
  // element(5) is never asked for.
  for (int i = 0; i + 1 < items->size(); i += 2) drawing.addVertex(Vec2f{number(i), number(i + 1)});
  drawing.invalidate();
}
int set_data(void* o, const ExtValue* v) {
  if (auto* drawing = as<GUIPolygon>(o, E::DRAWING)) setVertices(*drawing, *v);
  if (auto* slider = as<GUISlider>(o, E::SLIDER)) {
    slider->setValue(static_cast<float>(v->getDouble()));
    slider->invalidate();
  }
  return changed();
}
// ORDER DRAWING MODES: the indices of the help text.
constexpr int32_t drawingPrimitives[] = {GL_LINE_STRIP,     GL_LINE_LOOP,    GL_LINES,  GL_TRIANGLE_STRIP,
                                         GL_TRIANGLE_FAN,   GL_TRIANGLES,    GL_POINTS};
// Taken from the array itself, so the clamp in set_mode follows when a primitive is added.
constexpr int32_t DRAWING_MODE_COUNT = sizeof(drawingPrimitives) / sizeof(drawingPrimitives[0]);
int set_mode(void* o, const ExtValue* v) {
  const int32_t m = v->getInt();
  // The mode is clamped into the array before it serves as an index: 9 gives GL_POINTS and -1
  // gives GL_LINE_STRIP.
  if (auto* drawing = as<GUIPolygon>(o, E::DRAWING))
    drawing->primitive = drawingPrimitives[std::clamp(m, 0, DRAWING_MODE_COUNT - 1)];
  else if (auto* image = as<GUIImage>(o, E::IMAGE))
    image->mode = std::clamp<int32_t>(m, GUIImage::STRETCHED, GUIImage::TILED);
  else if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW))
    textView->setScriptMode(m, textView->editable);
  else if (ModelImage* model = modelOf(o)) {
    // The two low bits are independent: 1 shows the grid only, 2 the network only, 3 both, and 0
    // neither.
    model->setGrid(m & 1);
    model->setNetwork(m & 2);
  }
  control(o)->invalidate();
  return changed();
}

// --- buttons and text fields ---

void get_enabled(void* o, ExtValue* r) {
  // Buttons store the opposite flag, hence the swapped 0 and 1.
  if (auto* button = as<GUIButton>(o, E::BUTTON)) r->setInt(button->disabled ? 0 : 1);
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) r->setInt(field->editable ? 1 : 0);
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) r->setInt(textView->editable ? 1 : 0);
  // For a model viewer this member tells whether genotype mapping is used.
  if (ModelImage* model = modelOf(o)) r->setInt(model->usesGenotypeMapping() ? 1 : 0);
}
int set_enabled(void* o, const ExtValue* v) {
  const bool on = v->getInt() != 0;
  if (auto* button = as<GUIButton>(o, E::BUTTON)) button->disabled = !on;
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) {
    field->editable = on;
    // A field that is no longer editable must not go on holding the focus.
    if (!on) field->resignFocus();
  }
  // Mode and editability are set by one call, so the present mode is passed along; set_mode does
  // the same with the editable flag.
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) textView->setScriptMode(textView->scriptMode, on);
  if (ModelImage* model = modelOf(o)) model->useGenotypeMapping(on);
  control(o)->invalidate();
  return changed();
}
void get_autorepeat(void* o, ExtValue* r) {
  if (auto* button = as<GUIButton>(o, E::BUTTON)) r->setInt(button->autoRepeat ? 1 : 0);
}
int set_autorepeat(void* o, const ExtValue* v) {
  if (auto* button = as<GUIButton>(o, E::BUTTON)) button->autoRepeat = v->getInt() != 0;
  return changed();
}
int set_style(void* o, const ExtValue* v) {
  E* e = self(o);
  const int32_t style = v->getInt();
  // Writing the current style ends here, which spares a button its rebuild and a list its reload.
  if (style == e->style) return 0;
  // Stored before the rebuild that reads it. The style row of the table has no getter but an
  // offset, so scripts read this field directly.
  e->style = style;
  if (e->kind == E::BUTTON) e->rebuildButtonLook();
  // Opaque white for any non-zero style, opaque black for 0.
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) field->background.color2 = style ? 0xffffffff : 0xff000000;
  if (ModelImage* model = modelOf(o)) model->shadow = style != 0;
  if (DecorTable* list = listOf(o)) {
    list->invisibleSelection = style;
    // The rows are reloaded so that they take up the changed selection style.
    list->reloadItems();
  }
  e->control->invalidate();
  return changed();
}
void get_feedback(void* o, ExtValue* r) {
  if (auto* button = as<GUIButton>(o, E::BUTTON)) r->setInt(button->soundKind);
}
int set_feedback(void* o, const ExtValue* v) {
  if (auto* button = as<GUIButton>(o, E::BUTTON)) button->soundKind = v->getInt();
  return changed();
}

// --- visibility, tree and focus ---

void clearFocus(GUIControl* c) {
  // A control that is not in a tree has no root, and then there is no focus to clear.
  if (GUIRoot* root = c->getRoot()) root->setFocus(nullptr);
}
void get_visible(void* o, ExtValue* r) { r->setInt(control(o)->visible ? 1 : 0); }
int set_visible(void* o, const ExtValue* v) {
  GUIControl* c = control(o);
  const bool on = v->getInt() != 0;
  // Showing what is already shown does nothing, so repeated writes neither cancel touches nor take
  // the focus away.
  if (on == c->visible) return 0;
  c->setVisible(on);
  // A control hidden in the middle of a touch would otherwise remain the target of that touch.
  if (!on) c->cancelTouches(true);
  c->invalidate();
  // Among the possible parents, only a chain layout is asked here to lay its children out again.
  if (auto* chain = dynamic_cast<GUIChainLayout*>(c->getParent())) chain->setNeedsLayout();
  // A blocker that appears takes the focus from whatever had it, so that keys no longer go to a
  // control it is meant to cover.
  if (on && self(o)->kind == E::BLOCKER) clearFocus(c);
  return changed();
}
void p_addTo(void* o, ExtValue* a, ExtValue* r) {
  // A value that is not an object, or names no living element, is ignored. The outcome of addTo is
  // not passed on: the script gets null whether the move was made or refused.
  if (E* parent = a[0].getType() == TypeObject ? E::fromValue(a[0]) : nullptr) self(o)->addTo(parent);
  r->setNull();
}
// Reads as the presence of a focus root on the control, which is where takeFocus and resignFocus
// show their effect.
void get_focus(void* o, ExtValue* r) { r->setInt(control(o)->focusRoot ? 1 : 0); }
int set_focus(void* o, const ExtValue* v) {
  if (v->getInt())
    control(o)->takeFocus();
  else
    control(o)->resignFocus();
  return changed();
}

// --- scroll areas ---

// Lists scroll too: their content position reads, though only scroll areas are moved by a write.
GUIScroll* scrolledOf(void* o) {
  // The list is returned as its GUIScroll base; for any other kind listOf gives null, and so does
  // this.
  if (GUIScroll* scroll = as<GUIScroll>(o, E::SCROLL)) return scroll;
  return listOf(o);
}
void get_scroll_x(void* o, ExtValue* r) {
  if (GUIScroll* scroll = scrolledOf(o)) r->setDouble(scroll->getContentPosition().x);
}
void get_scroll_y(void* o, ExtValue* r) {
  if (GUIScroll* scroll = scrolledOf(o)) r->setDouble(scroll->getContentPosition().y);
}
constexpr float SCROLL_DURATION = 0.5f;  // seconds
int scrollTo(void* o, int axis, double value) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) {
    // Starts from the present position and replaces one coordinate, so the call names a complete
    // target point. The movement is animated, not a jump.
    Vec2f target = scroll->getContentPosition();
    (axis == 0 ? target.x : target.y) = static_cast<float>(value);
    scroll->scrollTo(true, guiEaseSmooth, target, SCROLL_DURATION);
  }
  return changed();
}
int set_scroll_x(void* o, const ExtValue* v) { return scrollTo(o, 0, v->getDouble()); }
int set_scroll_y(void* o, const ExtValue* v) { return scrollTo(o, 1, v->getDouble()); }
void get_scroll_w(void* o, ExtValue* r) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) r->setDouble(scroll->getContentSize().x);
}
void get_scroll_h(void* o, ExtValue* r) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) r->setDouble(scroll->getContentSize().y);
}
int setContentSizePart(void* o, int axis, double value) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) {
    // Both dimensions are set in one call, so the other one is read back and kept. Unlike a scroll
    // position, the size is set without animation.
    Vec2f s = scroll->getContentSize();
    (axis == 0 ? s.x : s.y) = static_cast<float>(value);
    scroll->setContentSize(s);
  }
  return changed();
}
int set_scroll_w(void* o, const ExtValue* v) { return setContentSizePart(o, 0, v->getDouble()); }
int set_scroll_h(void* o, const ExtValue* v) { return setContentSizePart(o, 1, v->getDouble()); }
void get_page_w(void* o, ExtValue* r) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) r->setDouble(scroll->pageSize.x);
}
void get_page_h(void* o, ExtValue* r) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) r->setDouble(scroll->pageSize.y);
}
int set_page_w(void* o, const ExtValue* v) {
  // Written directly to the scroll area, one coordinate at a time; lists are not affected.
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) scroll->pageSize.x = static_cast<float>(v->getDouble());
  return changed();
}
int set_page_h(void* o, const ExtValue* v) {
  if (auto* scroll = as<GUIScroll>(o, E::SCROLL)) scroll->pageSize.y = static_cast<float>(v->getDouble());
  return changed();
}

// --- sliders and text fields: range ---

// Other kinds leave the result as the property machinery preset it.
void get_min(void* o, ExtValue* r) {
  if (auto* slider = as<GUISlider>(o, E::SLIDER)) r->setDouble(slider->minimum);
}
int set_min(void* o, const ExtValue* v) {
  if (auto* slider = as<GUISlider>(o, E::SLIDER)) slider->minimum = static_cast<float>(v->getDouble());
  return changed();
}
void get_max(void* o, ExtValue* r) {
  if (auto* slider = as<GUISlider>(o, E::SLIDER)) r->setDouble(slider->maximum);
  // A text field uses this member for its greatest length and returns an integer, where a slider
  // returns a float.
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) r->setInt(field->maxLength);
}
int set_max(void* o, const ExtValue* v) {
  if (auto* slider = as<GUISlider>(o, E::SLIDER)) slider->maximum = static_cast<float>(v->getDouble());
  // A negative length is stored as 0.
  if (auto* field = as<GUITextField>(o, E::TEXTFIELD)) field->maxLength = std::max(0, v->getInt());
  return changed();
}

// --- animation ---

void p_animSetBegin(void* o, ExtValue*, ExtValue* r) {
  // First of three steps: a script saves the start, changes the geometry and saves the end, then
  // calls startAnimation. Each step goes through animatedControl, so all three work on the same
  // control, which for a blocker is its catcher.
  self(o)->animatedControl()->animSaveStart();
  r->setNull();
}
void p_animSetEnd(void* o, ExtValue*, ExtValue* r) {
  self(o)->animatedControl()->animSaveEnd();
  r->setNull();
}
void p_startAnimation(void* o, ExtValue* a, ExtValue* r) {
  // The argument is the duration; the course is always the smooth easing.
  self(o)->animatedControl()->animStart(guiEaseSmooth, static_cast<float>(a[0].getDouble()));
  r->setNull();
}

// --- text views ---

void get_row_height(void* o, ExtValue* r) {
  // The height is reported as an integer, and a write is cut to one too, although the table
  // declares the member as a float.
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) r->setInt(textView->rowHeight);
  if (DecorTable* list = listOf(o)) r->setInt(list->defaultRowHeight);
}
int set_row_height(void* o, const ExtValue* v) {
  if (auto* textView = as<HybridTextControl>(o, E::TEXTVIEW)) textView->setRowHeight(v->getInt());
  if (DecorTable* list = listOf(o)) list->setRowHeight(v->getInt());
  return changed();
}
// A Vector: (from, to) pairs animated; an integer: a key code; a text: typed at the cursor.
void p_edit(void* o, ExtValue* a, ExtValue* r) {
  // Without an active editor the call changes nothing and still returns null.
  if (AnimTextEdit* editor = editorOf(o)) {
    const ExtValue& v = a[0];
    VectorObject* pairs = v.getType() == TypeObject ? VectorObject::fromObject(v.asObject(), false) : nullptr;
    if (pairs) {
      AnimTextEdit::Segments segments;
      auto textAt = [](VectorObject* items, int i) {
        // A missing or null item counts as empty text, so the one-item pair ["a"] becomes ("a",
        // ""), a deletion.
        const ExtValue* item = i < items->size() ? items->element(i) : nullptr;
        return item ? text(item->getString()) : std::string();
      };
      // An item that is itself a Vector gives a (from, to) pair; any other stands for text that
      // stays, paired with itself. ["Hello ", ["cat", "dog"]] becomes ("Hello ", "Hello ") and
      // ("cat", "dog").
      for (int i = 0; i < pairs->size(); i++) {
        const ExtValue* item = pairs->element(i);
        VectorObject* pair =
            item && item->getType() == TypeObject ? VectorObject::fromObject(item->asObject(), false) : nullptr;
        if (pair)
          segments.emplace_back(textAt(pair, 0), textAt(pair, 1));
        else
          segments.emplace_back(textAt(pairs, i), textAt(pairs, i));
      }
      // The segments are handed over together after the loop, so the editor animates them as one
      // edit.
      editor->animate(segments);
    } else if (v.getType() == TypeInt) {
      // Only a true integer is a key code: the text "13" is typed as two characters, and a
      // floating-point number is ignored.
      editor->key(v.getInt(), 0);
    } else if (v.getType() == TypeString && v.asString().len() > 0) {
      editor->type(text(v.asString()));
    }
  }
  r->setNull();
}

// --- contexts ---

void get_gui_owner(void* o, ExtValue* r) {
  // A context without an owner writes no result.
  if (E* owner = self(o)->context->owner) r->setObject(owner->makeValue());
}
void get_gui_owner_item(void* o, ExtValue* r) {
  const ScriptGUIContext* c = self(o)->context;
  // ownerItem is used only when the owner is a list: an element in the context of row 3 reads 3,
  // and elements elsewhere read -1.
  r->setInt(c->owner && c->owner->kind == E::LIST ? c->ownerItem : -1);
}
void get_gui(void* o, ExtValue* r) { r->setObject(self(o)->context->makeValue()); }

// --- model viewers ---

void get_orient(void* o, ExtValue* r) {
  // Gives a new Orient object made from the trackball's present orientation; the table offers no
  // setter for it.
  if (ModelImage* model = modelOf(o)) r->setObject(Orient_Ext::newObject(model->getTrackball().getOrient()));
}

// --- lists ---

// Procedures of Vector lists: the items' Vector, else null (the result stays null).
VectorObject* vectorListOf(void* o) {
  DecorTable* list = listOf(o);
  // Null has two causes, an element that is no list and a list that gets its items from a
  // callback; the callers treat both as nothing to do.
  return list ? list->itemVector() : nullptr;
}
// The arguments may share a cell with the result: each procedure reads them first.
void p_addItem(void* o, ExtValue* a, ExtValue* r) {
  DecorTable* list = listOf(o);
  if (!list) return r->setNull();
  VectorObject* items = list->itemVector();
  // A callback list has no Vector to add to: it only reloads and answers with its last row, so a
  // count of 5 gives 4 and an empty list gives -1.
  const int index = items ? items->add(a[0]) : list->count() - 1;
  list->reloadItems();
  r->setInt(index);
}
void p_insertItem(void* o, ExtValue* a, ExtValue* r) {
  DecorTable* list = listOf(o);
  if (!list) return r->setNull();
  // The position is the first argument and so lies in a[1]; the data is in a[0].
  const int position = a[1].getInt();
  // The last argument separates insertion from replacement: true here makes room for a new item,
  // false in setItem overwrites the one at that position.
  if (VectorObject* items = list->itemVector()) items->setOrInsert(position, a[0], true);
  list->reloadItems();
  // The position asked for is returned as it was given, also for a callback list, where nothing
  // was inserted.
  r->setInt(position);
}
void p_getItem(void* o, ExtValue* a, ExtValue* r) {
  DecorTable* list = listOf(o);
  // Read before the result is written, since r may be the same cell as a[0].
  const int index = a[0].getInt();
  if (list)
    *r = list->getItem(index);
  else
    r->setNull();
}
void p_setItem(void* o, ExtValue* a, ExtValue* r) {
  if (VectorObject* items = vectorListOf(o)) {
    items->setOrInsert(a[1].getInt(), a[0], false);
    // Changing the Vector alone does not touch the rows on screen, so each procedure that edits it
    // reloads the list afterwards.
    listOf(o)->reloadItems();
  }
  r->setNull();
}
void p_removeItem(void* o, ExtValue* a, ExtValue* r) {
  if (VectorObject* items = vectorListOf(o)) {
    // Wrapped as a fresh integer value, so an index computed as 2.0 reaches the Vector as 2.
    items->remove(ExtValue(a[0].getInt()));
    listOf(o)->reloadItems();
  }
  r->setNull();
}
void p_removeAllItems(void* o, ExtValue*, ExtValue* r) {
  if (VectorObject* items = vectorListOf(o)) {
    items->clear();
    listOf(o)->reloadItems();
  }
  r->setNull();
}
// The built cell of a row inside the count, else null.
GUIControl* builtRow(void* o, int index) {
  DecorTable* list = listOf(o);
  // The range is tested before the cell is looked up, so a negative index or one equal to the
  // count gives null. A row inside the range may also have no cell yet.
  return list && index >= 0 && index < list->count() ? list->builtCell(index) : nullptr;
}
void p_getItemRect(void* o, ExtValue* a, ExtValue* r) {
  // The index is read before r is cleared, because the two may share a cell. The null set next is
  // then the answer for both early returns.
  GUIControl* cell = builtRow(o, a[0].getInt());
  r->setNull();
  if (!cell) return;
  DecorTable* list = listOf(o);
  const Rectf inList = list->convertRect(Rectf{0, 0, cell->getWidth(), cell->getHeight()}, cell);
  // A built row can lie outside the visible part, so its overlap with the list is tested. A row 40
  // high at y = -20 counts as seen; at y = -40 it ends exactly on the edge and does not.
  const bool seen = inList.x < list->getWidth() && inList.x + inList.width > 0 && inList.y < list->getHeight() &&
                    inList.y + inList.height > 0;
  if (!seen) return;
  // The result is in the GUI area's coordinates, like absolute_rect, and covers the whole row even
  // when only part of it is visible.
  const Vec2f p = guiArea(o).convertPoint(Vec2f{0, 0}, cell);
  r->setObject(RectObj::makeValue(p.x, p.y, cell->getWidth(), cell->getHeight()));
}
void p_getItemGUI(void* o, ExtValue* a, ExtValue* r) {
  // The cast relies on lists building only cells of their own Cell type; a null from builtRow
  // passes through and is caught by the next test.
  auto* cell = static_cast<DecorTable::Cell*>(builtRow(o, a[0].getInt()));
  if (cell && cell->context)
    r->setObject(cell->context->makeValue());
  else
    r->setNull();
}
void p_scrollIntoView(void* o, ExtValue* a, ExtValue* r) {
  DecorTable* list = listOf(o);
  const int index = a[0].getInt();
  // An index outside the list is ignored without an error.
  if (list && index >= 0 && index < list->count()) list->scrollToRow(index, true, false);
  r->setNull();
}
void get_items(void* o, ExtValue* r) {
  // The items come back as the list holds them, be they a Vector or a callback function.
  if (DecorTable* list = listOf(o)) *r = list->getItems();
}
int set_items(void* o, const ExtValue* v) {
  if (DecorTable* list = listOf(o)) list->setItems(*v);
  return changed();
}
void get_item_count(void* o, ExtValue* r) {
  if (DecorTable* list = listOf(o)) r->setInt(list->count());
}
int set_item_count(void* o, const ExtValue* v) {
  // Goes to the count used with a callback; for a Vector list the number follows from the Vector.
  if (DecorTable* list = listOf(o)) list->setCallbackCount(v->getInt());
  return changed();
}
void get_item_display(void* o, ExtValue* r) {
  if (DecorTable* list = listOf(o)) *r = list->getDisplay();
}
int set_item_display(void* o, const ExtValue* v) {
  if (DecorTable* list = listOf(o)) list->setDisplay(*v);
  return changed();
}
void get_item_layout(void* o, ExtValue* r) {
  if (DecorTable* list = listOf(o)) *r = list->getLayout();
}
int set_item_layout(void* o, const ExtValue* v) {
  if (DecorTable* list = listOf(o)) list->setLayout(*v);
  return changed();
}

// No member is saved, as every row carries this flag or RO, which contains it. A script has to
// build its elements anew.
constexpr int NS = PARAM_NOTSAVED;
// For the rows that have a getter but no setter. Procedures carry NS, although their setter is
// empty too.
constexpr int RO = PARAM_READONLY | PARAM_NOTSAVED;

// ORDER GUIELEMENT MEMBERS: scripts and saved shows number them in this order.
constexpr ParamEntry elementTable[] = {
    {"GUIElement", 1, 64, "GUIElement", "GUI element", 0, nullptr, nullptr, nullptr},
    {"name", 0, NS, "Name", "s", 0, get_name, set_name, nullptr},
    {"text", 0, NS, "Text", "s", 0, get_text, set_text, nullptr},
    {"image", 0, NS, "Image", "x", 0, get_image, set_image, nullptr},
    {"tex_margin", 0, NS, "Image texture margin", "f", 0, get_tex_margin, set_tex_margin, nullptr},
    {"border_margin", 0, NS, "Image border margin", "f", 0, get_border_margin, set_border_margin, nullptr},
    {"bgcolor", 0, NS, "Background color", "d", 0, get_bgcolor, set_bgcolor, nullptr},
    {"fgcolor", 0, NS, "Foreground color", "d", 0, get_fgcolor, set_fgcolor, nullptr},
    {"align", 0, NS, "Alignment", "d", 0, get_align, set_align,
     "labels: -1/0/1 means left/center/right, buttons and lists: 0/1 means horizontal/vertical"},
    {"valign", 0, NS, "Vertical alignment", "d", 0, get_valign, set_valign, "-1/0/1 means top/center/bottom"},
    {"x", 0, NS, "X coordinate", "f", 0, get_x, set_x, nullptr},
    {"y", 0, NS, "Y coordinate", "f", 0, get_y, set_y, nullptr},
    {"width", 0, NS, "Width", "f", 0, get_width, set_width, nullptr},
    {"height", 0, NS, "Height", "f", 0, get_height, set_height, nullptr},
    {"tooltip", 0, NS, "Tooltip", "s", 0, get_tooltip, set_tooltip, nullptr},
    {"row_height", 0, NS, "Row height", "f", 0, get_row_height, set_row_height, nullptr},
    {"addItem", 0, NS, "Add list item", "p d(x data)", 0, p_addItem, nullptr, nullptr},
    {"insertItem", 0, NS, "Insert list item", "p d(d position,x data)", 0, p_insertItem, nullptr, nullptr},
    {"getItem", 0, NS, "Get list item data", "p x(d index)", 0, p_getItem, nullptr, nullptr},
    {"setItem", 0, NS, "Modify list item", "p(d index,x data)", 0, p_setItem, nullptr, nullptr},
    {"getItemRect", 0, NS, "Get list item geometry", "p oRect(d index)", 0, p_getItemRect, nullptr,
     "Returns null if the requested item is scrolled out of view."},
    {"getItemGUI", 0, NS, "Get list item GUIContext", "p x(d index)", 0, p_getItemGUI, nullptr,
     "Returns null if the requested item is scrolled out of view."},
    {"removeItem", 0, NS, "Remove list item", "p(d index)", 0, p_removeItem, nullptr, nullptr},
    {"removeAllItems", 0, NS, "Remove all list items", "p()", 0, p_removeAllItems, nullptr, nullptr},
    {"items", 0, NS, "List items", "x", 0, get_items, set_items,
     "Items can be a Vector or a callback function returning the item for a given index. Any object can be an "
     "item, the built-in display supports string and Vector items, e.g.\n"
     "list.addItem(\"string item\");\nlist.addItem([\"item text\",\"picture\"]);"},
    {"item_count", 0, NS, "Number of items", "d", 0, get_item_count, set_item_count,
     "Read-only for Vector lists (reflects the Vector size). A callback list's count must be set explicitly; "
     "setting it last triggers the refresh (the only list property that does so), e.g.\n"
     "list.items = function itemFor;\nlist.item_count = 1000;"},
    {"item_display", 0, NS, "List item display function", "x", 0, get_item_display, set_item_display,
     "Called when the item is constructed or updated. Use GUI.newXXX() to add the item's elements. Items are "
     "reused, so check that an element exists before adding it."},
    {"item_layout", 0, NS, "List item layout function", "x", 0, get_item_layout, set_item_layout,
     "Called when the item is resized, after item_display. Place the elements inside GUI.rect."},
    {"rect", 0, NS, "Position and dimensions", "oRectangle", 0, get_rect, set_rect, nullptr},
    {"absolute_rect", 0, NS, "Rect in screen coordinates", "oRectangle", 0, get_absolute_rect, set_absolute_rect,
     nullptr},
    {"setRect", 0, NS, "Set rectangle", "p(f x,f y,f width,f height)", 0, p_setRect, nullptr, nullptr},
    {"setPos", 0, NS, "Set position", "p(f x,f y)", 0, p_setPos, nullptr, nullptr},
    {"transform", 0, NS, "Transformation", "oTransform", 0, get_transform, set_transform, nullptr},
    {"setAutolayout", 0, NS, "Define automatic layout",
     "p(f x,f y,f width,f height,f rel_x,f rel_y,f rel_width,f_rel_height)", 0, p_setAutolayout, nullptr,
     "rel_* values refer to the parent element's dimensions"},
    {"setAutolayout", 0, NS, "Define automatic layout", "p(oRectangle factors,oRectangle offsets)", 0,
     p_setAutolayout, nullptr, "factors refer to the parent element's dimensions"},
    {"minimal_rect", 0, RO, "Minimal size", "oRectangle", 0, get_minimal_rect, nullptr, nullptr},
    {"font", 0, NS, "Font", "d 0 5 ~Small~Small bold~Standard~Big~Outline~Bold", 0, get_zero, set_font, nullptr},
    {"selected", 0, NS, "Selection state", "d", 0, get_selected, set_selected, nullptr},
    {"data", 0, NS, "Data", "x", 0, get_data, set_data, nullptr},
    {"mode", 0, NS, "Mode", "d", 0, get_zero, set_mode,
     "drawing: 0..6 = GL modes (GL_LINE_STRIP, GL_LINE_LOOP, GL_LINES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, "
     "GL_TRIANGLES, GL_POINTS)\nimage: 0=Normal, 1=Border, 2=EmptyBorder, 3=HorizBorder, 4=VertBorder, 5=Tile\n"
     "textview: 0=plain text, 1=HTML, 2=plain text displaying cursor even when readonly\n"
     "model (bitfield): 1=display grid, 2=display neural network"},
    {"enabled", 0, NS, "Enabled", "d", 0, get_enabled, set_enabled,
     "For most elements: 0=readonly, 1=interaction/editing enabled"},
    {"autorepeat", 0, NS, "Autorepeat", "d 0 1", 0, get_autorepeat, set_autorepeat, nullptr},
    {"style", 0, NS, "Style", "d", MEMBER_OFFSET(ScriptGUIElement, style), nullptr, set_style,
     "button: 0=regular, 1=borderless\nlist: 0=regular, 1=invisible selection\n"
     "textfield: 0=dark border, 1=bright border\nmodel: 0=no shadow, 1=with shadow"},
    {"feedback", 0, NS, "Feedback", "d", 0, get_feedback, set_feedback, nullptr},
    {"userdata", 0, NS, "User data", "x", MEMBER_OFFSET(ScriptGUIElement, userdata), nullptr, nullptr, nullptr},
    {"visible", 0, NS, "Visible", "d 0 1", 0, get_visible, set_visible, nullptr},
    {"addTo", 0, NS, "Add as a child of another element", "p(oGUIElement parent)", 0, p_addTo, nullptr, nullptr},
    {"scrollIntoView", 0, NS, "Make list item visible", "p(d index)", 0, p_scrollIntoView, nullptr, nullptr},
    {"scroll_x", 0, NS, "Scroll offset X", "f", 0, get_scroll_x, set_scroll_x, nullptr},
    {"scroll_y", 0, NS, "Scroll offset Y", "f", 0, get_scroll_y, set_scroll_y, nullptr},
    {"scroll_w", 0, NS, "Scroll area width", "f", 0, get_scroll_w, set_scroll_w, nullptr},
    {"scroll_h", 0, NS, "Scroll area height", "f", 0, get_scroll_h, set_scroll_h, nullptr},
    {"page_w", 0, NS, "Scroll page width", "f", 0, get_page_w, set_page_w, nullptr},
    {"page_h", 0, NS, "Scroll page height", "f", 0, get_page_h, set_page_h, nullptr},
    {"focus", 0, NS, "Has focus", "d 0 1", 0, get_focus, set_focus, nullptr},
    {"edit", 0, NS, "Edit textview", "p(s characters)", 0, p_edit, nullptr, nullptr},
    {"orient", 0, RO, "Model viewer orientation", "oOrient", 0, get_orient, nullptr, nullptr},
    {"min", 0, NS, "Min value", "f", 0, get_min, set_min, nullptr},
    {"max", 0, NS, "Max value", "f", 0, get_max, set_max, nullptr},
    {"animSetBegin", 0, NS, "Set animation starting configuration", "p()", 0, p_animSetBegin, nullptr, nullptr},
    {"animSetEnd", 0, NS, "Set animation final configuration", "p()", 0, p_animSetEnd, nullptr, nullptr},
    {"startAnimation", 0, NS, "Start animation", "p(f duration)", 0, p_startAnimation, nullptr, nullptr},
    {"gui_owner", 0, RO, "GUI owner", "oGUIElement", 0, get_gui_owner, nullptr,
     "The GUIElement that owns this element's GUIContext. Multiple contexts are only used for list items, each "
     "item creating an independent GUI namespace, e.g.\n"
     "function onGUIEvent(elem, arg)\n{\n  Simulator.print(elem.name + \" \" + elem.gui_owner_item + \" \" + "
     "elem.gui_owner.name);\n}"},
    {"gui_owner_item", 0, RO, "GUI owner index", "d", 0, get_gui_owner_item, nullptr,
     "Index of the list item element owning this GUIElement's GUIContext. Valid when gui_owner is a list."},
    {"gui", 0, RO, "GUI context", "x", 0, get_gui, nullptr, "GUIContext of this GUIElement"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the count in the table's first row, 64, does not fit the rows that follow,
// so adding a member means raising that number as well.
static_assert(paramFieldCountMatches(elementTable));

}  // namespace

Param& ScriptGUIElement::getStaticParam() {
  // Built on the first call and then shared by all elements; makeValue passes it to the anchor,
  // which ties each script value to this table.
  static Param param(elementTable);
  return param;
}
