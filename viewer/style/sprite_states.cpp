// viewer/style/sprite_states.cpp - SpriteStates, the shared scene-graph states of shadows, dust and energy particles.
#include "viewer/style/sprite_states.h"

#include <plib/ssg.h>

namespace {

constexpr const char* files[SpriteStates::COUNT] = {"softshadow.png", "dustparticle.png", "energyparticle.png"};

// Blended, unlit, culled; with a file also textured by the current loader options.
ssgSimpleState* makeSpriteState(const char* file) {
  ssgSimpleState* state = new ssgSimpleState;
  state->ref();
  state->enable(GL_BLEND);
  state->disable(GL_ALPHA_TEST);
  state->disable(GL_LIGHTING);
  state->enable(GL_CULL_FACE);
  if (file) {
    state->enable(GL_TEXTURE_2D);
    char name[64];
    snprintf(name, sizeof name, "%s", file);
    state->setTexture(ssgGetCurrentOptions()->createTexture(name, TRUE, TRUE, TRUE));
  } else {
    state->disable(GL_TEXTURE_2D);
  }
  return state;
}

}  // namespace

SpriteStates::~SpriteStates() {
  for (auto& pair : states)
    for (ssgSimpleState* s : pair) ssgDeRefDelete(s);
}

ssgSimpleState* SpriteStates::get(Sprite sprite) {
  const int textured = texturesMode != 0 ? 1 : 0;
  ssgSimpleState*& state = states[sprite][textured];
  if (!state) state = makeSpriteState(textured ? files[sprite] : nullptr);
  return state;
}
