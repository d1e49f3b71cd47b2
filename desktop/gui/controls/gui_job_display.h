// desktop/gui/controls/gui_job_display.h - GUIJobDisplay, where producers of background jobs announce them, and GUIJob, the record they pass.
//
// The display keeps pointers to the records, not copies: a producer keeps
// each record alive until it has called jobFinished for it.
#pragma once

// Producers put their own data after it.
struct GUIJob {
  const char* description = nullptr;  // UTF-8, null: none
};

class GUIJobDisplay {
 public:
  virtual ~GUIJobDisplay() = default;
  virtual void jobStarted(const GUIJob* job) = 0;
  // A job that is not running is ignored.
  virtual void jobFinished(const GUIJob* job) = 0;
};
