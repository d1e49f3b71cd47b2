// neuro/ni_vector_eye.cpp - NI_VectorEye, the vector eye "VEye".
#include "neuro/ni_vector_eye.h"

#include "foundation/log/log.h"
#include "foundation/math/orient.h"
#include "foundation/param/member_offset.h"
#include "model/neuro.h"
#include "neuro/segment_clip.h"
#include "neuro/text_canvas.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr ParamEntry vectorEyeTable[] = {
    {"Vector Eye [EXPERIMENTAL!]", 1, 9, "VEye", nullptr, 0, nullptr, nullptr, nullptr},
    {"tx", 0, 0, "target.x", "f   ", MEMBER_OFFSET(NI_VectorEye::Properties, tx), nullptr, nullptr, nullptr},
    {"ty", 0, 0, "target.y", "f   ", MEMBER_OFFSET(NI_VectorEye::Properties, ty), nullptr, nullptr, nullptr},
    {"tz", 0, 0, "target.z", "f   ", MEMBER_OFFSET(NI_VectorEye::Properties, tz), nullptr, nullptr, nullptr},
    {"ts", 0, 0, "target shape", "s 0 -1 ", MEMBER_OFFSET(NI_VectorEye::Properties, ts), nullptr, nullptr, nullptr},
    {"p", 0, 0, "perspective", "f 0.1 10.0 1.0", MEMBER_OFFSET(NI_VectorEye::Properties, p), nullptr, nullptr,
     nullptr},
    {"s", 0, 0, "scale", "f 0.1 100.0 1.0", MEMBER_OFFSET(NI_VectorEye::Properties, s), nullptr, nullptr, nullptr},
    {"h", 0, 0, "show hidden lines", "d 0 1 0", MEMBER_OFFSET(NI_VectorEye::Properties, h), nullptr, nullptr,
     nullptr},
    {"o", 0, 0, "output lines count (each line needs four channels)", "d 0 99 0",
     MEMBER_OFFSET(NI_VectorEye::Properties, o), nullptr, nullptr, nullptr},
    {"d", 0, 0, "debug", "d 0 1 0", MEMBER_OFFSET(NI_VectorEye::Properties, d), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(vectorEyeTable));

constexpr int kMaxOutputLines = 99;
constexpr double kSameVertex = 0.001;
constexpr double kSameSegment = 0.001;
// Points nearer than this, or behind the eye, are not projected, which keeps the perspective
// division away from zero.
constexpr double kMinDepth = 0.1;
constexpr double kMinAngle = 1e-5;
// Lies outside the 0..65535 coordinate range, so a reader of the visual output cannot mistake it
// for a coordinate.
constexpr int kVisualEnd = -9999;
constexpr int64_t kImageMax = 65535;
constexpr int kPictureSize = 20;

// 65535 / 4 and 65535 / 2 in integer division: -2..2 falls inside 0..65535.
int64_t quantise(double v) { return clampedTrunc(v * (65535 / 4) + 65535 / 2); }

bool sameEnds(double ax, double ay, double bx, double by) { return std::fabs(ax - bx) + std::fabs(ay - by) < kSameSegment; }
}  // namespace

NI_VectorEye::NI_VectorEye() : props{0, 0, 0, SString(), 1.0, 1.0, 0, 0, 0} { bindProperties(vectorEyeTable, &props); }

bool NI_VectorEye::lateinit() {
  parseShape(props.ts.c_str());
  // The clamp must precede the channel count, because go later writes exactly four channels for
  // each of these lines.
  props.o = std::clamp(props.o, 0, kMaxOutputLines);
  setChannelCount(props.o * 4);
  priority = 0;
  // A missing attachment only warns; go then finds no position and returns early.
  if (neuro && !neuro->part && !neuro->joint)
    logPrintf("NI_VectorEye", "lateinit", LOG_WARN, "Not attached to part/joint");
  return true;
}

// Corners within 0.001 of a known vertex reuse its index, so neighbouring polygons share vertices.
// Vertices are only appended while parsing, which keeps the stored indices valid.
int NI_VectorEye::findOrAddVertex(const Pt3D& v) {
  for (size_t i = 0; i < vertices.size(); i++)
    if ((vertices[i] - v).length() < kSameVertex) return (int)i;
  vertices.push_back(v);
  return (int)vertices.size() - 1;
}

// Polygons are separated by '/', numbers by ';', and three numbers make one vertex: "0;0;0;1;0;0"
// is a single polygon of two vertices. The old shape is dropped first, so null or empty text
// leaves nothing to draw.
void NI_VectorEye::parseShape(const char* text) {
  vertices.clear();
  polygons.clear();
  if (!text || !*text) return;
  const char* cursor = text;
  for (;;) {
    const char* end = cursor;
    while (*end && *end != '/') end++;
    std::vector<double> numbers;
    for (const char* piece = cursor; piece < end;) {
      const char* pieceEnd = piece;
      while (pieceEnd < end && *pieceEnd != ';') pieceEnd++;
      char* parsed = nullptr;
      double value = std::strtod(piece, &parsed);
      // a piece that does not read (or reads past its end) counts 0
      numbers.push_back(parsed && parsed != piece && parsed <= pieceEnd ? value : 0.0);
      // An empty piece between two separators keeps its place as 0, so "1;;2" reads as 1, 0, 2,
      // while a trailing ';' adds no number.
      piece = pieceEnd < end ? pieceEnd + 1 : end;
    }
    std::vector<int> polygon;
    // One or two leftover numbers are ignored: seven numbers make two vertices.
    for (size_t i = 0; i + 3 <= numbers.size(); i += 3)
      polygon.push_back(findOrAddVertex(Pt3D(numbers[i], numbers[i + 1], numbers[i + 2])));
    polygons.push_back(std::move(polygon));
    if (!*end) break;
    cursor = end + 1;
  }
}

// A face counts as visible when its plane separates the eye from the origin, which suits a convex
// shape built around the origin. For a face in the plane z = 1, an eye at z = 5 lies on the other
// side and sees it, while one at z = -5 does not. The test compares two sides, so the vertex order
// does not matter. It needs eye to be relative to the target already.
bool NI_VectorEye::facesEye(const std::vector<int>& polygon) const {
  // Fewer than three vertices define no plane, so such lines are never hidden.
  if (polygon.size() < 3) return true;
  const Pt3D& a = vertices[(size_t)polygon[0]];
  Pt3D normal;
  normal.vectorProduct(vertices[(size_t)polygon[1]] - a, vertices[(size_t)polygon[2]] - a);
  double g = normal * a;
  return (normal * eye - g >= 0) != (g <= 0);
}

bool NI_VectorEye::project(const Pt3D& p, double& x, double& y) const {
  double depth = forward * p + dist + props.p;
  // Written as a negated comparison so that a NaN depth is rejected too.
  if (!(depth >= kMinDepth)) return false;
  // With p on the forward axis at the target, distance 4 and perspective 1, the depth is 5; one
  // unit sideways at scale 1 then shifts the image by 0.2.
  x = -(side * p) * props.s / depth;
  y = -(up * p) * props.s / depth;
  if (std::fabs(angle) > kMinAngle) {
    // The new x waits in rx because the next line still needs the old one.
    double rx = x * angleCos - y * angleSin;
    y = x * angleSin + y * angleCos;
    x = rx;
  }
  return true;
}

void NI_VectorEye::addEdge(int a, int b) {
  Segment s;
  // If either end cannot be projected the whole edge is dropped; it is not cut at the near limit.
  if (!project(vertices[(size_t)a], s.x1, s.y1) || !project(vertices[(size_t)b], s.x2, s.y2)) return;
  for (const Segment& t : segments) {
    if (sameEnds(s.x1, s.y1, t.x1, t.y1) && sameEnds(s.x2, s.y2, t.x2, t.y2)) return;
    // Polygons sharing an edge may walk it in opposite directions, so the reversed order is
    // compared as well. The comparison is made in the image, so separate edges that project onto
    // each other also merge.
    if (sameEnds(s.x1, s.y1, t.x2, t.y2) && sameEnds(s.x2, s.y2, t.x1, t.y1)) return;
  }
  segments.push_back(s);
}

void NI_VectorEye::go() {
  // Clearing before the position check means that a failed lookup leaves an empty picture instead
  // of the previous one.
  segments.clear();
  if (!getAttachmentPosition(eye)) return;
  angle = getInputCount() > 0 ? getWeightedInputState(0, 0) : 0;
  Pt3D target(props.tx, props.ty, props.tz);
  if (props.d == 1)
    std::printf("\ncamera: (%g,%g,%g) -> (%g,%g,%g)\n", eye.x, eye.y, eye.z, target.x, target.y, target.z);
  {
    GeometryWarningsOff quiet;
    Orient view;
    view.lookAtDir(target - eye, Pt3D(0, 0, 1));
    forward = view.x;
    side = view.y;
    up = view.z;
    dist = (target - eye).length();
  }
  angleSin = std::sin(angle);
  angleCos = std::cos(angle);
  // From here on the eye is relative to the target, the frame in which the shape's vertices are
  // given and facesEye works. The view direction and distance above need the unshifted position,
  // so this has to follow them.
  eye = eye - target;
  for (const std::vector<int>& polygon : polygons) {
    if (polygon.size() < 2 || (props.h != 1 && !facesEye(polygon))) continue;
    for (size_t i = 0; i + 1 < polygon.size(); i++) addEdge(polygon[i], polygon[i + 1]);
    // Closes the outline. For a two-vertex polygon this is the first edge reversed, which addEdge
    // discards as a duplicate.
    addEdge(polygon.back(), polygon.front());
  }
  if (props.d == 1) {
    std::printf("output: %d segments\n", (int)segments.size());
    printPicture();
  }
  int channels = props.o * 4;
  size_t k = 0;
  // Segments beyond the configured line count get no channels, but they stay in the list and still
  // appear in the visual output.
  for (; k < segments.size() && (int)(4 * k) < channels; k++) {
    const Segment& s = segments[k];
    setState((int)(4 * k), s.x1);
    setState((int)(4 * k + 1), s.y1);
    setState((int)(4 * k + 2), s.x2);
    setState((int)(4 * k + 3), s.y2);
  }
  // Clears channels that an earlier step may have filled: with o = 3 and two segments, channels 8
  // to 11 become 0.
  for (int c = (int)(4 * k); c < channels; c++) setState(c, 0);
}

void NI_VectorEye::printPicture() const {
  TextCanvas canvas(kPictureSize, kPictureSize);
  canvas.fill('.');
  canvas.setMapping(6, 6, 10, 10);
  for (size_t k = 0; k < segments.size(); k++)
    canvas.drawLine(segments[k].x1, segments[k].y1, segments[k].x2, segments[k].y2, (char)('A' + k));
  canvas.print();
}

// Appends one record per segment left after clipping, each closed by the end marker, then one more
// marker for the whole list; an empty picture yields just that marker. Image coordinate 0 maps to
// 32767 and 1 to 32767 + 16383 = 49150.
void NI_VectorEye::getVisualOutput(std::vector<int>& out) {
  for (const Segment& s : segments) {
    IntSegment q{quantise(s.x1), quantise(s.y1), quantise(s.x2), quantise(s.y2)};
    if (!clipSegment(q, 0, kImageMax, 0, kImageMax)) continue;
    out.insert(out.end(), {0, (int)q.x1, (int)q.y1, (int)q.x2, (int)q.y2, kVisualEnd});
  }
  out.push_back(kVisualEnd);
}
