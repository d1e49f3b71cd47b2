// canvas/scanvas_impl.cpp - linking a back-end with its owner drawing.
#include "canvas/scanvas_impl.h"

#include "canvas/canvas_drawing.h"

SCanvas_Impl::SCanvas_Impl(CanvasDrawing* owner) : owner(owner) {
  if (!owner) return;
  // The previous back-end must not reach a drawing it no longer serves.
  if (owner->impl) owner->impl->ownerGone();
  owner->impl = this;
}

SCanvas_Impl::~SCanvas_Impl() {
  if (owner && owner->impl == this) owner->impl = nullptr;
}
