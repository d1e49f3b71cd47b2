// desktop/windows/vr/vr_welcome_background.cpp - the outlines' sizes and fading, blended additively.
#include "desktop/windows/vr/vr_welcome_background.h"

#include "desktop/gui/core/gui_time.h"
#include "desktop/render/gl/glc_target.h"
#include <cmath>

VRWelcome::Background::Background() {
  for (GUIImage*& image : outlines) {
    image = new GUIImage("vr-outline");
    // The goggles' inside is transparent: added, it would change nothing and cost most of the fill.
    image->mode = GUIImage::STRETCHED_HOLLOW;
    image->hollow = OUTLINE_INSIDE;
    addChild(image);
    image->decref();
  }
  passThrough = true;
}

void VRWelcome::Background::animate(float t) {
  const float f = t - std::floor(t);
  const float w = getWidth(), h = getHeight();
  for (int k = 0; k < OUTLINES; k++) {
    // Depth runs from k + 2 down to k + 1 each second, so each outline grows into the next one's place.
    const float depth = float(k) + 2 - f;
    const float s = 3 / depth;
    const float iw = w * s, ih = w / 2 * s;
    outlines[k]->setRect((w - iw) / 2, (h - ih) / 2, iw, ih);
    const float fade = 1 - std::fabs(4.5f - depth) / 4.5f;
    const uint32_t a = uint32_t(std::floor(fade * fade * 40));
    outlines[k]->color2 = (a << 24) | 0xffffff;
  }
}

void VRWelcome::Background::draw() {
  animate(guiTime());
  GLCTarget& gl = GLCTarget::instance();
  gl.blendFunc(GL_SRC_ALPHA, GL_ONE);
  GUIControl::draw();
  gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
