// desktop/app/about_bubble_pages.h - the pages of the about bubble: the product title with its two help buttons, and the help files.
//
// Buttons carry the page they open as their id (0 title, 1 "theory", 2
// "about"); the help files are "scripts/VN-doc/<word>.html".
#pragma once

#include <string>

// Page 0 ends with shareMarkup (the sharing page's buttons); pages 1 and 2 are
// the help file (empty when it cannot be read, logged) and a back button;
// other pages are empty.
std::string aboutBubblePage(int page, const std::string& shareMarkup);
// The whole file as text; empty and logged under "fileContentsAsString" when it cannot be read.
std::string fileContentsAsString(const std::string& path);
