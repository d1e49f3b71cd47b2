// desktop/store/heart_particles.h - HeartParticles::Border, hearts that rise from all four edges of a control, spin, shrink and fade.
//
// A child that fills the thank-you window. Each draw advances the hearts by
// the GUI time since the last one (at most 1 s, so a pause does not burst),
// then draws one quad of the "balloonheart" texture per heart.
#pragma once

#include "desktop/gui/controls/gui_particles_display.h"
#include "desktop/store/heart_emitter.h"

namespace HeartParticles {

class Border : public GUIParticles::Display {
 public:
  static constexpr float maxStep = 1.0f;   // seconds
  static constexpr float gravityY = 0.03f;  // added to the velocity per step

  Border();

  // The emitter follows the control's size, emitting (width + height) / u
  // hearts per second, u being the GUI size unit.
  void layoutChildren() override;
  void draw() override;
  // Emits, then moves, ages and turns every heart.
  void step(float dt) override;

  Emitter emitter;
  Storage hearts;
  float sizeUnit = 10;  // a new heart's size

 private:
  void buildQuads();

  float lastUpdate;
};

}  // namespace HeartParticles
