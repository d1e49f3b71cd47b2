// desktop/store/shopping_ui_grid_popup.h - ShoppingUI::GridPopup, the store screen: a popup holding the grid of a store request's sections.
//
// The grid scrolls when the popup is lower than its sections. While shown,
// the grid hears the agent's store events; shown before product
// information is known, it asks for it.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/popup/gui_popup_mgr_interface.h"
#include "desktop/store/shopping_ui_agent.h"
#include <memory>

namespace ShoppingUI {

class Grid;
}
class GUIScroll;
namespace ShoppingUI {

class GridPopup : public GUIControl, public GUIPopupMgrInterface::Notifications {
 public:
  GridPopup(Agent& agent, const Request& request);
  ~GridPopup() override;
  GridPopup(const GridPopup&) = delete;
  GridPopup& operator=(const GridPopup&) = delete;

  // Builds the store screen of request and hands it to popups at the centre.
  static bool show(Agent& agent, const Request& request, GUIPopupMgrInterface& popups);

  Vec2f getPreferredSize() override;
  void layoutChildren() override;
  void popupWillShow(const PopupRecord& record) override;
  void popupWillClose(const PopupRecord& record) override;
  void popupDidClose(const PopupRecord& record) override;

  Grid* getGrid() const { return grid; }
  GUIScroll* getScroll() const { return scroll; }
  bool isListening() const { return listening; }

 private:
  void stopListening();

  Agent& agent;
  std::weak_ptr<const void> agentLife;
  GUIScroll* scroll = nullptr;  // child
  Grid* grid = nullptr;         // the scroll's content
  bool listening = false;
};

}  // namespace ShoppingUI
