// genetics/fS/fs_tables.cpp - the fixed tables of the fS text format and the ranges of its parameters.
#include "genetics/fS/fs_tables.h"

#include "model/model.h"
#include "model/part.h"
#include <numbers>

// Lookups for the fS text: linear scans over small fixed arrays tell part letters, parameter keys
// and scale keys apart, and three tables give each parameter key a default, a minimum and a
// maximum. The tables take i, f, x, y and z from the Model's reference Parts, while the angles and
// s come from constants here.
const char* const fS_paramKeys[fS_paramKeyCount] = {"i", "f", "tx", "ty", "tz", "rx", "ry", "rz", "s", "x", "y", "z"};
const char* const fS_scaleKeys[fS_scaleKeyCount] = {"s", "x", "y", "z"};

int fS_partCode(char letter) {
  for (int code = 1; code <= fS_partTypeCount; code++)
    if (fS_partLetters[code] == letter) return code;
  return 0;
}

bool fS_isParamKey(const std::string& key) {
  for (const char* k : fS_paramKeys)
    if (key == k) return true;
  return false;
}

bool fS_isScaleKey(const std::string& key) {
  for (const char* k : fS_scaleKeys)
    if (key == k) return true;
  return false;
}

namespace {

void fillFromPart(std::map<std::string, double>& table, const Part& part, double angle, double scaleFactor) {
  table["i"] = part.ingest;
  table["f"] = part.friction;
  for (const char* key : {"tx", "ty", "tz", "rx", "ry", "rz"}) table[key] = angle;
  table["s"] = scaleFactor;
  table["x"] = part.scale.x;
  table["y"] = part.scale.y;
  table["z"] = part.scale.z;
}

}  // namespace

const fS_ValueTables& fS_valueTables() {
  static const fS_ValueTables tables = [] {
    fS_ValueTables t;
    fillFromPart(t.defaults, Model::getDefaultPart(), 0, 1.0);
    // Angles are in radians, so turns and rotations range from -pi to pi, and s from 0.01 to 100.
    fillFromPart(t.minimums, Model::getMinimalPart(), -std::numbers::pi, 0.01);
    fillFromPart(t.maximums, Model::getMaximalPart(), std::numbers::pi, 100.0);
    return t;
  }();
  return tables;
}
