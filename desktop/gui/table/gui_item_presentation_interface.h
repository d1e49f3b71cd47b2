// desktop/gui/table/gui_item_presentation_interface.h - GUIItemPresentationInterface, what application code may ask of a control that shows the items of a list.
#pragma once

class GUIItemPresentationInterface {
 public:
  virtual ~GUIItemPresentationInterface() = default;
  // Brings the row into view, animated.
  virtual void scrollToItem(int row) = 0;
  // Recolours the row for whether it is the highlighted one.
  virtual void refreshItemHighlight(int row) = 0;
};
