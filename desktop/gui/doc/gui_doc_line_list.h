// desktop/gui/doc/gui_doc_line_list.h - the laid-out lines of a document: text runs on baselines, and the controls placed among them.
//
// A run points into the text of its document node and copies nothing but its
// link target, so the document must outlive the lines. Lines stay sorted by
// y with at most one line per y, so a visible range is found by binary search.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUIControl;
class SGFont;

struct GUIDocRun {
  const char* text = nullptr;
  int32_t length = 0;  // bytes
  int32_t x = 0;
  uint32_t color = 0;  // ARGB
  SGFont* font = nullptr;
  int32_t decoration = 1;            // 1 plain, 2 underlined
  std::unique_ptr<std::string> link;  // the target of the enclosing link, null outside links

  int width() const;
  // x, the top of the font's line on the baseline lineY, the width and the font's height.
  Rectf rect(int lineY) const;
};

struct GUIDocLine {
  int32_t y = 0;  // the baseline
  int32_t maxFontHeight = 0;
  std::vector<GUIDocRun> runs;
};

class GUIDocLineList {
 public:
  GUIDocLineList() = default;
  GUIDocLineList(const GUIDocLineList&) = delete;
  GUIDocLineList& operator=(const GUIDocLineList&) = delete;
  GUIDocLineList(GUIDocLineList&&) noexcept = default;
  // Releases the controls.
  ~GUIDocLineList();

  // The index of the first line whose y is at least y.
  int lowerBound(int y) const;
  // The line at y, inserted empty when there is none.
  GUIDocLine& lineAt(int y);
  void shift(int dy);
  // Moves every run and control of other here, moved by (dx, dy); other is left empty.
  void merge(GUIDocLineList& other, int dx, int dy);
  // Takes one reference on the control.
  void addControl(GUIControl* control);
  // Deletes the lines and releases the controls.
  void clear();
  bool empty() const { return lines.empty() && controls.empty(); }

  std::vector<std::unique_ptr<GUIDocLine>> lines;  // by y; owned, so lines keep their address
  std::vector<GUIControl*> controls;              // one reference each
};
