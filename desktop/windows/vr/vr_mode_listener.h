// desktop/windows/vr/vr_mode_listener.h - VRModeListener and VRModeListenerChain, the links told when VR mode or the VR view changes.
#pragma once

class VRModeListener {
 public:
  virtual ~VRModeListener() = default;
  virtual void vrModeChanged(bool on) = 0;
  // The VR view was shown or hidden (the welcome closed).
  virtual void vrViewChanged() = 0;
};

// A link that does its own work and then tells the next one.
class VRModeListenerChain : public VRModeListener {
 public:
  void vrModeChanged(bool on) override {
    if (next) next->vrModeChanged(on);
  }
  void vrViewChanged() override {
    if (next) next->vrViewChanged();
  }

  VRModeListener* next = nullptr;  // not owned
};
