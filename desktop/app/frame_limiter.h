// desktop/app/frame_limiter.h - FrameLimiter, the sleep that holds frames to one per period.
//
// A late frame's end is carried forward as it is, so short overruns are not
// made up by shorter frames afterwards.
#pragma once

struct FrameLimiter {
  bool enabled = true;
  float period = 1.0f / 60;  // seconds
  double lastFrameEnd = 0;   // seconds of wall-clock time

  // Called once a frame was shown, at wall-clock time now: the seconds to
  // sleep (0 when the frame is late or the limiter is off); the frame's end
  // becomes now plus that.
  double frameDone(double now);
};
