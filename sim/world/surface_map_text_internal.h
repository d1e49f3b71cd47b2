// sim/world/surface_map_text_internal.h - SurfaceMapText, the reader of world map texts shared by blocks and height fields.
//
// map     -> kind sx sy rest
// kind    -> ("m" | "M" | "r") [scaling]      (one token)
// scaling -> ["*" number] [("+" | "-") number]
// rest    -> items (for "m" and "M") | [seed] (for "r")
// Tokens are separated by runs of ", \t\n\r". Every height is
// value × factor + offset. "m" items are single characters (every character of
// every token), "M" items whole tokens.
#pragma once

#include "foundation/log/log.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <string>
#include <vector>

class SurfaceMapText {
 public:
  // Each side of a map is at most this long, so a text cannot ask for an
  // allocation beyond a few megabytes.
  static constexpr int32_t MAX_SIDE = 1000;

  // Reads kind, scaling and sizes (and the seed of "r"). False when the text
  // is rejected; className names the surface in the messages.
  bool parse(const SString& text, const char* className);

  // The next item for "m" and "M"; false when the text has run out. rest is
  // the token from the item on, for messages.
  bool nextItem(std::string& item, const char*& rest);
  // Hands every item of "m" and "M" to store(x, y, item), (0, 0) being the
  // south-west cell, from the north-west corner row by row southwards, each
  // row west to east. False, logged under className, when the text runs out
  // or store refuses an item.
  template <class Store>
  bool readItems(const char* className, Store store);
  // Seeds simpleRandom as the seed asks (before a random landscape).
  void seedRandom() const;

  double scaled(double value) const { return value * factor + offset; }

  char kind = 0;
  double factor = 1, offset = 0;
  int32_t sx = 0, sy = 0;
  int32_t seed = 0;  // "r" only; 0 when none is given

 private:
  void parseScaling(const char* expression);

  std::vector<std::string> tokens;
  size_t token = 0;      // the token items are read from
  size_t character = 0;  // within it, for "m"
};

template <class Store>
bool SurfaceMapText::readItems(const char* className, Store store) {
  for (int y = sy - 1; y >= 0; y--)
    for (int x = 0; x < sx; x++) {
      std::string item;
      const char* rest = nullptr;
      if (!nextItem(item, rest)) {
        logPrintf(className, "setMap", LOG_ERROR, "Not enough items");
        return false;
      }
      if (!store(x, y, item)) {
        logPrintf(className, "setMap", LOG_ERROR, "Invalid item: \"%s\"", rest);
        return false;
      }
    }
  return true;
}
