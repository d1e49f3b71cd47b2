// desktop/app/menu_path.h - the main menu's open pages as a path of page identifiers ("display/colors"), read and opened.
//
// The path names the pages above the navigator's root page, up to the one
// shown. Opening a path returns to the root page, then opens, for each id
// in turn, the row of the shown menu whose item has that id.
#pragma once

#include <string>

class GUIPageNavigator;

std::string menuPath(GUIPageNavigator& navigator);
// Stops (logged) at the first id the shown page has no row for; the pages
// opened so far stay.
void openMenuPath(GUIPageNavigator& navigator, const std::string& path);
