// tests/canvas/recording_grabber.h - RecordingGrabber, a stand-in grabber that writes what it is told and follows its target.
#pragma once

#include "canvas/part_grabber.h"
#include "sim/physics/mech_part.h"
#include <string>
#include <vector>

class RecordingGrabber : public PartGrabber {
 public:
  // Writes "init", "grab", "release" and "destroyed" into calls.
  explicit RecordingGrabber(std::vector<std::string>& calls) : calls(calls) {}
  ~RecordingGrabber() override { calls.push_back("destroyed"); }
  void init(Simulator&) override { calls.push_back("init"); }
  void grab(MechPart* part) override {
    calls.push_back("grab");
    held = part;
    target = part->pos;
  }
  bool isHolding() override { return held != nullptr; }
  Pt3D getTarget() override { return target; }
  void setTarget(const Pt3D& t) override { target = t; }
  void release() override {
    calls.push_back("release");
    held = nullptr;
  }

  std::vector<std::string>& calls;
  MechPart* held = nullptr;
  Pt3D target;
};
