// desktop/gui/doc/gui_doc_layout.h - GUIDocLayout, a document of the markup subset laid out for one width: text runs on lines, images and buttons.
//
// Lines break greedily at spaces. Six font slots are chosen by tags; lines
// align left, right or centred; images and buttons float left or right
// with text flowing beside them; tables get computed column widths. All
// coordinates are integer pixels of the content, y downwards; a line's y is
// its baseline.
//
// The layout owns its document, the lines and one reference on every
// control it made. Image and button controls are cached per document node,
// so a new layout of the same document (another width) reuses them; a new
// document empties the cache. A tree deeper than GUIDocNodeTag::MAX_DEPTH
// (which the parser never builds) is laid out down to that depth only.
// GUI thread only.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/doc/gui_doc_layout_state.h"
#include "desktop/gui/doc/gui_doc_line_list.h"
#include "desktop/gui/doc/gui_doc_tag_info.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GUIButton;
class GUIControl;
class GUIDocDisplaySize;
class GUIDocImageProvider;
class GUIDocNode;
class GUIDocNodeTag;
class GUIDocNodeText;
class SGFont;

class GUIDocLayout {
 public:
  static constexpr int FONT_SLOTS = 6;
  using ButtonStyler = GUIButton* (*)(GUIButton* button);

  GUIDocLayout() = default;
  GUIDocLayout(const GUIDocLayout&) = delete;
  GUIDocLayout& operator=(const GUIDocLayout&) = delete;
  // Drops the cached controls, deletes the document and the lines, releases the controls.
  ~GUIDocLayout();

  // Deletes the previous document and clears; width becomes -1.
  void setDocument(GUIDocNodeTag* root);
  // Sources "prefix:name" go to the provider (replacing an earlier one of that prefix).
  void addImageProvider(const std::string& prefix, GUIDocImageProvider* provider);
  // Lays the document out for width; fills ownLines and contentHeight.
  void layout();
  // Removes every made control from its parent and releases it, deletes the lines.
  void clear();
  // Releases the cached image and button controls.
  void clearControlCache();
  // The largest right end of a line's last run or of a control; at least 1.
  int contentWidth() const;
  int contentHeightOrOne() const;
  // Reports the id to buttonCallback at once (data is the id).
  void buttonActivated(const GUICallbackArg& arg, intptr_t data);
  // Button callback argument of an activated id: kind 0, no sender, the id.
  static GUICallbackArg buttonArgument(int32_t id);
  // The default look of document buttons.
  static GUIButton* defaultButtonStyle(GUIButton* button);

  // Lays out a known tag's node the way its table record says.
  void layoutTag(GUIDocTagInfo::Handling handling, GUIDocNodeTag* node, GUIDocLayoutState& state);
  // Tag handlers (see GUIDocTagInfo).
  void layoutParagraph(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutLineBreak(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutLink(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutListItem(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutCenter(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutDiv(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutImage(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutButton(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutTable(GUIDocNodeTag* node, GUIDocLayoutState& state);

  SGFont* fonts[FONT_SLOTS] = {};  // 0 and 1 base text, 2 emphasis, 3 h1, 4 h2, 5 small
  // The font of a slot; an empty base slot (0 or 1) takes the GUI's default font.
  SGFont* slotFont(int slot) const;
  GUIDocNodeTag* document = nullptr;  // owned
  uint32_t defaultBackground = 0, defaultText = 0xFFFFFFFF, defaultLink = 0xFF0000FF, defaultActiveLink = 0xFFFF8888;
  uint32_t background = 0, text = 0xFFFFFFFF, link = 0xFF0000FF, activeLink = 0xFFFF8888;  // of this document
  std::map<const GUIDocNode*, GUIControl*> controlCache;  // one reference each; null: nothing could be made
  uint32_t imageTint = 0xFFFFFFFF;
  int32_t width = -1;  // -1: no valid layout
  int32_t padding = 0;
  int32_t contentHeight = 0;
  float imageScale = 1.0f;
  bool measuring = false;  // only the preferred width counts: no alignment, floats or division widths
  GUIDocDisplaySize* displaySize = nullptr;
  GUIDocLineList ownLines;
  GUIDocLineList* currentLines = &ownLines;
  std::map<std::string, GUIDocImageProvider*> imageProviders;
  GUICallbackRef buttonCallback;
  ButtonStyler buttonStyler = defaultButtonStyle;

 private:
  // The line being filled.
  struct PendingLine {
    std::vector<GUIDocRun> runs;
    std::vector<GUIControl*> controls;  // inline ones, not counted here
    int32_t top = 0, rightEnd = 0, alignment = -1;
    SGFont* tallestFont = nullptr;
  };
  struct Column {
    int32_t min = 0, max = 0, width = 0;
    int32_t valign = -1;  // 0 middle, 1 bottom, -1 top
    int32_t cellBottom = 0;
    GUIDocLineList lines;  // a vertically aligned cell's lines
  };

  void layoutNode(GUIDocNode* node, GUIDocLayoutState& state);
  void layoutChildren(GUIDocNodeTag* node, GUIDocLayoutState& state);
  void layoutText(GUIDocNode* node, GUIDocLayoutState& state);
  // The run [begin, end) at x, ending at endX.
  void addRun(const char* begin, const char* end, int x, int endX, const GUIDocLayoutState& state);
  void addControl(GUIDocLayoutState& state, GUIControl* control, bool floating);
  void flushLine(const GUIDocLayoutState& state);
  void flushAndNewLine(GUIDocLayoutState& state);
  void applyClear(GUIDocNodeTag* node, GUIDocLayoutState& state);
  // Places a floating or inline control of W x H: -1 floats left, 1 right, 0 inline.
  void placeControl(GUIDocLayoutState& state, GUIControl* control, float w, float h, int side);
  // The cached control of the node, else a new one made from source (cached too); null when none.
  GUIControl* controlFor(const GUIDocNode* node, const std::string& source);
  GUIControl* makeImageControl(const std::string& source);
  GUIButton* makeButton(intptr_t id);
  void layoutRow(GUIDocNodeTag* row, std::vector<Column>& columns, int average, int gap, GUIDocLayoutState& state);

  PendingLine pending;
  int32_t nesting = 0;            // layoutNode calls in progress
  bool depthLimitReported = false;  // once per layout
  // While a list item's bullet is laid out: the item, whose control the bullet is cached under.
  const GUIDocNode* bulletOwner = nullptr;
};
