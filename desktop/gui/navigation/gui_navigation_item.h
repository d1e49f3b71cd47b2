// desktop/gui/navigation/gui_navigation_item.h - GUINavigationItem, the protocol of pages shown in a page navigator: titles, side controls, notifications.
//
// A secondary base beside GUIControl. Every operation but getTitle has a
// default that answers as if the page had no opinion.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>
#include <string>

class GUIControl;
class GUIPageNavigationInterface;

class GUINavigationItem {
 public:
  virtual ~GUINavigationItem() = default;

  // False: the bar shows no back title while this page is current.
  virtual bool showsBackButton() { return true; }
  // Asked first when the user goes back; true: the page handled it.
  virtual bool closeRequested() { return false; }
  // Key of the page in a path of the shown pages.
  virtual std::string getIdentifier() { return {}; }
  // Shown in the bar; also the back title of the page above.
  virtual std::string getTitle() = 0;
  // Shown instead of the previous page's title while this page is current.
  virtual std::string getBackTitle() { return {}; }
  // Pushed as a new page; flag is the pusher's byte.
  virtual void didAddInNavigator(GUIPageNavigationInterface* navigator, uint8_t flag) {
    (void)navigator;
    (void)flag;
  }
  virtual void didShowInNavigator(GUIPageNavigationInterface* navigator) { (void)navigator; }
  // About to stop being shown; false refuses unless force is set.
  virtual bool willHideInNavigator(GUIPageNavigationInterface* navigator, bool force) {
    (void)navigator;
    (void)force;
    return true;
  }
  virtual void willRemoveInNavigator(GUIPageNavigationInterface* navigator) { (void)navigator; }
  // A new control for the right end of the bar (the caller releases the
  // reference it gets), or null; size is the suggested width and height.
  virtual GUIControl* rightBarControl(const Vec2f& size) {
    (void)size;
    return nullptr;
  }
  // The same, for the place beside the back button.
  virtual GUIControl* leftBarControl(const Vec2f& size) {
    (void)size;
    return nullptr;
  }
};
