// viewer/app/vandor_display.cpp - VandorDisplay: leaving console mode, the frame meter and the banner text.
#include "viewer/app/vandor_display.h"

#include "canvas/autosized_canvas_window.h"
#include "canvas/canvas_string_wrap_label.h"
#include "canvas/canvas_window_container.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/text/sstring.h"
#include "viewer/scene/glut_canvas.h"
#include "viewer/widgets/canvas_label.h"
#include <GL/glut.h>

namespace {

// Builds two texts for the root canvas, a frame rate and a banner, and redraws a label only when
// its text differs. The rate arrives through a listener that is registered while the meter is on
// and a source is set. The banner is rebuilt from the last show values whenever they or the banner
// itself change.
void onRate(void* display, void*, intptr_t rate) { static_cast<VandorDisplay*>(display)->rateChanged(int32_t(rate)); }

// A changed text is drawn again.
void showText(CanvasLabel* label, const SString& text) {
  if (!label || label->text == text) return;
  label->text = text;
  if (CanvasDrawing_Impl* owner = label->drawingImpl()) owner->refresh();
}

void showText(CanvasStringWrapLabel* label, const SString& text) {
  if (label && label->text() != text) label->setText(text);
}

}  // namespace

// Also takes the rate listener out, since its node points at this display; a source still set must
// therefore be alive here when the meter is on.
VandorDisplay::~VandorDisplay() { setFpsvisible(0); }

void VandorDisplay::resumeDisplay() {
  stopped = false;
  resume();
  // GLUT acts on its current window, so this waits until started is set.
  if (started) glutPopWindow();
}

void VandorDisplay::simulationStarted() {
  // Every start by the display itself has set one of the two first.
  if (getDesiredsimspeed() == 0 && getSimsteps() == 0) setDesiredsimspeed(COMMAND_START_SPEED);
}

void VandorDisplay::listenToRate() {
  // The rateNode test keeps a second call from registering the listener twice.
  if (rateSource && !rateNode) rateNode = rateSource->rateListeners.add(new StatrickCallbackNode(this, onRate, nullptr));
}

void VandorDisplay::stopListeningToRate() {
  if (rateSource && rateNode) rateSource->rateListeners.remove(rateNode);
  rateNode = nullptr;
}

void VandorDisplay::setRateSource(GLUTCanvas* canvas) {
  // The node belongs to the old canvas's list, so it is removed before rateSource changes.
  stopListeningToRate();
  rateSource = canvas;
  if (fpsvisible) listenToRate();
}

int VandorDisplay::setFpsvisible(int32_t visible) {
  // Folds any nonzero value to 1, so going from 1 to 5 counts as no change.
  const int32_t v = visible ? 1 : 0;
  if (v == fpsvisible) return 0;
  if (v) {
    meterLabel = new CanvasLabel("... FPS");
    meterLabel->horizontalAlign = -1;
    meterLabel->verticalAlign = 1;
    meterLabel->textColor[0] = meterLabel->textColor[1] = meterLabel->textColor[2] = 255;
    meterWindow = new AutosizedCanvasWindow(0, "", meterLabel, nullptr);
    if (rootCanvas) {
      rootCanvas->add(meterWindow);
      meterWindow->parentResized();
    }
    listenToRate();
  } else {
    stopListeningToRate();
    // The window was built around the label, so it goes first.
    delete meterWindow;  // leaves the root canvas itself
    delete meterLabel;
    meterWindow = nullptr;
    meterLabel = nullptr;
  }
  fpsvisible = v;
  return 2;
}

void VandorDisplay::rateChanged(int32_t r) {
  // r = 2405 gives "24.05 FPS"; the two-digit padding keeps it from reading 24.5.
  if (r != 0) rateText.sprintf("%d.%02d FPS", r / 100, r % 100);
  showText(meterLabel, rateText);
}

void VandorDisplay::setBannerLabel(CanvasStringWrapLabel* label) {
  bannerLabel = label;
  showText(bannerLabel, textDisplay);
}

int VandorDisplay::setBanner(const SString& text) {
  const int changed = GLDisplayBase::setBanner(text);
  // The base class has stored the new banner by now; the remembered show values are reused to
  // rebuild the text around it.
  if (changed) updateTextDisplay(shownDispinfo, shownName, shownInfo);
  return changed;
}

void VandorDisplay::updateTextDisplay(int32_t dispinfo, const SString& name, const SString& info) {
  shownDispinfo = dispinfo;
  shownName = name;
  shownInfo = info;
  textDisplayMultiline = false;
  // 0 empties the text. 2 with name "A", no info and banner "B" gives "\nA\n\nB". Any other value,
  // or 2 with both strings empty, gives the banner alone.
  if (dispinfo == 0) {
    textDisplay = "";
  } else if (dispinfo == 2 && (name.len() > 0 || info.len() > 0)) {
    textDisplay = "\n";
    if (name.len() > 0) textDisplay += name + "\n\n";
    if (info.len() > 0) textDisplay += info + "\n\n";
    textDisplay += getBanner();
    textDisplayMultiline = true;
  } else {
    textDisplay = getBanner();
  }
  showText(bannerLabel, textDisplay);
}
