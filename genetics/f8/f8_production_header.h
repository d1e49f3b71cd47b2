// genetics/f8/f8_production_header.h - f8_ProductionHeader, what a production definition line of an f8 text declares.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

struct f8_ProductionHeader {
  f8_ProductionHeader() = default;
  f8_ProductionHeader(const SString& name, int paramCount) : name(name), paramCount(paramCount) {}

  SString name;                     // the line's text before its first '('
  int paramCount = 0;
  std::vector<SString> paramNames;  // between the first '(' and the first ')', split at ','
};
