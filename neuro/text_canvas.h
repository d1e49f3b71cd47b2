// neuro/text_canvas.h - TextCanvas, a character grid that line segments are drawn on, for debug pictures.
#pragma once

#include <string>
#include <vector>

class TextCanvas {
 public:
  TextCanvas(int width, int height);
  void fill(char c);
  // Lines in double coordinates map to columns trunc(x * scaleX + offsetX)
  // and rows trunc(y * scaleY + offsetY); clipped to the grid, drawn with
  // Bresenham's algorithm, both ends included.
  void setMapping(double scaleX, double scaleY, double offsetX, double offsetY);
  void drawLine(double x1, double y1, double x2, double y2, char c);
  // Row 0 first, each row followed by a line feed.
  std::string text() const;
  void print() const;

 private:
  int width, height;
  std::vector<char> cells;  // row by row
  double scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
};
