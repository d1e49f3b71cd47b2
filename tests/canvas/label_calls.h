// tests/canvas/label_calls.h - reads the lines a text label drew, and where, from a recording back-end's calls.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

struct DrawnLine {
  int x, y;
  std::string text;
  bool operator==(const DrawnLine&) const = default;
};

// Pairs each "moveTo x y" with the "drawText" after it.
inline std::vector<DrawnLine> drawnLines(const std::vector<std::string>& calls) {
  std::vector<DrawnLine> lines;
  int x = 0, y = 0;
  for (const std::string& call : calls) {
    if (call.rfind("moveTo ", 0) == 0) {
      char* end = nullptr;
      x = (int)strtol(call.c_str() + 7, &end, 10);
      y = (int)strtol(end, nullptr, 10);
    } else if (call.rfind("drawText ", 0) == 0) {
      const std::string rest = call.substr(9);
      lines.push_back({x, y, rest.substr(0, rest.rfind(' '))});
    }
  }
  return lines;
}

inline std::vector<std::string> drawnTexts(const std::vector<std::string>& calls) {
  std::vector<std::string> texts;
  for (const DrawnLine& line : drawnLines(calls)) texts.push_back(line.text);
  return texts;
}
