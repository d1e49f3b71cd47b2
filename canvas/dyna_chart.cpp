// canvas/dyna_chart.cpp - DynaChart, a scrolling chart of one value, and its script class.
#include "canvas/dyna_chart.h"

#include "canvas/canvas_drawing_impl.h"
#include "canvas/chart_pixel_internal.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include <algorithm>

namespace {

SString printedValue(float v) {
  SString t;
  t.sprintf("%g", double(v));
  return t;
}

// The void pointer was made from a DestrBase pointer and must go back through that type. DynaChart
// has several bases, and a direct cast would be right only if DestrBase happened to lie at its
// start.
DynaChart* self(void* object) { return static_cast<DynaChart*>(static_cast<DestrBase*>(object)); }

void p_new(ExtValue*, ExtValue* result) {
  result->setObject(ExtObject::refCounted(new DynaChart(), &DynaChart::getStaticParam()));
}
void p_add(void* o, ExtValue* args, ExtValue* result) {
  self(o)->add(args[0].getDouble());
  result->setNull();
}
void p_clear(void* o, ExtValue*, ExtValue* result) {
  self(o)->values.clear();
  result->setNull();
}
void get_xscale(void* o, ExtValue* r) { r->setInt(self(o)->scale); }
int set_xscale(void* o, const ExtValue* v) {
  self(o)->scale = std::clamp(v->getInt(), 1, DynaChart::kMaxScale);  // a divisor when drawing
  return PSET_CHANGED;
}

constexpr int32_t kClassMember = PARAM_UNLISTED, kMember = PARAM_UNLISTED | PARAM_INSTANCEMEMBER;

// The "d 1 20" of xscale repeats the range 1 to kMaxScale that set_xscale enforces; change them
// together.
constexpr ParamEntry dynaChartTable[] = {
    {"DynaChart", 1, 4, "DynaChart", "A line chart that can be the client of a Window.", 0, nullptr, nullptr,
     nullptr},
    {"new", 0, kClassMember, "create new DynaChart", "p oDynaChart()", 0, p_new, nullptr, nullptr},
    {"add", 0, kMember, "add", "p f", 0, p_add, nullptr, "add new value"},
    {"clear", 0, kMember, "clear", "p()", 0, p_clear, nullptr, nullptr},
    {"xscale", 0, kMember, "xscale", "d 1 20", 0, get_xscale, set_xscale, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(dynaChartTable));

}  // namespace

Param& DynaChart::getStaticParam() {
  // Declared before param, which points at it, so the chart is made first and destroyed last.
  static DynaChart defaultChart;
  static Param param(dynaChartTable, static_cast<DestrBase*>(&defaultChart));
  return param;
}

DynaChart::~DynaChart() { values.setCapacity(0); }

// The value is stored as a float, and also while the chart has no back-end; only the redraw is
// skipped then.
void DynaChart::add(double v) {
  values.add(float(v));
  if (impl) impl->refresh();
}

bool DynaChart::resize(int32_t w, int32_t h) {
  CanvasDrawing::resize(w, h);
  // A chart 200 pixels wide keeps 4000 values. The product is formed in 64 bits and capped because
  // 20 times a very large width would overflow an int.
  values.setCapacity(int(std::min<int64_t>(int64_t(kMaxScale) * width, INT32_MAX)));
  return true;
}

// Pixels count downwards from the maximum: with top 10 and 10 pixels per unit, the value 7.5 lies
// at 25.
int DynaChart::valueY(float v, float top, double pixelsPerUnit) const {
  return chartPixel((double(top) - v) * pixelsPerUnit);
}

SString DynaChart::scaleText() const {
  SString t;
  t.sprintf("%d x", scale);
  return t;
}

// Covers the same box that draw fills behind the label. Only the right and bottom ends are tested,
// so callers have to rule out negative coordinates themselves, as hint and mouseDown do.
bool DynaChart::onScaleLabel(int x, int y) {
  CanvasDrawing_Impl* c = drawingImpl();
  const SString t = scaleText();
  return x <= (c ? c->textWidth(t.c_str(), -1) : 0) + 1 && y <= (c ? c->textHeight() : 1) + 1;
}

SString DynaChart::hint(int x, int y) {
  if (x >= 0 && y >= 0 && onScaleLabel(x, y)) return SString("Horizontal scaling");
  return SString();
}

void DynaChart::draw() {
  CanvasDrawing_Impl* own = drawingImpl();
  if (!own || width <= 1 || height <= 1) return;
  CanvasDrawing_Impl& c = *own;
  const int W = width, H = height, lh = c.textHeight();
  // Subtracted as doubles, since the difference of two large floats of opposite sign can exceed
  // the float range.
  double range = double(values.maximum) - values.minimum;
  if (!(range >= 1e-6)) range = 1.0;  // also a range that is not a number
  const double f = H / range;
  const float top = values.maximum;
  if (showLabels) {
    c.setColor(0, 0, 0);
    drawTextAligned(W / 2, 0, 0, printedValue(values.maximum).c_str(), -1, -1);
    drawTextAligned(W / 2, H - lh, 0, printedValue(values.minimum).c_str(), -1, -1);
  }
  if (values.count > 0) {
    c.setColor(255, 0, 0);
    c.moveTo(W - 1, valueY(values.valueAgo(0), top, f));
    // Each column shows one stored value and passes over those between: at scale 5 the columns
    // from the right edge show the values 0, 5, 10 steps old. The line ends early when the ring
    // holds too few.
    for (int col = W - 2, g = scale; col >= 0 && g < values.count; col--, g += scale)
      c.lineTo(col, valueY(values.valueAgo(g), top, f));
  }
  if (holdSample >= 0) drawHoldMarker(c, top, f);
  const SString t = scaleText();
  c.setColor(0, 0, 0);
  c.fillRect(0, 0, c.textWidth(t.c_str(), -1) + 2, lh + 2);
  c.setColor(0, 255, 0);
  c.moveTo(1, 1);
  c.drawText(t.c_str(), -1, -1);
}

void DynaChart::drawHoldMarker(CanvasDrawing_Impl& c, float top, double f) {
  const int W = width, H = height, lh = c.textHeight();
  // The mark is an absolute count, so its age grows with each added value and the marker travels
  // left with the curve: 500 added, mark 480 and scale 5 give age 20, four columns from the right
  // edge.
  const int ago = values.added - holdSample;
  // The mark is given up for good once its value is no longer stored or lies left of the chart.
  // This test must come before valueAgo, which needs an age within the stored count.
  if (ago >= values.count || ago < 0 || W < ago / scale) {
    holdSample = -1;
    return;
  }
  const int X = W - ago / scale;
  const float v = values.valueAgo(ago);
  const int Y = valueY(v, top, f);
  c.setColor(255, 255, 255);
  c.line(X, 0, X, Y - 2);
  c.line(X, Y + 2, X, H);
  c.line(0, Y, X - 2, Y);
  c.line(X + 2, Y, W, Y);
  drawRect(X - 2, Y - 2, 5, 5);
  // The label is put on the side facing the middle of the chart: a sample in the upper left
  // quarter gets its text below and to the right.
  const bool left = X <= W / 2, up = Y <= H / 2;
  const int dx = left ? 10 : -10, dy = up ? 10 : -10;
  c.line(left ? X + 2 : X - 2, up ? Y + 2 : Y - 2, X + dx, Y + dy);
  const SString t = printedValue(v);
  const int tw = c.textWidth(t.c_str(), -1);
  c.lineTo(X + (left ? tw + 10 : -(tw + 10)), Y + dy);
  c.setColor(0, 0, 0);
  c.moveTo(left ? X + 10 : X - tw - 10, Y + dy + (up ? 0 : -lh));
  c.drawText(t.c_str(), -1, -1);
}

int32_t DynaChart::mouseDown(int x, int y, int32_t flags) {
  if (x < 0 || y < 0 || !(flags & FIRST_BUTTON) || x >= width || y >= height) return 0;
  if (onScaleLabel(x, y)) {
    scaling = true;
    dragStartX = x;
    scaleAtDragStart = scale;
  } else {
    holding = true;
  }
  // Run at once so that a press without any movement already marks a sample. For a scale drag the
  // distance is still 0, so nothing changes.
  mouseMove(x, y, flags);
  return 1;
}

// holdSample is left alone, so the marker stays after the release.
void DynaChart::mouseUp(int, int, int32_t) { holding = scaling = false; }

void DynaChart::mouseMove(int x, int, int32_t flags) {
  if (!(flags & FIRST_BUTTON)) return;
  if (holding) {
    const int i = width - x;
    // At width 200 and scale 5, the pointer at 190 is 10 columns back and marks the value 50 steps
    // old, provided at least 55 are stored. Further left than the data reaches, the mark is
    // removed.
    holdSample = i < values.count / scale ? values.added - i * scale : -1;
    if (impl) impl->refresh();
  }
  if (scaling) {
    // Ten pixels make one step, counted from the start of the drag so that rounding does not add
    // up: 35 pixels right from scale 4 gives 7.
    const int s = std::clamp((x - dragStartX) / 10 + scaleAtDragStart, 1, kMaxScale);
    if (s != scale) {
      scale = s;
      if (impl) impl->refresh();
    }
  }
}
