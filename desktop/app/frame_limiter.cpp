// desktop/app/frame_limiter.cpp - the frame limiter's sleep time.
#include "desktop/app/frame_limiter.h"

// With a period of 0.02 and the last end at 10.0, a call at 10.015 returns 0.005 and sets the end
// to 10.02.
double FrameLimiter::frameDone(double now) {
  if (!enabled) return 0;
  const double remaining = period - (now - lastFrameEnd);
  if (remaining > 0) {
    lastFrameEnd = now + remaining;
    return remaining;
  }
  lastFrameEnd = now;
  return 0;
}
