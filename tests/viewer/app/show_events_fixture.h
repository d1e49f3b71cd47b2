// tests/viewer/app/show_events_fixture.h - ShowEvents, the viewer's shell with UserEvents over the current show, a fixed ray view and a recording next input.
//
// Test shows report the calls they get with Simulator.print; scriptMessages
// gives those lines in order.
#pragma once

#include "canvas/projection.h"
#include "sim/camera/mouse_input.h"
#include "tests/viewer/app/viewer_shell_fixture.h"
#include "tests/viewer/recording_input.h"
#include "viewer/app/user_events.h"
#include <memory>
#include <string>
#include <vector>

// Pixel (x, y) gives the ray from (0.5, 0.25, 9) along (x, y, -1).
class RayView : public Projection {
 public:
  int project(const Pt3D&, int[2]) override { return 0; }
  double depth(const Pt3D&) override { return 0; }
  double projectedSize(const Pt3D&, double length) override { return length; }
  Pt3D getTarget() override { return Pt3D(); }
  void screenToRay(const int p[2], Pt3D& origin, Pt3D& direction) override {
    origin = Pt3D(0.5, 0.25, 9);
    direction = Pt3D(p[0], p[1], -1);
  }
  int screenAxesAt(const Pt3D&, Orient&) override { return 0; }
  int* getViewportSize() override { return size; }
  void setViewportSize(int, int) override {}
  int size[2] = {400, 300};
};

class ShowEvents : public ViewerShell {
 protected:
  void SetUp() override {
    ViewerShell::SetUp();
    makeShell();
    events = std::make_unique<UserEvents>(&simulator->getVM(), &shows->getShowCode(), &view);
    events->shows = shows.get();
  }
  void TearDown() override {
    events.reset();
    ViewerShell::TearDown();
  }

  // Writes the show and makes it the current one.
  void startShow(const std::string& name, const std::string& code) {
    writeShow(name, code);
    shows->switchTo(SString(name.c_str()));
  }

  // The lines the show printed, oldest first; forgets them.
  std::vector<std::string> scriptMessages() {
    std::vector<std::string> lines;
    for (size_t i = messagesSeen; i < log.entries().size(); i++) {
      const LogCapture::Entry& e = log.entries()[i];
      if (e.object == "Script" && e.method == "Message") lines.push_back(e.text);
    }
    messagesSeen = log.entries().size();
    return lines;
  }

  RayView view;
  RecordingInput next;
  std::unique_ptr<UserEvents> events;
  size_t messagesSeen = 0;
};
