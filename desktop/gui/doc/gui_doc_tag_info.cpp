// desktop/gui/doc/gui_doc_tag_info.cpp - the table of known document tags and its name lookup.
#include "desktop/gui/doc/gui_doc_tag_info.h"

#include "desktop/gui/doc/gui_doc_layout.h"
#include <string_view>
#include <unordered_map>

namespace {

using L = GUIDocLayout;
constexpr int32_t UNDERLINE = GUIDocTagInfo::DECORATION_UNDERLINE;
constexpr int32_t LINK = GUIDocTagInfo::COLOR_LINK;

// name, startsBlock, endsBlock, spaceBefore, spaceAfter, fontStyle, fixedColor, colorKind, handler, decoration
constexpr GUIDocTagInfo TAGS[] = {
    {"p", true, false, 0.5f, 0, 0, 0, 0, &L::layoutParagraph, 0},
    {"br", false, false, 0, 0, 0, 0, 0, &L::layoutLineBreak, 0},
    {"a", false, false, 0, 0, 0, 0, LINK, &L::layoutLink, UNDERLINE},
    {"h1", true, true, 1.0f, 0.5f, 3, 0, 0, nullptr, 0},
    {"h2", true, true, 1.0f, 0.5f, 4, 0, 0, nullptr, 0},
    {"h3", true, true, 1.0f, 0.5f, 2, 0, 0, nullptr, 0},
    {"h4", true, true, 1.0f, 0.5f, 0, 0, 0, nullptr, 0},
    {"h5", true, true, 1.0f, 0.5f, 0, 0, 0, nullptr, 0},
    {"h6", true, true, 1.0f, 0.5f, 0, 0, 0, nullptr, 0},
    {"b", false, false, 0, 0, 2, 0, 0, nullptr, 0},
    {"i", false, false, 0, 0, 2, 0, 0, nullptr, 0},
    {"u", false, false, 0, 0, 0, 0, 0, nullptr, UNDERLINE},
    {"font", false, false, 0, 0, 0, 0, 0, nullptr, 0},
    {"small", false, false, 0, 0, 5, 0, 0, nullptr, 0},
    {"table", true, true, 0, 0, 0, 0, 0, &L::layoutTable, 0},
    {"td", true, true, 0, 0, 0, 0, 0, nullptr, 0},
    {"li", true, true, 0, 0, 0, 0, 0, &L::layoutListItem, 0},
    {"img", false, false, 0, 0, 0, 0, 0, &L::layoutImage, 0},
    {"button", false, false, 0, 0, 2, 0, 0, &L::layoutButton, 0},
    {"center", true, true, 0, 0, 0, 0, 0, &L::layoutCenter, 0},
    {"div", true, true, 0, 0, 0, 0, 0, &L::layoutDiv, 0},
};

}  // namespace

const GUIDocTagInfo* GUIDocTagInfo::find(const std::string& name) {
  static const std::unordered_map<std::string_view, const GUIDocTagInfo*> byName = [] {
    std::unordered_map<std::string_view, const GUIDocTagInfo*> m;
    for (const GUIDocTagInfo& t : TAGS) m.emplace(t.name, &t);
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}
