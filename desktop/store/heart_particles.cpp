// desktop/store/heart_particles.cpp - HeartParticles::Border, its simulation step and its quads.
#include "desktop/store/heart_particles.h"

#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include <algorithm>

namespace HeartParticles {

// Simulates the hearts and turns them into quads for the base display. Layout fits the emitter's
// rectangle and rate to the control; each draw then steps the hearts by the elapsed time and
// rebuilds the quads from those still alive.
Border::Border() : lastUpdate(guiTime()) { setImage("balloonheart"); }

void Border::layoutChildren() {
  const Rectf r = getRect();
  emitter.x = 0;
  emitter.y = 0;
  emitter.width = r.width;
  emitter.height = r.height;
  // No size unit yet (no screen known): keep the last rate and size.
  if (guiDefaultTextSize > 0) {
    sizeUnit = guiDefaultTextSize;
    emitter.rate = (r.width + r.height) / sizeUnit;
  }
  Display::layoutChildren();
}

void Border::step(float dt) {
  emitter.emit(hearts, dt);
  int i = 0;
  while (i < hearts.size()) {
    Particle& p = hearts[i];
    // Velocity and gravity apply per step and are not scaled by dt, while age and rotation are.
    p.x += p.vx;
    p.y += p.vy;
    p.vy += gravityY;
    p.age += dt;
    if (p.age > p.lifetime) {
      hearts.remove(i);  // the moved heart is processed next
      continue;
    }
    p.rotation += p.angularVelocity * dt;
    i++;
  }
}

void Border::buildQuads() {
  reserve(hearts.size());
  for (int i = 0; i < hearts.size(); i++) {
    const Particle& p = hearts[i];
    // f is the part of its life a heart has used. Alpha climbs during the first tenth, stays full
    // until half and then falls: at f = 0.75 it is 127, and the heart has a quarter of its size.
    const float f = p.lifetime > 0 ? p.age / p.lifetime : 1;
    int alpha = 255;
    if (f < 0.1f) alpha = int(f * 10 * 255);
    else if (f > 0.5f) alpha = int((2 - 2 * f) * 255);
    alpha = std::clamp(alpha, 0, 255);
    addRotatedQuad(p.x, p.y, uint32_t(alpha) << 24 | 0xffffffu, p.rotation, (1 - f) * sizeUnit);
  }
}

void Border::draw() {
  const float now = guiTime();
  // Draws closer together than this reuse the last quads. lastUpdate stays as it is then, so the
  // short intervals still add up.
  if (now - lastUpdate > 0.0001f) {
    step(std::min(now - lastUpdate, maxStep));
    lastUpdate = now;
    buildQuads();
  }
  Display::draw();
}

}  // namespace HeartParticles
