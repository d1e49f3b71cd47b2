// genetics/fS/fs_tables.h - the fixed tables of the fS text format and the ranges of its parameters.
//
// Everything here is constant. The three value tables come from the f0 Part
// table's reference Parts; they are made on first use (a thread-safe static),
// so several threads may parse their first genotypes at once.
#pragma once

#include <map>
#include <string>

// Part type code (1 ellipsoid, 2 cuboid, 3 cylinder) -> letter, index 0 unused.
constexpr char fS_partLetters[] = {' ', 'E', 'C', 'R'};
constexpr int fS_partTypeCount = 3;
// Letter -> part type code; 0 for anything that is no part letter.
int fS_partCode(char letter);

constexpr const char* fS_jointSigns = "bc";       // joint signs accepted in a text
constexpr const char* fS_jointTypes = "abc";      // every joint type; the first is the default
constexpr char fS_defaultJoint = 'a';
constexpr const char* fS_modifierSigns = "IFS";   // ingestion, friction, size
constexpr char fS_ingestionModifier = 'I';
constexpr char fS_frictionModifier = 'F';
constexpr char fS_sizeModifier = 'S';

constexpr int fS_paramKeyCount = 12;
extern const char* const fS_paramKeys[fS_paramKeyCount];  // i f tx ty tz rx ry rz s x y z
constexpr int fS_scaleKeyCount = 4;
extern const char* const fS_scaleKeys[fS_scaleKeyCount];  // s x y z
bool fS_isParamKey(const std::string& key);
// The keys whose values must be above 0.
bool fS_isScaleKey(const std::string& key);

// Part type -> volume factor (volume = factor * scale.x * scale.y * scale.z), index 0 unused.
constexpr double fS_volumeFactors[] = {0, 4.1887902047863905, 8.0, 6.283185307179586};

// Default, minimal and maximal value of every parameter key.
struct fS_ValueTables {
  std::map<std::string, double> defaults;
  std::map<std::string, double> minimums;
  std::map<std::string, double> maximums;
};
const fS_ValueTables& fS_valueTables();
