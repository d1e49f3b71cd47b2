// viewer/app/vandor_display.h - VandorDisplay, the viewer's "GLDisplay": console mode (stop, draw, resume), the quit request, the frame meter and the banner text.
//
// Console mode is the display's stopped state: the idle step then reads
// commands from standard input instead of returning to the window. The flags
// are lock-free atomics because the Ctrl+C handler sets them.
//
// The frame meter is a "... FPS" label in a window over the whole root
// canvas, shown while fpsvisible is 1; it follows the GLUT canvas's redraw
// rate once main has handed the canvas over with setRateSource. The meter
// is owned here and taken away before the display goes.
#pragma once

#include "foundation/text/sstring.h"
#include "shell/gl_display_base.h"
#include <atomic>
#include <cstdint>

class AutosizedCanvasWindow;
class CallbackNode;
class CanvasLabel;
class CanvasStringWrapLabel;
class CanvasWindowContainer;
class GLUTCanvas;

class VandorDisplay : public GLDisplayBase {
 public:
  using GLDisplayBase::GLDisplayBase;
  // Hides the meter first.
  ~VandorDisplay() override;

  // Console mode on.
  void stop() override { stopped = true; }
  // One frame drawn in the window, then console mode again.
  void draw() override {
    stopped = false;
    drawRequested = true;
  }
  void quit() override { quitRequested = true; }
  // A simulation started from outside the display (Simulator.start in a
  // command or a show) while no speed and no fixed steps are set would run
  // without a step: it gets COMMAND_START_SPEED, scaled by the Speed choice.
  void simulationStarted() override;
  static constexpr double COMMAND_START_SPEED = 100;  // steps per second
  // Console mode off, then the simulation starts or stops by its speeds.
  void resumeDisplay() override;

  // The meter on (1) or off (0); 2 when that changed, else 0. Needs the root canvas to show.
  int setFpsvisible(int32_t visible) override;
  // The meter's rate listener: r is redraws per second times 100; 0 keeps the last text.
  void rateChanged(int32_t r);
  // Where the meter's window goes; not owned. Set before the meter is shown.
  void setRootCanvas(CanvasWindowContainer* root) { rootCanvas = root; }
  // The GLUT canvas whose rate the meter shows (null: none any more); not owned.
  void setRateSource(GLUTCanvas* canvas);
  const CanvasLabel* getMeterLabel() const { return meterLabel; }

  // The label that shows the banner text (null: none); not owned. It gets the current text at once,
  // broken into lines that fit: a show's name and description come before the banner itself.
  void setBannerLabel(CanvasStringWrapLabel* label);
  // The banner text rebuilt from the show's dispinfo, name and information.
  void updateTextDisplay(int32_t dispinfo, const SString& name, const SString& info);
  int setBanner(const SString& text) override;
  const SString& getTextDisplay() const { return textDisplay; }
  bool isTextDisplayMultiline() const { return textDisplayMultiline; }

  std::atomic<bool> stopped{false};
  std::atomic<bool> drawRequested{false};
  std::atomic<bool> quitRequested{false};
  bool started = false;

 private:
  void listenToRate();
  void stopListeningToRate();

  CanvasWindowContainer* rootCanvas = nullptr;
  GLUTCanvas* rateSource = nullptr;
  CallbackNode* rateNode = nullptr;  // in the rate source's listeners while the meter is shown
  CanvasLabel* meterLabel = nullptr;
  AutosizedCanvasWindow* meterWindow = nullptr;
  SString rateText;  // kept between rates: a rate of 0 shows the last one

  int32_t shownDispinfo = 2;
  SString shownName, shownInfo;
  SString textDisplay;
  bool textDisplayMultiline = false;
  CanvasStringWrapLabel* bannerLabel = nullptr;
};
