// sim/world/surface_map_text.cpp - SurfaceMapText: tokens, scaling expression, sizes, seed and items.
#include "sim/world/surface_map_text_internal.h"

#include "foundation/log/log.h"
#include "foundation/math/simple_random.h"
#include "foundation/value/ext_value.h"
#include <cstring>

// Reads the kind with its optional scaling, then the two sizes: "m*2 3 2 012345" is a 3 x 2 map.
// All state is reset first, so an object can parse again.
bool SurfaceMapText::parse(const SString& text, const char* className) {
  tokens.clear();
  token = character = 0;
  factor = 1;
  offset = 0;
  sx = sy = 0;
  seed = 0;
  const char* separators = ", \t\n\r";
  const char* p = text.c_str();
  while (*p) {
    p += strspn(p, separators);
    size_t length = strcspn(p, separators);
    // Trailing separators give length 0 and are dropped, so every token has a first character to
    // read as the kind.
    if (length) tokens.emplace_back(p, length);
    p += length;
  }
  if (tokens.empty()) return false;
  kind = tokens[0][0];
  if (kind != 'm' && kind != 'M' && kind != 'r') return false;
  if (tokens[0].size() > 1) parseScaling(tokens[0].c_str() + 1);
  if (tokens.size() < 3) return false;
  if (!ExtValue::parseInt(tokens[1].c_str(), sx, true, true)) sx = 0;
  if (!ExtValue::parseInt(tokens[2].c_str(), sy, true, true)) sy = 0;
  if (sx <= 0 || sy <= 0) return false;
  // Checked before the callers add their border and allocate.
  if (sx > MAX_SIDE || sy > MAX_SIDE) {
    logPrintf(className, "setMap", LOG_ERROR, "Map size %dx%d exceeds the limit of %dx%d", sx, sy, MAX_SIDE,
              MAX_SIDE);
    return false;
  }
  // The seed is optional and stays 0 when absent, but an unreadable one rejects the map.
  if (kind == 'r' && tokens.size() > 3 && !ExtValue::parseInt(tokens[3].c_str(), seed, true, true)) return false;
  token = 3;
  return true;
}

// Accepts a factor, an offset or both in that order: "*2+0.5" sets 2 and 0.5, "+3" leaves the
// factor at 1. A bad expression is only logged; parse carries on with what was read.
void SurfaceMapText::parseScaling(const char* expression) {
  const char* p = expression;
  bool valid = true;
  if (*p == '*') {
    ExtValue number;
    const char* end = number.parseNumber(p + 1, TypeFloat);
    if (end) {
      factor = number.getDouble();
      p = end;
    } else {
      factor = 1;
      offset = 0;
      valid = false;
      p = "";
    }
  }
  if (*p) {
    ExtValue number;
    const char* end = (*p == '+' || *p == '-') ? number.parseNumber(p, TypeFloat) : nullptr;
    if (end) {
      offset = number.getDouble();
      if (*end) valid = false;
    } else {
      offset = 0;
      valid = false;
    }
  }
  if (!valid) logPrintf("Surface", "setMap", LOG_ERROR, "invalid scaling expression: \"%s\"", expression);
}

// An 'M' item is a whole token; otherwise each character is one, and separators don't matter: "01
// 2" gives 0, 1, 2. rest points into tokens, so it holds only while they are unchanged.
bool SurfaceMapText::nextItem(std::string& item, const char*& rest) {
  if (kind == 'M') {
    if (token >= tokens.size()) return false;
    item = tokens[token];
    rest = tokens[token].c_str();
    token++;
    return true;
  }
  while (token < tokens.size() && character >= tokens[token].size()) {
    token++;
    character = 0;
  }
  if (token >= tokens.size()) return false;
  item.assign(1, tokens[token][character]);
  rest = tokens[token].c_str() + character;
  character++;
  return true;
}

void SurfaceMapText::seedRandom() const {
  // The low 16 bits as a signed number; simpleRandom takes -s: s >= 0 sets the
  // state to s, -32768 to 32768, other negative seeds draw one number instead.
  int16_t s = static_cast<int16_t>(seed);
  // Seeds 65536 apart act alike: 65541 becomes 5 and passes -5. Widening to int first lets -32768
  // be negated.
  simpleRandom(-static_cast<int>(s));
}
