// desktop/gui/doc/gui_doc_view.cpp - the document view: documents, root colours, layout for size and vertical alignment, preferred sizes, link reports.
#include "desktop/gui/doc/gui_doc_view.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/doc/gui_doc_attributes.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "desktop/gui/doc/gui_doc_view_inner_scroll.h"
#include "desktop/render/font/sg_font.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cctype>

namespace {

// Layout width for getPreferredWidth, so large that the lines' own length decides the measured
// width and not the wrapping.
constexpr int MEASURING_WIDTH = 99999;

// Only web addresses leave the program: a document may come from a script.
bool isWebAddress(const std::string& target) {
  for (const char* scheme : {"http://", "https://"}) {
    const size_t n = std::char_traits<char>::length(scheme);
    // Keeps target[i] within the string in the loop below.
    if (target.size() < n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; i++)
      same = std::tolower(static_cast<unsigned char>(target[i])) == scheme[i];
    if (same) return true;
  }
  return false;
}

}  // namespace

// The base is constructed before the member layout, so the content may only bind the reference
// here and must not read through it yet.
GUIDocView::GUIDocView() : GUIScroll(new GUIDocViewInnerScroll(layout)) {
  docContent = static_cast<GUIDocViewInnerScroll*>(getContent());
  docContent->decref();  // the scroll holds it
  // Captures the view as a plain pointer, so the callback must not run after the view is gone.
  docContent->onLink = [this](const std::string& target) { activateLink(target); };
}

GUIDocView::~GUIDocView() {
  delete measuringLayout;
  measuringLayout = nullptr;
  // The pressed run and line point into the layout's lines, which are destroyed with this view's
  // members.
  docContent->clearPress();
}

// Gives 0 when slot 1 has no font. measuredFontHeight starts at -1, so even then the first
// measurement differs and runs.
int GUIDocView::fontHeight() const {
  const SGFont* f = layout.slotFont(1);
  return f ? f->cellHeight : 0;
}

// A value that parseDocColor refuses leaves the colour as it is, so setDocument has to restore the
// defaults before calling this.
void GUIDocView::applyRootAttributes(const GUIDocNodeTag* root) {
  uint32_t c = 0;
  if ((rootAttributeFlags & ROOT_BGCOLOR) && parseDocColor(root->getAttribute("bgcolor"), c)) color = c;
  if ((rootAttributeFlags & ROOT_TEXT) && parseDocColor(root->getAttribute("text"), c)) layout.text = c;
  if (rootAttributeFlags & ROOT_LINKS) {
    if (parseDocColor(root->getAttribute("link"), c)) layout.link = c;
    if (parseDocColor(root->getAttribute("alink"), c)) layout.activeLink = c;
  }
}

void GUIDocView::setDocument(GUIDocNodeTag* root) {
  // With a null root the colours of the previous document stay in place.
  if (root) {
    layout.background = layout.defaultBackground;
    layout.text = layout.defaultText;
    layout.link = layout.defaultLink;
    layout.activeLink = layout.defaultActiveLink;
    if (rootAttributeFlags) {
      // The view's own colour is reset only if documents may set it; otherwise a background chosen
      // by the owner survives a new document.
      if (rootAttributeFlags & ROOT_BGCOLOR) color = layout.defaultBackground;
      applyRootAttributes(root);
    }
  }
  // Must come before the layout takes the new document, as the pressed run points into the old
  // lines.
  docContent->clearPress();
  layout.clearControlCache();
  if (measuringLayout) measuringLayout->clearControlCache();
  layout.setDocument(root);
  setNeedsLayout();
  scrollTo(false, nullptr, {0, 0}, 0);
  keepBarsVisible();
  // getPreferredWidth repeats its measurement only when the font height changes. Dropping the
  // measuring layout is what makes it measure the new document instead of returning the old width.
  delete measuringLayout;
  measuringLayout = nullptr;
}

void GUIDocView::setText(const std::string& markup) { setDocument(GUIDocNodeTag::parse(markup.c_str())); }

void GUIDocView::setPlainText(const std::string& text) { setDocument(GUIDocNodeTag::fromPlainText(text.c_str())); }

void GUIDocView::sizeContent(float width, int height) {
  setContentSize({width, static_cast<float>(layout.ownLines.empty() ? 1 : height)});
}

void GUIDocView::layoutForSize(float width, float height) {
  const int w = static_cast<int>(width);
  // Widths are compared as whole pixels, so going from 200.0 to 200.7 does not lay out again.
  if (w != layout.width || fontHeight() != laidOutFontHeight) {
    docContent->clearPress();  // its line goes with the old layout
    layout.width = w;
    laidOutFontHeight = fontHeight();
    layout.layout();
    sizeContent(width, layout.contentHeight);
    for (GUIControl* c : layout.ownLines.controls) docContent->addChild(c);
    // New lines start without an offset, and -1 matches no real height, so the alignment below
    // runs again.
    alignedHeight = -1;
    verticalOffset = 0;
  }
  const int h = static_cast<int>(height);
  if (h == alignedHeight || verticalAlignment < 0) return;
  // Content of 100 in a view of 300 gets an offset of 100 when centred and 200 at the bottom.
  // Content of 400 gives -100, which the clamp turns into 0, so that its top stays reachable.
  int offset = h - layout.contentHeight;
  if (verticalAlignment == 0) offset /= 2;
  offset = std::max(offset, 0);
  // The lines already carry the previous offset, so only the difference is applied: going from 100
  // to 150 shifts them by 50.
  if (offset != verticalOffset) layout.ownLines.shift(offset - verticalOffset);
  sizeContent(width, layout.contentHeight + offset);
  verticalOffset = offset;
  alignedHeight = h;
}

float GUIDocView::getPreferredHeight(float width) {
  if (width == 0) width = getWidth();
  // The height passed here does not matter to the result, because contentHeight leaves the
  // vertical offset out.
  layoutForSize(width, 1);
  if (width != getWidth()) setNeedsLayout();  // the next layout pass lays out for the real width again
  return static_cast<float>(layout.contentHeight);
}

// Measures in a second layout, so the lines and controls on show are left alone. The settings are
// copied on each call, but the document is laid out only when the height of font slot 1 differs
// from the last measurement.
float GUIDocView::getPreferredWidth() {
  if (!measuringLayout) {
    measuringLayout = new GUIDocLayout;
    measuredFontHeight = -1;
  }
  GUIDocLayout& m = *measuringLayout;
  std::copy(std::begin(layout.fonts), std::end(layout.fonts), std::begin(m.fonts));
  m.imageProviders = layout.imageProviders;
  m.padding = layout.padding;
  m.imageScale = layout.imageScale;
  m.displaySize = layout.displaySize;
  m.buttonStyler = layout.buttonStyler;
  m.width = MEASURING_WIDTH;
  m.measuring = true;
  if (fontHeight() != measuredFontHeight) {
    measuredFontHeight = fontHeight();
    m.document = layout.document;  // borrowed for the measurement
    m.layout();
    // Cleared so that no pointer is kept to a document that the view's layout owns and may
    // replace.
    m.document = nullptr;
  }
  return static_cast<float>(m.contentWidth() + 1);
}

Vec2f GUIDocView::getPreferredSize() {
  const float w = getPreferredWidth();
  return {w, getPreferredHeight(w)};
}

void GUIDocView::layoutChildren() {
  GUIScroll::layoutChildren();
  layoutForSize(getWidth(), getHeight());
}

void GUIDocView::activateLink(const std::string& target) {
  int32_t id = 0;
  if (parseDocButtonLink(target, id)) {
    guiCallLater(layout.buttonCallback, GUIDocLayout::buttonArgument(id), 0);
  } else if (isWebAddress(target)) {
    // Without an openURL service the tap has no effect and nothing is logged.
    if (guiServices().openURL) guiServices().openURL(target);
  } else {
    logPrintf("GUIDocView", "activateLink", LOG_WARN, "link '%s' is neither 'button:' nor http or https: ignored",
              target.c_str());
  }
}
