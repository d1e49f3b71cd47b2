// desktop/app/about_bubble_pages.cpp - the about bubble's pages.
#include "desktop/app/about_bubble_pages.h"

#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include <memory>

namespace {

// Makes the HTML of the about bubble, one page per number, where a button's id is the number of
// the page to ask for next. Help pages pass from aboutBubblePage through helpFile to
// fileContentsAsString, which reads them from the virtual file system.
constexpr const char* TITLE_PAGE =
    "<html><center><b>Zylotica Animora</b> 5.0rc22</center><br>\n"
    "<button id=1><img src=\"info-icon-shadow\">What is Animora?</button>&nbsp;&nbsp;&nbsp;"
    "<button id=2><img src=\"info-icon-shadow\">About this app</button>\n"
    "<br><br>\n";
constexpr const char* BACK_BUTTON = "<br><br><center><button id=0>&lt;&lt; Back</button></center>";

std::string helpFile(const char* word) { return fileContentsAsString(std::string("scripts/VN-doc/") + word + ".html"); }

}  // namespace

std::string fileContentsAsString(const std::string& path) {
  std::unique_ptr<VirtFILE> file(Vfopen(path.c_str(), "rb"));
  if (!file) {
    logPrintf("fileContentsAsString", "read", LOG_ERROR, "cannot open '%s'", path.c_str());
    return {};
  }
  std::string text;
  char buffer[4096];
  // Appends exactly the n bytes read, so zero bytes survive and a short last block adds no
  // leftovers.
  for (size_t n; (n = file->Vread(buffer, 1, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

std::string aboutBubblePage(int page, const std::string& shareMarkup) {
  switch (page) {
    case 0:
      return TITLE_PAGE + shareMarkup;
    case 1:
      // An unreadable help file leaves just the back button, so the user can still return.
      return helpFile("theory") + BACK_BUTTON;
    case 2:
      return helpFile("about") + BACK_BUTTON;
    default:
      return {};
  }
}
