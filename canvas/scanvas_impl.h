// canvas/scanvas_impl.h - SCanvas_Impl, the base of canvas drawing back-ends, linked both ways with its owner drawing.
#pragma once

class CanvasDrawing;
class CanvasDrawing_Impl;

class SCanvas_Impl {
 public:
  // Becomes owner's back-end, replacing (and unlinking) the previous one; owner may be null.
  explicit SCanvas_Impl(CanvasDrawing* owner);
  SCanvas_Impl(const SCanvas_Impl&) = delete;
  SCanvas_Impl& operator=(const SCanvas_Impl&) = delete;
  // Clears the owner's back-end pointer when it still points here.
  virtual ~SCanvas_Impl();

  // The drawing asks to be painted again.
  virtual void refresh() {}
  // This back-end as a 2D one, or null; cheaper than a dynamic_cast on every forwarded call.
  virtual CanvasDrawing_Impl* asCanvasDrawing() { return nullptr; }

  // Null once the owner was destroyed.
  CanvasDrawing* getOwner() const { return owner; }
  // Called by the owner's destructor.
  void ownerGone() { owner = nullptr; }

 private:
  CanvasDrawing* owner;
};
