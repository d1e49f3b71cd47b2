// desktop/gui/doc/gui_doc_layout_controls.cpp - the images and buttons of a document: making, caching, sizing and placing them inline or floating.
#include "desktop/gui/doc/gui_doc_layout.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/doc/gui_doc_attributes.h"
#include "desktop/gui/doc/gui_doc_image_provider.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>

namespace {

constexpr uint32_t ALPHA_MASK = 0xFF000000u;
constexpr uint32_t RGB_MASK = 0x00FFFFFFu;
constexpr int ALPHA_SHIFT = 24;
// Below this free width, floats make room first.
constexpr int MIN_IMAGE_ROOM = 16;

// -1 float left, 1 float right, 0 inline; a measuring layout floats both sides left.
int floatSide(const std::string& align, bool measuring) {
  if (align == "left") return -1;
  if (align == "right") return measuring ? -1 : 1;
  return 0;
}

// The "[IMG]" stand-in of an image that cannot be shown.
GUIDocNode* missingImageText() {
  static GUIDocNode* const node = new GUIDocNodeText("[IMG]");
  return node;
}

// A length attribute, 0 when absent.
float lengthAttribute(const GUIDocNodeTag* node, const char* name, const GUIDocLayoutState& state) {
  const std::string v = node->getAttribute(name);
  return v.empty() ? 0 : parseDocLength(v, state);
}

// Opaque unless it has an alpha; the pressed look has half of it.
void setStateColours(uint32_t c, uint32_t& normal, uint32_t& pressed) {
  // Alpha 0 is read as not given, so no fully transparent colour can be asked for. 0x00FF0000
  // becomes normal 0xFFFF0000 and pressed 0x7FFF0000.
  if (!(c & ALPHA_MASK)) c |= ALPHA_MASK;
  normal = c;
  pressed = (c & RGB_MASK) | ((c >> ALPHA_SHIFT) >> 1) << ALPHA_SHIFT;
}

}  // namespace

GUIControl* GUIDocLayout::makeImageControl(const std::string& source) {
  const size_t colon = source.find(':');
  if (colon != std::string::npos) {
    const std::string prefix = source.substr(0, colon);
    auto it = imageProviders.find(prefix);
    // An unknown prefix, a null provider or a null result all fall through to loading the whole
    // source, prefix included, as a texture.
    if (it != imageProviders.end() && it->second)
      if (GUIControl* c = it->second->makeImage(prefix, source.substr(colon + 1))) return c;
  }
  auto* image = new GUIImage;
  image->color2 = imageTint;
  image->texture.load(source);
  if (isTextureReady(image->texture, true)) return image;
  image->decref();
  return nullptr;
}

// The node alone is the key; source is used the first time and ignored on a hit. The caller gets a
// reference of its own and must release it.
GUIControl* GUIDocLayout::controlFor(const GUIDocNode* node, const std::string& source) {
  auto it = controlCache.find(node);
  GUIControl* c = nullptr;
  if (it != controlCache.end()) {
    c = it->second;
  } else {
    c = makeImageControl(source);
    // A failure is cached as null too, so an image that could not be made is not tried again until
    // the cache is cleared.
    controlCache[node] = c;  // the made reference is the cache's
  }
  if (c) c->incref();
  return c;
}

GUIButton* GUIDocLayout::makeButton(intptr_t id) {
  auto* b = new GUIButton;
  // The callback carries a bare this, so calls still queued have to be cancelled before the layout
  // goes, as its destructor does.
  b->callback = GUIMethodCallback<GUIDocLayout>::make(this, &GUIDocLayout::buttonActivated, id);
  return b;
}

GUIButton* GUIDocLayout::defaultButtonStyle(GUIButton* button) {
  SGFont* font = button->label.font ? button->label.font : defaultGuiFont;
  const float h = font ? static_cast<float>(font->cellHeight) : 0;
  button->background.mode = GUIImage::NINE_PART;
  button->background.sliceFraction = 0.4375f;
  // Sizes follow the font and are cut to whole pixels: a cell height of 25 gives a slice of 17 and
  // a padding of 5; without a font both are 0.
  button->background.sliceSize = static_cast<float>(static_cast<int>(0.7f * h));
  GUIButtonState& normal = button->states[GUIButton::NORMAL];
  GUIButtonState& pressed = button->states[GUIButton::PRESSED];
  normal.texture.load("glossybutton");
  pressed.texture.load("roundwithoutline");
  normal.labelColour = 0xFF000000;
  normal.backgroundColour = 0xFFFFFFFF;
  pressed.labelColour = 0xFFFFFFFF;
  pressed.backgroundColour = 0xFF770000;
  const float padding = static_cast<float>(static_cast<int>(0.2f * h));
  GUILabel& l = button->label;
  l.marginLeft = l.marginTop = l.marginRight = l.marginBottom = padding;
  return button;
}

void GUIDocLayout::placeControl(GUIDocLayoutState& state, GUIControl* control, float w, float h, int side) {
  float x = static_cast<float>(state.x);
  if (side != 0) {
    // A float starts on a line of its own. The break moves state.x, which is why the left side
    // reads it again below.
    if (state.x > state.left) flushAndNewLine(state);
    const float sp = static_cast<float>(state.spaceAdvance());
    const int bottom = state.y + static_cast<int>(sp + h);
    if (side < 0) {
      x = static_cast<float>(state.x);
      // With left = 0, right = 300, a space of 5 and w = 100, text goes on from x = 105. The limit
      // of right - 1 keeps the free width at 1 or more.
      state.left = std::min(state.left + static_cast<int>(sp + w), state.right - 1);
      state.x = state.left;
      state.leftFloatBottom = std::max(state.leftFloatBottom, bottom);
    } else {
      x = static_cast<float>(static_cast<int>(static_cast<float>(state.right) - w));
      state.right = std::max(state.right - static_cast<int>(sp + w), state.left + 1);
      state.rightFloatBottom = std::max(state.rightFloatBottom, bottom);
    }
  }
  // state.y is a baseline; taking off the font's baseline puts the control's top at the top of the
  // text.
  control->setRect(x, static_cast<float>(state.y - state.fontBaseline()), w, h);
  if (side == 0) {
    state.x += static_cast<int>(w);
    state.lineHeight = std::max(state.lineHeight, static_cast<int>(h));
  }
  addControl(state, control, side != 0);
}

void GUIDocLayout::layoutImage(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  const std::string source = node->getAttribute("src");
  GUIControl* c = source.empty() ? nullptr : controlFor(bulletOwner ? bulletOwner : node, source);
  if (!c) {
    layoutNode(missingImageText(), state);
    return;
  }
  uint32_t bg = 0;
  if (parseDocColor(node->getAttribute("bgcolor"), bg)) c->color = bg;
  const Vec2f preferred = c->getPreferredSize();
  const float widthAttr = lengthAttribute(node, "width", state), heightAttr = lengthAttribute(node, "height", state);
  float w = widthAttr > 0 ? widthAttr : preferred.x;
  float h = preferred.y;
  // A width alone keeps the proportions: a 200 x 100 image with width 50 becomes 25 high. A height
  // alone leaves the preferred width.
  if (heightAttr > 0) h = heightAttr;
  else if (widthAttr > 0) h = preferred.x > 0 ? w / preferred.x * preferred.y : preferred.y;
  // Controls from a provider that are not a GUIImage keep their size.
  if (dynamic_cast<GUIImage*>(c)) {
    w *= imageScale;
    h *= imageScale;
  }
  if (state.pendingSpace) {
    state.x += state.spaceAdvance();
    state.pendingSpace = false;
  }
  if (static_cast<float>(state.x) + w > static_cast<float>(state.right) && state.x > state.left) flushAndNewLine(state);
  if (state.right - state.left < MIN_IMAGE_ROOM) state.clearFloats();
  const float room = static_cast<float>(std::max(state.right - state.left, 0));
  if (w > room) {
    // The height is worked out before w is overwritten, as the ratio needs the old width: 400 x
    // 200 in a room of 300 becomes 300 x 150.
    h = h * room / w;
    w = room;
  }
  const int side = floatSide(node->getAttribute("align"), state.measuring);
  GUIControl* placed = c;
  int32_t id = 0;
  // Inside a link to "button:7" the image becomes the content of a new button, which takes over
  // its place and size and reports 7 when activated.
  if (parseDocButtonLink(state.href, id)) {
    GUIButton* b = makeButton(id);
    b->setContent(c);
    b->states[GUIButton::NORMAL].backgroundColour = 0;
    b->states[GUIButton::PRESSED].backgroundColour = activeLink;
    b->updateAppearance();
    c->decref();  // the button holds it
    placed = b;
  }
  placeControl(state, placed, w, h, side);
  // The line list holds a reference of its own from addControl, so the one held here is given
  // back.
  placed->decref();
}

void GUIDocLayout::layoutButton(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  std::string label, source;
  for (GUIDocNode* n = node->firstChild; n; n = n->next) {
    // Direct children are looked at; with several texts or images the last one counts.
    if (!n->isTag()) label = n->text;
    else if (n->text == "img") source = n->asTag()->getAttribute("src");
  }
  GUIButton* b = makeButton(parseDocId(node->getAttribute("id")));
  b->label.font = state.font;
  b->setText(label);
  if (!source.empty()) {
    if (GUIControl* c = controlFor(node, source)) {
      b->setContent(c);
      c->decref();
    } else {
      b->setImage("faketex");
    }
  }
  if (buttonStyler)
    if (GUIButton* styled = buttonStyler(b)) b = styled;
  // Taken after styling, because the styler may return another button. Colours and padding from
  // attributes come later still and so override the style.
  GUIButtonState& normal = b->states[GUIButton::NORMAL];
  GUIButtonState& pressed = b->states[GUIButton::PRESSED];
  uint32_t c = 0;
  if (parseDocColor(node->getAttribute("bgcolor"), c)) {
    setStateColours(c, normal.backgroundColour, pressed.backgroundColour);
    normal.texture.load("rounded-shaded");
  }
  if (parseDocColor(node->getAttribute("color"), c)) setStateColours(c, normal.labelColour, pressed.labelColour);
  const std::string padding = node->getAttribute("padding");
  if (!padding.empty()) {
    const float p = parseDocLength(padding, state);
    b->label.marginLeft = b->label.marginTop = b->label.marginRight = b->label.marginBottom = p;
  }
  // The preferred size is asked for after the last change of text, content and margins, so it
  // reflects them.
  b->updateAppearance();
  const Vec2f preferred = b->getPreferredSize();
  const float widthAttr = lengthAttribute(node, "width", state), heightAttr = lengthAttribute(node, "height", state);
  const float least = guiCmToPixels(0.5f);
  // Half a centimetre is the least size in each direction, even when an attribute asks for less.
  const float w = std::max(widthAttr > 0 ? widthAttr : preferred.x, least);
  const float h = std::max(heightAttr > 0 ? heightAttr : preferred.y, least);
  const int side = floatSide(node->getAttribute("align"), state.measuring);
  // A float skips this: placeControl breaks the line for it, and the pending space waits for the
  // next inline content.
  if (side == 0) {
    if (state.pendingSpace) {
      state.x += state.spaceAdvance();
      state.pendingSpace = false;
    }
    if (static_cast<float>(state.x) + w > static_cast<float>(state.right) && state.x > state.left)
      flushAndNewLine(state);
  }
  placeControl(state, b, w, h, side);
  b->decref();
}
