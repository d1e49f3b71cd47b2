// desktop/gui/navigation/gui_navigation_bar_interface.h - GUINavigationBarInterface, how the page navigator drives the bar above its pages.
#pragma once

#include <string>

class GUIButton;
class GUIControl;
class GUINavigationItem;

class GUINavigationBarInterface {
 public:
  virtual ~GUINavigationBarInterface() = default;

  // The back button, on which the navigator installs its back callback.
  virtual GUIButton* getBackButton() = 0;
  // How far the bar reaches below its title row.
  virtual float barOverlap() = 0;
  // Shows a new page: direction 0 at once; 1, 2, 3, 4 slide the old title
  // out left, right, up, down while the new one fades in. A backTitle of
  // kIconBackTitle and an icon name gives an icon-only back button. The
  // side controls (either may be null) become children of the bar.
  virtual void setItem(int direction, const std::string& title, const std::string& backTitle,
                       GUIControl* rightControl, GUIControl* leftControl) = 0;
  // The item's controls sized for this bar (a new reference each), or null.
  virtual GUIControl* makeRightControl(GUINavigationItem* item) = 0;
  virtual GUIControl* makeLeftControl(GUINavigationItem* item) = 0;

  // Title changes of setItem.
  static constexpr int kNoSlide = 0, kSlideLeft = 1, kSlideRight = 2, kSlideUp = 3, kSlideDown = 4;
  // A back title beginning with this byte names an icon.
  static constexpr char kIconBackTitle = '\x1A';
};
