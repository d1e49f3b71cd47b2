// desktop/gui/core/gui_velocity_tracker.cpp - binning and sliding the samples of the velocity tracker.
#include "desktop/gui/core/gui_velocity_tracker.h"

// A negative startTime marks the tracker as empty, so the next sample starts a new series.
void GUIVelocityTracker::reset() {
  startTime = -1;
  count = 0;
}

// Fills the bins strictly between i0 and i1 on a straight line; neighbours have none. From bin 2
// to bin 5, bin 3 gets two thirds of bin 2 and one third of bin 5.
void GUIVelocityTracker::interpolate(int i0, int i1) {
  int span = i1 - i0;
  for (int k = 1; k < span; k++) {
    float f = float(k) / float(span);
    samples[i0 + k] = {samples[i0].x * (1 - f) + samples[i1].x * f, samples[i0].y * (1 - f) + samples[i1].y * f};
  }
}

void GUIVelocityTracker::addSample(float t, const Vec2f& p) {
  if (startTime >= 0) {
    int b = int((t - startTime) / kBinTime);
    if (t - startTime < 0) return;
    // A bin already filled takes the mean of its old value and the new point, so later samples
    // weigh more.
    if (b < count) {
      samples[b] = {(samples[b].x + p.x) / 2, (samples[b].y + p.y) / 2};
      return;
    }
    // A longer gap falls through and restarts the series at this sample.
    if (b <= count + 20) {
      int last = count - 1;
      if (b < kBins) {
        samples[b] = p;
        interpolate(last, b);
        count = b + 1;
        return;
      }
      int s = b - (kBins - 1);
      startTime += kBinTime * float(s);
      if (count > s) {
        for (int i = s; i <= last; i++) samples[i - s] = samples[i];
        samples[kBins - 1] = p;
        interpolate(last - s, kBins - 1);
      } else {
        float f = float(s) / float(b - last);
        samples[0] = {samples[last].x * (1 - f) + p.x * f, samples[last].y * (1 - f) + p.y * f};
        samples[kBins - 1] = p;
        interpolate(0, kBins - 1);
      }
      count = kBins;
      return;
    }
  }
  count = 1;
  samples[0] = p;
  startTime = t - 0.005f;
}

// Bins are evenly spaced, so count bins span count - 1 steps: five bins give four. Two bins or
// fewer answer zero.
Vec2f GUIVelocityTracker::velocity() const {
  if (count <= 2) return {0, 0};
  float steps = float(count - 1) * kBinTime;
  return {(samples[count - 1].x - samples[0].x) / steps, (samples[count - 1].y - samples[0].y) / steps};
}
