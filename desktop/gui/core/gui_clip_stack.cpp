// desktop/gui/core/gui_clip_stack.cpp - the clip stack over the emulated GL target.
#include "desktop/gui/core/gui_clip_stack.h"

#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include <algorithm>
#include <vector>

namespace {
// The last entry is the clip in force; an empty stack means no scissor test.
std::vector<Rectf>& stack() {
  static std::vector<Rectf> rects;
  return rects;
}
}  // namespace

Rectf clipIntersect(const Rectf& r) {
  if (stack().empty()) return r;
  const Rectf& top = stack().back();
  float x = std::max(r.x, top.x), y = std::max(r.y, top.y);
  // Rectangles that do not meet give a negative size: x 0 to 10 against 20 to 30 yields w = -10,
  // which the caller has to clamp.
  float w = std::min(r.x + r.width, top.x + top.width) - x;
  float h = std::min(r.y + r.height, top.y + top.height) - y;
  return {x, y, w, h};
}

// The rectangle is taken as it is; to stay inside the current clip, pass it through clipIntersect
// first.
void clipPush(const Rectf& rect) {
  if (stack().empty()) GLCTarget::instance().enable(GL_SCISSOR_TEST);
  stack().push_back(rect);
  setScissor(rect);
}

void clipPop() {
  if (stack().empty()) return;
  stack().pop_back();
  if (stack().empty()) GLCTarget::instance().disable(GL_SCISSOR_TEST);
  else setScissor(stack().back());
}

// The stack stays as it is, so clipResume only has to switch the test on again.
void clipSuspend() {
  if (!stack().empty()) GLCTarget::instance().disable(GL_SCISSOR_TEST);
}

void clipResume() {
  if (!stack().empty()) GLCTarget::instance().enable(GL_SCISSOR_TEST);
}

// Sets the rectangle as well as the test, for use after other code has changed the scissor.
void clipRestore() {
  if (stack().empty()) {
    GLCTarget::instance().disable(GL_SCISSOR_TEST);
  } else {
    GLCTarget::instance().enable(GL_SCISSOR_TEST);
    setScissor(stack().back());
  }
}

void clipReset() {
  stack().clear();
  GLCTarget::instance().disable(GL_SCISSOR_TEST);
}

int clipDepth() { return int(stack().size()); }

std::vector<Rectf> clipTake() {
  std::vector<Rectf> saved;
  // The swap leaves the stack empty, so drawing starts unclipped until clipGive replaces whatever
  // is there by then.
  saved.swap(stack());
  GLCTarget::instance().disable(GL_SCISSOR_TEST);
  return saved;
}

void clipGive(std::vector<Rectf> saved) {
  stack() = std::move(saved);
  clipRestore();
}
