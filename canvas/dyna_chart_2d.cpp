// canvas/dyna_chart_2d.cpp - DynaChart2D, an x-y chart of the latest points of a sequence, and its script class.
#include "canvas/dyna_chart_2d.h"

#include "canvas/canvas_drawing_impl.h"
#include "canvas/chart_pixel_internal.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include <algorithm>

namespace {

// The way back through DestrBase matters: that is the type the pointer had before it became void.
DynaChart2D* self(void* object) { return static_cast<DynaChart2D*>(static_cast<DestrBase*>(object)); }

void p_new(ExtValue*, ExtValue* result) {
  result->setObject(ExtObject::refCounted(new DynaChart2D(), &DynaChart2D::getStaticParam()));
}
// Arguments come last first.
void p_add(void* o, ExtValue* args, ExtValue* result) {
  self(o)->addPoint(args[1].getDouble(), args[0].getDouble());
  result->setNull();
}
void p_clear(void* o, ExtValue*, ExtValue* result) {
  self(o)->points.clear();
  result->setNull();
}
// The ring counts single numbers, two for each point, while scripts count pairs, hence the halving
// here and the doubling in set_memory.
void get_memory(void* o, ExtValue* r) { r->setInt(self(o)->points.capacity / 2); }
int set_memory(void* o, const ExtValue* v) {
  // Doubling after the clamp keeps the capacity even, so that the ring never ends in the middle of
  // a point; the largest memory, 1000 pairs, needs 2000 numbers.
  self(o)->points.setCapacity(2 * std::clamp(v->getInt(), 1, 1000));
  return PSET_CHANGED;
}

constexpr int32_t kClassMember = PARAM_UNLISTED, kMember = PARAM_UNLISTED | PARAM_INSTANCEMEMBER;

constexpr ParamEntry dynaChart2DTable[] = {
    {"DynaChart2D", 1, 4, "DynaChart2D", "A 2D line chart that can be the client of a Window.", 0, nullptr, nullptr,
     nullptr},
    {"new", 0, kClassMember, "create new DynaChart2D", "p oDynaChart2D()", 0, p_new, nullptr, nullptr},
    {"add", 0, kMember, "add", "p(f x coordinate,f y coordinate)", 0, p_add, nullptr,
     "add (x,y) values for the next graph point"},
    {"clear", 0, kMember, "clear", "p()", 0, p_clear, nullptr, nullptr},
    {"memory", 0, kMember, "memory", "d 1 1000 100", 0, get_memory, set_memory,
     "maximum number of (x,y) pairs drawn in the graph."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(dynaChart2DTable));

// A flat range (or one that is not a number) puts its values half the size in.
double pixelsPerUnit(float low, float high, int size) {
  const double range = double(high) - low;
  // A range from 2 to 10 on 200 pixels gives 25 pixels per unit. For a flat range one unit spans
  // the whole size.
  return range >= 1e-6 ? size / range : size;
}
// Written as a negated comparison so that a range that is not a number counts as flat. The limit
// must stay the same as in pixelsPerUnit, or draw would shift the origin without the matching
// scale.
bool flat(float low, float high) { return !(double(high) - low >= 1e-6); }

}  // namespace

Param& DynaChart2D::getStaticParam() {
  // The target of the class object; it is declared first so that it outlives param, which points
  // at it.
  static DynaChart2D defaultChart;
  static Param param(dynaChart2DTable, static_cast<DestrBase*>(&defaultChart));
  return param;
}

DynaChart2D::DynaChart2D() {
  points.fixed = true;
  points.setCapacity(100);
}

DynaChart2D::~DynaChart2D() { points.setCapacity(0); }

// Both coordinates are narrowed to float. The point is stored even without a back-end, in which
// case no redraw is asked for.
void DynaChart2D::addPoint(double x, double y) {
  points.addPoint(float(x), float(y));
  if (impl) impl->refresh();
}

void DynaChart2D::draw() {
  CanvasDrawing_Impl* own = drawingImpl();
  // n counts numbers, not points, so three points make 6.
  const int W = width, H = height, n = points.count;
  if (!own || W < 2 || H < 2 || n < 1) return;
  CanvasDrawing_Impl& c = *own;
  // x grows from the minimum rightwards, y from the maximum downwards.
  const double x0 = flat(points.xMinimum, points.xMaximum) ? points.xMinimum - 0.5 : points.xMinimum;
  // The half unit centres flat data: if each y is 3 and the height is 100, yTop is 3.5 and sy 100,
  // which puts the line at (3.5 - 3) * 100 = 50.
  const double yTop = flat(points.yMinimum, points.yMaximum) ? points.yMaximum + 0.5 : points.yMaximum;
  const double sx = pixelsPerUnit(points.xMinimum, points.xMaximum, W);
  const double sy = pixelsPerUnit(points.yMinimum, points.yMaximum, H);
  auto at = [&](float x, float y) { return CanvasPoint{chartPixel((x - x0) * sx), chartPixel((yTop - y) * sy)}; };
  // Counting back from the newest number, a point's x comes first and its y second, so even ages
  // are x and odd ages y.
  const float newestX = points.valueAgo(0), newestY = points.valueAgo(1);
  const CanvasPoint p = at(newestX, newestY);
  // The cross through the newest point is drawn first and therefore lies beneath the curve.
  c.setColor(255, 255, 255);
  c.line(0, p.y, W, p.y);
  c.line(p.x, 0, p.x, H);
  c.setColor(255, 0, 0);
  c.moveTo(p.x, p.y);
  // Starts at the second newest point and needs both numbers of a pair: 6 numbers give i = 2 and
  // 4, two segments. A single point gives none, only the cross and its label.
  for (int i = 2; i + 1 < n; i += 2) {
    const CanvasPoint q = at(points.valueAgo(i), points.valueAgo(i + 1));
    c.lineTo(q.x, q.y);
  }
  c.setColor(0, 0, 0);
  SString t;
  t.sprintf("%g:%g", double(newestX), double(newestY));
  // In the lower half the text is moved up by its own height, so it sits above the horizontal line
  // and not below it.
  const int ty = p.y > H / 2 ? p.y - c.textHeight() : p.y;
  // The alignment follows the quarter the point is in: at width 200 it is -1 below x 50, 1 above
  // 150, and 0 between.
  const int align = p.x < W / 4 ? -1 : (p.x > W - W / 4 ? 1 : 0);
  drawTextAligned(p.x, ty, align, t.c_str(), -1, -1);
}
