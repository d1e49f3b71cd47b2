// desktop/app/show_title_cache.h - ShowTitleCache, the titles of the shows by name, read once from their files.
//
// The chooser asks for every show's title each time it lays out its cells;
// reading "scripts/<name>.show" once per process keeps that cheap. Entries
// are never dropped: a show file edited while the program runs keeps its
// old title until the next start. GUI thread only.
#pragma once

#include "foundation/text/sstring.h"
#include <map>
#include <string>

class ShowTitleCache {
 public:
  // The show's `name` field; "#" + name when the file has none or cannot be read.
  static SString title(const SString& name);

 private:
  static SString readTitle(const SString& name);
  static std::map<std::string, SString>& entries();
};
