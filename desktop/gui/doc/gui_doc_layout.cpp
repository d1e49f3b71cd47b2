// desktop/gui/doc/gui_doc_layout.cpp - laying out a document: the run over the tree, text and line breaking, the block tags, lines and floats.
#include "desktop/gui/doc/gui_doc_layout.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/doc/gui_doc_attributes.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "foundation/log/log.h"
#include <algorithm>

namespace {

// Nodes deeper than the parser nests (its text included) are not laid out; a node's depth is the nesting.
constexpr int MAX_NESTING = GUIDocNodeTag::MAX_DEPTH + 1;

// A colour as written, or none.
bool attributeColor(const GUIDocNodeTag* tag, const char* name, uint32_t& color) {
  return tag->hasAttributes() && parseDocColor(tag->getAttribute(name), color);
}

}  // namespace

GUIDocLayout::~GUIDocLayout() {
  guiCancelCalls(this);  // clicks of its buttons may still be queued
  clearControlCache();
  delete document;
  document = nullptr;
  clear();
}

void GUIDocLayout::setDocument(GUIDocNodeTag* root) {
  if (root != document) {
    // The cache is keyed by nodes, whose addresses a new document may reuse.
    clearControlCache();
    delete document;
  }
  // Runs of the old lines point into the text of the deleted nodes, so the lines go before
  // anything can read them.
  clear();
  document = root;
  width = -1;
}

void GUIDocLayout::addImageProvider(const std::string& prefix, GUIDocImageProvider* provider) {
  // The bare pointer is stored and the destructor does not delete it, so the provider has to
  // outlive its use here. A null provider sends the prefix to plain texture loading.
  imageProviders[prefix] = provider;
}

void GUIDocLayout::clear() {
  for (GUIControl* c : ownLines.controls) c->removeFromParent();
  ownLines.clear();
  currentLines = &ownLines;
  pending = PendingLine();
  contentHeight = 0;
}

void GUIDocLayout::clearControlCache() {
  std::map<const GUIDocNode*, GUIControl*> old;
  old.swap(controlCache);
  for (auto& entry : old)
    if (entry.second) entry.second->decref();
}

int GUIDocLayout::contentWidth() const {
  int w = 1;
  for (const auto& line : ownLines.lines)
    if (!line->runs.empty()) w = std::max(w, line->runs.back().x + line->runs.back().width());
  for (GUIControl* c : ownLines.controls) w = std::max(w, static_cast<int>(c->getPosition().x + c->getWidth()));
  return w;
}

int GUIDocLayout::contentHeightOrOne() const { return ownLines.empty() ? 1 : contentHeight; }

SGFont* GUIDocLayout::slotFont(int slot) const {
  if (fonts[slot] || slot > 1) return fonts[slot];
  return defaultGuiFont;
}

// Walks the tree with one state, then measures the lines and controls that came out and moves them
// down if a part lies above 0. Width, padding, fonts and colours must be set beforehand.
void GUIDocLayout::layout() {
  clear();
  GUIDocLayoutState s;
  s.x = s.left = s.defaultLeft = padding;
  s.right = s.defaultRight = width - padding;
  s.font = slotFont(0);
  s.textColor = s.baseTextColor = text;
  s.linkColor = link;
  s.measuring = measuring;
  s.displaySize = displaySize;
  contentHeight = 1;
  if (!document) return;
  if (!s.font) {
    logPrintf("GUIDocLayout", "layout", LOG_ERROR,
              "no font in slot 0 and no default GUI font: the document is not laid out");
    return;
  }
  nesting = 0;
  depthLimitReported = false;
  layoutNode(document, s);
  // The last line has no break after it; without this flush its runs would stay in pending and not
  // be shown.
  flushLine(s);
  s.clearFloats();

  const auto& lines = ownLines.lines;
  int top = 0, bottom = 0;
  // Text extent is taken from the first and last line, which relies on the list being ordered by
  // y. A font with baseline 15 on a line at y = 12 reaches up to -3.
  if (!lines.empty()) {
    top = lines.front()->y;
    for (const GUIDocRun& r : lines.front()->runs) top = std::min(top, lines.front()->y - r.font->baseline);
    bottom = lines.back()->y;
    for (const GUIDocRun& r : lines.back()->runs)
      bottom = std::max(bottom, lines.back()->y + r.font->cellHeight - r.font->baseline);
  }
  for (GUIControl* c : ownLines.controls) {
    const int ct = static_cast<int>(c->getPosition().y), cb = static_cast<int>(c->getPosition().y + c->getHeight());
    // Equal values mean that no extent is known yet: the first control then sets both, instead of
    // being merged with the initial 0.
    if (top == bottom) {
      top = ct;
      bottom = cb;
    } else {
      top = std::min(top, ct);
      bottom = std::max(bottom, cb);
    }
  }
  if (ownLines.empty()) {
    contentHeight = 0;
    return;
  }
  contentHeight = bottom;
  // A tall first line or control can reach above 0. With top = -5 and bottom = 40, everything
  // moves down by 5 and the height becomes 45.
  if (top < 0) {
    ownLines.shift(-top);
    contentHeight -= top;
  }
}

void GUIDocLayout::layoutChildren(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  for (GUIDocNode* c = node->firstChild; c; c = c->next) layoutNode(c, state);
}

void GUIDocLayout::layoutTag(GUIDocTagInfo::Handling handling, GUIDocNodeTag* node, GUIDocLayoutState& state) {
  switch (handling) {
    case GUIDocTagInfo::CHILDREN: layoutChildren(node, state); break;
    case GUIDocTagInfo::PARAGRAPH: layoutParagraph(node, state); break;
    case GUIDocTagInfo::LINE_BREAK: layoutLineBreak(node, state); break;
    case GUIDocTagInfo::LINK: layoutLink(node, state); break;
    case GUIDocTagInfo::LIST_ITEM: layoutListItem(node, state); break;
    case GUIDocTagInfo::CENTER: layoutCenter(node, state); break;
    case GUIDocTagInfo::DIV: layoutDiv(node, state); break;
    case GUIDocTagInfo::IMAGE: layoutImage(node, state); break;
    case GUIDocTagInfo::BUTTON: layoutButton(node, state); break;
    case GUIDocTagInfo::TABLE: layoutTable(node, state); break;
  }
}

void GUIDocLayout::layoutNode(GUIDocNode* node, GUIDocLayoutState& state) {
  if (nesting > MAX_NESTING) {
    if (!depthLimitReported)
      logPrintf("GUIDocLayout", "layoutNode", LOG_WARN, "document nested deeper than %d: the deeper content is left out",
                MAX_NESTING);
    depthLimitReported = true;
    return;
  }
  const int sp = state.spaceAdvance();
  // A node needs room for two spaces. If floats leave less, they are cleared first; if the line is
  // still too narrow, the node is left out with all its children.
  if (2 * sp > state.right - state.left) {
    state.clearFloats();
    if (2 * sp > state.right - state.left) return;
  }
  GUIDocNodeTag* tag = node->asTag();
  if (!tag) {
    layoutText(node, state);
    return;
  }
  nesting++;
  const GUIDocTagInfo* info = GUIDocTagInfo::find(tag->text);
  if (info && info->startsBlock) {
    // The pending line keeps its baseline, which addRun stored in pending.top, so this moves what
    // follows. A font height of 20 and a spaceBefore of 0.5 add 10 pixels.
    state.y += static_cast<int>(static_cast<float>(state.fontHeight()) * info->spaceBefore);
    state.restoreMargins();
    if (state.x > state.left) flushAndNewLine(state);
  }
  // Written to the caller's state, not to a copy, so siblings after this tag use the new link
  // colour too.
  attributeColor(tag, "linkcolor", state.linkColor);
  uint32_t color = 0;
  const bool colored = info && attributeColor(tag, "color", color);
  if (info && (info->colorKind || info->fontStyle || info->decoration || colored)) {
    // Look changes go into a copy, so font, colour and decoration end with the tag; afterwards the
    // position is copied back so that what follows continues where the children stopped.
    GUIDocLayoutState inner = state;
    if (info->colorKind == GUIDocTagInfo::COLOR_BASE_TEXT) inner.textColor = inner.baseTextColor;
    else if (info->colorKind == GUIDocTagInfo::COLOR_LINK) inner.textColor = inner.linkColor;
    else if (info->colorKind == GUIDocTagInfo::COLOR_FIXED) inner.textColor = info->fixedColor;
    // A slot the owner left empty keeps the current font.
    if (info->fontStyle > 0 && info->fontStyle < FONT_SLOTS && fonts[info->fontStyle]) inner.font = fonts[info->fontStyle];
    // Applied after the tag's own colour, so the attribute wins.
    if (colored) inner.textColor = color;
    if (info->decoration) inner.decoration = info->decoration;
    layoutTag(info->handling, tag, inner);
    inner.copyPositionTo(state);
  } else if (info) {
    layoutTag(info->handling, tag, state);
  } else {
    layoutChildren(tag, state);
  }
  if (info && info->endsBlock) {
    state.y += static_cast<int>(static_cast<float>(state.fontHeight()) * info->spaceAfter);
    state.restoreMargins();
    if (state.x > state.left) flushAndNewLine(state);
  }
  nesting--;
}

void GUIDocLayout::layoutText(GUIDocNode* node, GUIDocLayoutState& state) {
  if (node->text.empty()) {
    // White space alone between two elements still separates them.
    if (node->spaceBefore || node->spaceAfter) state.pendingSpace = true;
    return;
  }
  SGFont* font = state.font;
  if (2 * font->averageAdvance > state.right - state.left) state.clearFloats();
  if ((node->spaceBefore || state.pendingSpace) && state.x > state.left) state.x += state.spaceAdvance();
  state.pendingSpace = false;
  const char* const end = node->text.data() + node->text.size();
  const char* segment = node->text.data();
  while (segment < end) {
    int endX = state.x;
    const char* p = segment;
    const char* space = nullptr;  // the last space seen in the segment
    int endBeforeSpace = 0;
    const char* misfit = nullptr;  // the first character that does not fit
    while (p < end) {
      if (*p == ' ') {
        // Noted before the space's own advance is added, so the run ends at the word and alignment
        // ignores the space.
        space = p;
        endBeforeSpace = endX;
      }
      const char* c = p;
      const int advance = font->processChar(p, end, nullptr, nullptr, nullptr, nullptr, nullptr);
      // Moves on by at least one byte, so text the font cannot decode does not stall the loop.
      if (p <= c) p = c + 1;
      // A character ending exactly at the right edge counts as a misfit: from 90, an advance of 10
      // does not fit with right = 100.
      if (endX + advance >= state.right) {
        misfit = c;
        break;
      }
      endX += advance;
    }
    if (!misfit) {
      addRun(segment, end, state.x, endX, state);
      state.x = endX;
      if (node->spaceAfter) state.pendingSpace = true;
      return;
    }
    if (space) {
      // If "three" in "one two three" does not fit, the run is "one two", the space is dropped and
      // "three" starts the next segment.
      addRun(segment, space, state.x, endBeforeSpace, state);
      flushAndNewLine(state);
      segment = space + 1;
    } else if (state.x > state.left) {
      // No space to break at, but other content stands before the word: the segment is unchanged
      // and is tried again on a fresh line.
      flushAndNewLine(state);
    } else if (misfit > segment) {
      addRun(segment, misfit, state.x, endX, state);
      flushAndNewLine(state);
      segment = misfit;
    } else {
      // Not even one character fits: the rest of the node is not shown.
      flushAndNewLine(state);
      return;
    }
  }
}

void GUIDocLayout::addRun(const char* begin, const char* end, int x, int endX, const GUIDocLayoutState& state) {
  if (begin >= end) return;
  pending.top = state.y;
  pending.alignment = state.alignment;
  GUIDocRun run;
  run.text = begin;
  run.length = static_cast<int32_t>(end - begin);
  run.x = x;
  run.color = state.textColor;
  run.font = state.font;
  run.decoration = state.decoration;
  if (!state.href.empty()) run.link = std::make_unique<std::string>(state.href);
  pending.runs.push_back(std::move(run));
  pending.rightEnd = std::max(pending.rightEnd, endX);
  if (!pending.tallestFont || state.font->cellHeight > pending.tallestFont->cellHeight) pending.tallestFont = state.font;
}

void GUIDocLayout::addControl(GUIDocLayoutState& state, GUIControl* control, bool floating) {
  // A float stays out of the pending line, because flushLine would otherwise shift it with the
  // aligned text.
  if (!floating) {
    pending.alignment = state.alignment;
    pending.rightEnd = std::max(pending.rightEnd, static_cast<int32_t>(control->getPosition().x + control->getWidth()));
    pending.controls.push_back(control);
  }
  currentLines->addControl(control);
}

// Aligns the pending runs and controls, moves the runs to their line and empties pending. The
// shift can be worked out no earlier, as it needs the right end of the finished line.
void GUIDocLayout::flushLine(const GUIDocLayoutState& state) {
  if (pending.runs.empty() && pending.controls.empty()) return;
  int dx = 0;
  if (pending.alignment >= 0) {
    // With right = 300 and the line ending at 200, right alignment shifts by 100 and centring by
    // 50.
    dx = state.right - pending.rightEnd;
    if (pending.alignment == 0) dx /= 2;
  }
  if (!pending.runs.empty()) {
    // Centres the tallest font in the line advance: an advance of 30 and a cell height of 20 move
    // the baseline down by 5.
    const int dy = (state.lineAdvance() - pending.tallestFont->cellHeight) / 2;
    GUIDocLine& line = currentLines->lineAt(pending.top + dy);
    for (GUIDocRun& r : pending.runs) {
      r.x += dx;
      line.maxFontHeight = std::max(line.maxFontHeight, r.font->cellHeight);
      line.runs.push_back(std::move(r));
    }
  }
  for (GUIControl* c : pending.controls) {
    const Vec2f p = c->getPosition();
    c->setPosition(p.x + static_cast<float>(dx), p.y);
  }
  pending = PendingLine();
}

void GUIDocLayout::flushAndNewLine(GUIDocLayoutState& state) {
  flushLine(state);
  state.newLine();
}

void GUIDocLayout::applyClear(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  if (!node->hasAttributes()) return;
  const std::string limit = node->getAttribute("clear_width");
  // Clearing is skipped when the free width already reaches clear_width: with a limit of 100 and
  // 150 pixels free, text goes on beside the floats.
  if (!limit.empty() && parseDocLength(limit, state) <= static_cast<float>(state.right - state.left)) return;
  const std::string side = node->getAttribute("clear");
  if (side == "left" || side == "both") {
    state.y = std::max(state.y, state.leftFloatBottom);
    state.x = state.left = state.defaultLeft;
  }
  if (side == "right" || side == "both") {
    state.y = std::max(state.y, state.rightFloatBottom);
    state.right = state.defaultRight;
  }
}

void GUIDocLayout::layoutParagraph(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  applyClear(node, state);
  state.x = state.left;
  layoutChildren(node, state);
}

void GUIDocLayout::layoutLineBreak(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  flushLine(state);
  state.newLine();
  // Follows the line break so that the float bottoms are compared with the y of the new line.
  applyClear(node, state);
  state.x = state.left;
}

void GUIDocLayout::layoutLink(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  state.href = node->getAttribute("href");
  layoutChildren(node, state);
  // The state may be the caller's own, and text after the link must not carry its target.
  state.href.clear();
}

void GUIDocLayout::layoutListItem(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  // Parsed once and shared by all list items, so its image node cannot be the cache key;
  // bulletOwner makes layoutImage use the item instead.
  static GUIDocNodeTag* const bullet = GUIDocNodeTag::parse("<img src=bullet width=0.4em height=0.8em>&nbsp;");
  const uint32_t tint = imageTint;
  imageTint = text;
  bulletOwner = node;
  layoutChildren(bullet, state);
  // Reset before the item's own content, whose images would otherwise get the cached bullet.
  bulletOwner = nullptr;
  imageTint = tint;
  layoutChildren(node, state);
}

void GUIDocLayout::layoutCenter(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  GUIDocLayoutState inner = state;
  if (!state.measuring) inner.alignment = 0;
  layoutChildren(node, inner);
  // Four fields go back; alignment and any margins changed by floats inside end with the tag.
  state.x = inner.x;
  state.y = inner.y;
  state.pendingSpace = inner.pendingSpace;
  state.lineHeight = inner.lineHeight;
}

void GUIDocLayout::layoutDiv(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  GUIDocLayoutState inner = state;
  inner.alignment = -1;
  if (!state.measuring) {
    const std::string widthText = node->getAttribute("width");
    const float w = widthText.empty() ? 0 : parseDocLength(widthText, state);
    if (w > 0 && w < static_cast<float>(state.right - state.left)) {
      // The new edges are also stored as the defaults, so restoring margins inside stays within
      // the division. Centred in 0 to 300, a width of 100 gives left = 100 and right = 200.
      if (state.alignment == 0) {
        inner.leftFloatBottom = inner.rightFloatBottom = 0;
        inner.left = inner.defaultLeft = static_cast<int>(static_cast<float>(state.left + state.right) - w) / 2;
        inner.right = inner.defaultRight = static_cast<int>(static_cast<float>(inner.left) + w);
      } else if (state.alignment > 0) {
        inner.leftFloatBottom = 0;
        inner.left = inner.defaultLeft = static_cast<int>(static_cast<float>(state.right) - w);
      } else {
        inner.rightFloatBottom = 0;
        inner.right = inner.defaultRight = static_cast<int>(static_cast<float>(state.left) + w);
      }
    }
    const int32_t align = parseDocAlign(node->getAttribute("align"));
    if (align != DOC_ALIGN_NONE) inner.alignment = align;
  }
  const std::string lineHeightText = node->getAttribute("line-height");
  const float lineHeight = lineHeightText.empty() ? 0 : parseDocLength(lineHeightText, state);
  // Kept as a factor of the font height: 30 pixels with a font height of 20 gives 1.5. The test on
  // fontHeight() avoids a division by zero.
  if (lineHeight > 0 && state.fontHeight() > 0)
    inner.lineHeightFactor = static_cast<float>(static_cast<int>(lineHeight)) / static_cast<float>(state.fontHeight());
  inner.y += static_cast<int>(static_cast<float>(state.fontHeight()) * 1.5f);
  inner.restoreMargins();
  // Text already on the line is ended; otherwise x is brought up to a left edge that the division
  // may have moved right.
  if (inner.x > inner.left) flushAndNewLine(inner);
  else if (inner.x < inner.left) inner.x = inner.left;
  layoutChildren(node, inner);
  state.x = inner.x;
  state.y = inner.y;
  state.pendingSpace = inner.pendingSpace;
  state.lineHeight = inner.lineHeight;
}

void GUIDocLayout::buttonActivated(const GUICallbackArg&, intptr_t data) {
  guiCallNow(buttonCallback, buttonArgument(static_cast<int32_t>(data)));
}

GUICallbackArg GUIDocLayout::buttonArgument(int32_t id) {
  GUICallbackArg arg;
  arg.kind = GUICallbackArg::kPlain;
  arg.id = id;
  return arg;
}
