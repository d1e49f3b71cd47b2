// desktop/app/menu_path.cpp - reading and opening the main menu's page path.
#include "desktop/app/menu_path.h"

#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "foundation/log/log.h"

namespace {

// Converts between the navigator's stack of pages and a slash-separated path of identifiers.
// Reading walks the flip's pages above the root; opening resets the navigator to the root and then
// activates one menu row per identifier, looking each up in the page opened before it. The item's
// type decides whether a row may be activated from a path.
bool opensPage(int32_t type) {
  return type == MenuItemType::SubMenu || type == MenuItemType::Enumeration || type == MenuItemType::StringChoice;
}

}  // namespace

std::string menuPath(GUIPageNavigator& navigator) {
  GUIFlip* flip = navigator.getFlip();
  std::string path;
  if (!flip) return path;
  for (int i = 1; i <= flip->getCurrent() && i < int(flip->pages.size()); i++) {
    auto* item = dynamic_cast<GUINavigationItem*>(flip->pages[size_t(i)]);
    if (!path.empty()) path += '/';
    if (item) path += item->getIdentifier();
  }
  return path;
}

void openMenuPath(GUIPageNavigator& navigator, const std::string& path) {
  GUIFlip* flip = navigator.getFlip();
  if (!flip || flip->pages.empty()) return;
  // The jump to the root runs without a flip, so the pages above it can be removed and the walk
  // starts from the root page.
  flip->flipTo(0, GUIFlip::kNoFlip, nullptr, 0);
  navigator.removeAbove();
  navigator.updateBar(0);
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string id = path.substr(start, end - start);
    // For "display/colors" start goes from 0 to 8 to 15, which is past the end and stops the loop.
    start = end + 1;
    auto* table = dynamic_cast<GUIMenuTable*>(navigator.getCurrentPage());
    const int row = table && table->model ? table->model->findItem(id) : -1;
    const GUIMenuModel::ItemRef item = row >= 0 ? table->getItem(row) : nullptr;
    // Only pages are opened: a path never toggles a switch or runs an action.
    if (!item || !opensPage(item->type)) {
      logPrintf("GLDisplay", "setMenuState", LOG_WARN, "no menu page \"%s\" in \"%s\"", id.c_str(), path.c_str());
      return;
    }
    GUIControl* before = navigator.getCurrentPage();
    table->activateRow(row);
    // If activation left the same page showing, the next identifier would be looked up in the
    // wrong menu, so the walk ends.
    if (navigator.getCurrentPage() == before) return;
  }
}
