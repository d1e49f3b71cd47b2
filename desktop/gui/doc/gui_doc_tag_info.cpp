// desktop/gui/doc/gui_doc_tag_info.cpp - the table of known document tags and its name lookup.
#include "desktop/gui/doc/gui_doc_tag_info.h"

#include <string_view>
#include <unordered_map>

namespace {

using T = GUIDocTagInfo;
constexpr int32_t UNDERLINE = GUIDocTagInfo::DECORATION_UNDERLINE;
// A colour kind, not an ARGB value. It belongs in the colorKind column, and the "a" row leaves
// fixedColor at 0 because that field counts only with COLOR_FIXED.
constexpr int32_t LINK_COLOR = GUIDocTagInfo::COLOR_LINK;

// name, startsBlock, endsBlock, spaceBefore, spaceAfter, fontStyle, fixedColor, colorKind, handling, decoration
constexpr GUIDocTagInfo TAGS[] = {
    {"p", true, false, 0.5f, 0, 0, 0, 0, T::PARAGRAPH, 0},
    {"br", false, false, 0, 0, 0, 0, 0, T::LINE_BREAK, 0},
    {"a", false, false, 0, 0, 0, 0, LINK_COLOR, T::LINK, UNDERLINE},
    {"h1", true, true, 1.0f, 0.5f, 3, 0, 0, T::CHILDREN, 0},
    {"h2", true, true, 1.0f, 0.5f, 4, 0, 0, T::CHILDREN, 0},
    {"h3", true, true, 1.0f, 0.5f, 2, 0, 0, T::CHILDREN, 0},
    {"h4", true, true, 1.0f, 0.5f, 0, 0, 0, T::CHILDREN, 0},
    {"h5", true, true, 1.0f, 0.5f, 0, 0, 0, T::CHILDREN, 0},
    {"h6", true, true, 1.0f, 0.5f, 0, 0, 0, T::CHILDREN, 0},
    {"b", false, false, 0, 0, 2, 0, 0, T::CHILDREN, 0},
    {"i", false, false, 0, 0, 2, 0, 0, T::CHILDREN, 0},
    {"u", false, false, 0, 0, 0, 0, 0, T::CHILDREN, UNDERLINE},
    {"font", false, false, 0, 0, 0, 0, 0, T::CHILDREN, 0},
    {"small", false, false, 0, 0, 5, 0, 0, T::CHILDREN, 0},
    {"table", true, true, 0, 0, 0, 0, 0, T::TABLE, 0},
    {"td", true, true, 0, 0, 0, 0, 0, T::CHILDREN, 0},
    {"li", true, true, 0, 0, 0, 0, 0, T::LIST_ITEM, 0},
    {"img", false, false, 0, 0, 0, 0, 0, T::IMAGE, 0},
    {"button", false, false, 0, 0, 2, 0, 0, T::BUTTON, 0},
    {"center", true, true, 0, 0, 0, 0, 0, T::CENTER, 0},
    {"div", true, true, 0, 0, 0, 0, 0, T::DIV, 0},
};

}  // namespace

// The match is exact, so "br" finds the line-break record while "BR" gives null. The result points
// into the static table: it stays valid while the program runs and must not be deleted.
const GUIDocTagInfo* GUIDocTagInfo::find(const std::string& name) {
  // Built on the first call and only read afterwards. The string_view keys refer to the string
  // literals in TAGS, so they cannot dangle.
  static const std::unordered_map<std::string_view, const GUIDocTagInfo*> byName = [] {
    std::unordered_map<std::string_view, const GUIDocTagInfo*> m;
    // The loop variable has to be a reference, since the map stores its address; a copy would
    // leave pointers to a dead local. emplace keeps the first entry of a repeated name, so a
    // second row for "p" would be ignored without notice.
    for (const GUIDocTagInfo& t : TAGS) m.emplace(t.name, &t);
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}
