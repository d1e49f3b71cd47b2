// desktop/render/gl/tracker.h - Tracker, the base of the GL object trackers: something that prints a report.
#pragma once

class Tracker {
 public:
  // Writes the report to standard output.
  virtual void print() = 0;
  virtual ~Tracker() = default;
};
