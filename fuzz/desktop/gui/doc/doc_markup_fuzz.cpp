// fuzz/desktop/gui/doc/doc_markup_fuzz.cpp - any text as document markup: the normalised tree is consistent and shallow, and documents without images lay out at any width.
#include "desktop/gui/doc/gui_doc_layout.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "fuzz/desktop/gui/stepped_font.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool isVoid(const std::string& n) { return n == "p" || n == "br" || n == "hr" || n == "img" || n == "link"; }
bool isIgnored(const std::string& n) { return n == "style" || n == "script" || n == "link" || n == "head"; }

// Checks the links and the normalisation; answers whether the tree holds images or buttons,
// which would need textures and so a GL context.
bool checkTree(GUIDocNodeTag* root) {
  bool needsTextures = false;
  struct Item {
    GUIDocNodeTag* tag;
    int depth;
  };
  std::vector<Item> todo{{root, 0}};
  while (!todo.empty()) {
    const Item it = todo.back();
    todo.pop_back();
    // The parser nests at most MAX_DEPTH deep; normalising wraps a misplaced cell in a row and
    // a table, two levels more for each.
    if (it.depth > 3 * GUIDocNodeTag::MAX_DEPTH) std::abort();
    const std::string& name = it.tag->text;
    if (it.tag != root && isVoid(name) && it.tag->firstChild) std::abort();
    if (isIgnored(name)) std::abort();
    if (name == "img" || name == "button" || name == "li") needsTextures = true;
    GUIDocNode* prev = nullptr;
    for (GUIDocNode* c = it.tag->firstChild; c; c = c->next) {
      if (c->parent != it.tag || c->previous != prev) std::abort();
      if (!c->isTag() && c->text.empty() && !c->spaceBefore && !c->spaceAfter) std::abort();
      prev = c;
      if (c->isTag()) todo.push_back({c->asTag(), it.depth + 1});
    }
    if (it.tag->lastChild != prev) std::abort();
  }
  return needsTextures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  if (size < 1) return 0;
  const int width = static_cast<int8_t>(data[0]) * 4;
  // The markup parser reads a C string: the text ends at the first zero byte.
  const SString text = fuzzCText(data + 1, size - 1, 1 << 14);
  GUIDocNodeTag* doc = GUIDocNodeTag::parse(text.c_str());
  if (!doc) {
    if (text.len() != 0) std::abort();
    return 0;
  }
  if (checkTree(doc)) {
    delete doc;
    return 0;
  }
  GUIDocLayout layout;
  for (SGFont*& f : layout.fonts) f = fuzzfont::steppedFont();
  layout.setDocument(doc);
  layout.width = width;
  layout.layout();
  const auto& lines = layout.ownLines.lines;
  for (size_t i = 0; i < lines.size(); i++) {
    if (i > 0 && lines[i - 1]->y >= lines[i]->y) std::abort();  // sorted, one line per y
    for (const GUIDocRun& r : lines[i]->runs)
      if (r.length <= 0 || !r.text) std::abort();
  }
  if (layout.contentHeight < 0) std::abort();
  return 0;
}
