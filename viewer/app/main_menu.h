// viewer/app/main_menu.h - VandorMainMenu, the "Menu" button and the popup list it opens: shows, visual style, about, support and quit.
//
// The list last opened is owned here and deleted when the button opens the
// next one. A press on the button while the list is open only closes it.
// "Supporting this project" also writes the address along the top of the
// window (a browser may not open, and the terminal may be hidden); the next
// press on the button takes the note away.
#pragma once

#include "canvas/autosized_canvas_window.h"
#include "foundation/text/sstring.h"
#include "viewer/widgets/canvas_label.h"
#include "viewer/widgets/canvas_button.h"
#include <string>
#include <vector>

class CanvasPopup;
class CanvasWindowContainer;
class PropertyWindow;
class ShowManager;

class VandorMainMenu {
 public:
  enum Entry { SELECT_SHOW, SET_STYLE, ABOUT, SUPPORT, QUIT, ENTRY_COUNT };
  // Where the list opens on the root canvas.
  static constexpr int LIST_X = 5, LIST_Y = 23;

  // None is owned; all must outlive the menu. The button goes on the root canvas.
  VandorMainMenu(CanvasWindowContainer& root, ShowManager& shows, PropertyWindow& showWindow,
                 PropertyWindow& styleWindow);
  // Deletes the last list (closing it if open).
  ~VandorMainMenu();
  VandorMainMenu(const VandorMainMenu&) = delete;
  VandorMainMenu& operator=(const VandorMainMenu&) = delete;

  static std::vector<SString> entryTexts();
  // The button's click.
  void open();
  // The list's choice; -1 (dismissed) does nothing.
  void choose(int index);
  // The address "Supporting this project" opens.
  static SString supportAddress();
  CanvasPopup* getList() const { return list; }
  // The note with the address, while it is on the root canvas; else null.
  const CanvasLabel* getSupportNote() const { return noteShown ? &supportNote : nullptr; }

  CanvasButton button{"Menu"};
  // The link opener and the program's end; replaceable so that tests see what they are given.
  int (*openLink)(const std::string& url);
  void (*quit)();

 private:
  CanvasWindowContainer& root;
  ShowManager& shows;
  PropertyWindow& showWindow;
  PropertyWindow& styleWindow;
  CanvasPopup* list = nullptr;
  CanvasLabel supportNote{""};
  AutosizedCanvasWindow supportWindow{DCanvasWindow::OPAQUE_BACKGROUND, "", &supportNote, nullptr};
  bool noteShown = false;
};
