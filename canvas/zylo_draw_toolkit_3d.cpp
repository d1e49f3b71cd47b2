// canvas/zylo_draw_toolkit_3d.cpp - ZyloDrawToolkit3D, a wireframe renderer of a living model through the appearance registry.
#include "canvas/zylo_draw_toolkit_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas/projection.h"
#include "foundation/math/random_generator.h"
#include "foundation/math/simple_random.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include "sim/camera/wireframe_appearance.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/world/zylo_surface.h"

namespace {

constexpr int kSelectedFlag = 1;

// Finds the built body's part through the model part's user slot. A null part, or a slot left
// null, gives null, so callers must check before reading a position.
const MechPart* mechOf(const Part* p) {
  return p ? static_cast<const MechPart*>(p->userdata[bodyModelSlot()]) : nullptr;
}

}  // namespace

// Two bases each keep a projection: one draws with it, the other uses it for feedback. Both must
// be set together, and the member is written with its class name below to say which one is meant.
void ZyloDrawToolkit3D::setProjection(Projection* p) {
  Canvas3DDrawing::setProjection(p);
  setFeedbackProjection(p);
}

int ZyloDrawToolkit3D::fadeAt(const Pt3D& p) {
  // Depth 0.5 gives 128. The cap at 192 leaves distant lines a quarter of their own colour, so
  // they never vanish into the background. A negative depth gives a negative fade, which widens
  // lines instead.
  return Canvas3DDrawing::projection ? std::min(192, int(Canvas3DDrawing::projection->depth(p) * 256)) : 0;
}

void ZyloDrawToolkit3D::setCurrentColor(int index, int fade) {
  const int32_t c = tableColor(index);
  // The colour is kept unfaded, because line3D stores it with gathered lines and
  // drawCollectedLines fades it afresh.
  current[0] = c & 0xFF;
  current[1] = (c >> 8) & 0xFF;
  current[2] = (c >> 16) & 0xFF;
  setFadedColor(current[0], current[1], current[2], fade);
}

// Red is the high byte here, the reverse of the colour table: 0xFF8000 means red 255, green 128,
// blue 0.
void ZyloDrawToolkit3D::applyRgb(int rgb, int fade) {
  current[0] = (rgb >> 16) & 0xFF;
  current[1] = (rgb >> 8) & 0xFF;
  current[2] = rgb & 0xFF;
  setFadedColor(current[0], current[1], current[2], fade);
}

// The first that applies wins: selection, the caller's colour, then the appearance's colour. A
// negative appearance colour is a table index with its sign changed, so -21 means entry 21, except
// for DEFAULT_CREATURE, which takes the view's own creature colour.
void ZyloDrawToolkit3D::chooseColor(int flags, int fade, int colour, int appearanceColour) {
  if (flags & kSelectedFlag)
    setCurrentColor(selectionColorIndex, selectionThick ? -256 : fade);
  else if (colour >= 0)
    applyRgb(colour, fade);
  else if (appearanceColour >= 0)
    applyRgb(appearanceColour, fade);
  else
    setCurrentColor(appearanceColour == WireframeAppearance::DEFAULT_CREATURE ? creatureColorIndex : -appearanceColour,
                    fade);
}

// Works in two modes. While drawModel collects, the line is only stored with its unfaded colour,
// red in the low byte; otherwise it is projected and drawn at once in whatever colour the canvas
// has.
void ZyloDrawToolkit3D::line3D(const Pt3D& a, const Pt3D& b) {
  if (collecting) {
    collected.push_back({a, b, current[0] | (current[1] << 8) | (current[2] << 16)});
    return;
  }
  CanvasDrawing_Impl* out = drawingImpl();
  CanvasPoint pa, pb;
  if (!out || !Canvas3DDrawing::projection) return;
  projectTo(a, pa);  // a point off the view still gives the line its direction
  projectTo(b, pb);
  out->line(pa, pb);
}

// An appearance is itself a model, of which only the joints are drawn, as lines between their
// parts' positions. The frame turns and stretches these positions and the origin moves them into
// the world; a joint missing an end is skipped.
void ZyloDrawToolkit3D::drawAppearance(const Pt3D& origin, const Orient& frame, Model* appearance) {
  for (int i = 0; i < appearance->getJointCount(); i++) {
    const Joint* j = appearance->getJoint(i);
    if (!j->part1 || !j->part2) continue;
    line3D(frame.transform(j->part1->p) + origin, frame.transform(j->part2->p) + origin);
  }
}

void ZyloDrawToolkit3D::drawPart(Part* part, Model* appearance, int appearanceColour, bool scaled, int colour) {
  const MechPart* mech = mechOf(part);
  if (!mech) return;
  chooseColor(part->flags, fadeAt(mech->pos), colour, appearanceColour);
  Orient frame = mech->orient;
  // Lengthening the axes of this copy of the orientation stretches the appearance to the part's
  // size: with a scale of 2 along x, a point at x = 1 lands 2 away from the centre.
  if (scaled) {
    frame.x *= part->scale.x;
    frame.y *= part->scale.y;
    frame.z *= part->scale.z;
  }
  drawAppearance(mech->pos, frame, appearance);
}

void ZyloDrawToolkit3D::drawJoint(Joint* joint, Model* appearance, int appearanceColour, int colourIndex, int colour) {
  const MechPart *m1 = mechOf(joint->part1), *m2 = mechOf(joint->part2);
  if (!m1 || !m2) return;
  const Pt3D p1 = m1->pos, p2 = m2->pos;
  const int fade = (fadeAt(p1) + fadeAt(p2)) / 2;
  // Without an appearance the joint is a plain line in its table colour, and the caller's colour
  // is not used.
  if (!appearance) {
    if (joint->flags & kSelectedFlag)
      setCurrentColor(selectionColorIndex, selectionThick ? -256 : fade);
    else
      setCurrentColor(colourIndex, fade);
    line3D(p1, p2);
  } else {
    chooseColor(joint->flags, fade, colour, appearanceColour);
    auto* mj = static_cast<const MechJoint*>(joint->userdata[bodyModelSlot()]);
    const Orient axes = mj ? mj->worldOrient : Orient::identity;
    const Pt3D v = p2 - p1;
    const double length = v.length();
    Orient frame;
    // Such a short joint has no direction to divide out. A zero x axis flattens the appearance
    // into the plane of the joint's y and z axes.
    if (length < 0.0001) {
      frame = Orient(Pt3D(0, 0, 0), axes.y, axes.z);
    } else {
      const Pt3D x = v * (1 / length);
      Pt3D y;
      y.vectorProduct(axes.z, x);
      // The product of two unit vectors is as long as the sine of their angle, so 0.5 or less
      // means the joint lies within 30 degrees of its z axis. The y axis then gives a steadier
      // result.
      if (y.length() <= 0.5) y.vectorProduct(axes.y, x);
      if (y.length() < 0.01) y = Pt3D(-x.y, -x.z, -x.x);
      y.normalize();
      Pt3D z;
      z.vectorProduct(x, y);
      // Only x carries the length, so an appearance stretches along the joint and keeps its
      // thickness.
      frame = Orient(x * length, y, z);
    }
    drawAppearance(p1, frame, appearance);
  }
  CanvasDrawing_Impl* out = drawingImpl();
  if (!out) return;
  // Marks selected end parts in the joint's colour. The dots reach the canvas at once even while
  // lines are being gathered, so the lines are later drawn over them.
  for (const Part* end : {joint->part1, joint->part2}) {
    if (!(end->flags & kSelectedFlag)) continue;
    const MechPart* m = mechOf(end);
    CanvasPoint at;
    if (!projectTo(m->pos, at)) continue;
    int r = int(Canvas3DDrawing::projection->projectedSize(m->pos, 0.02));
    if (r < 1) r = 1;
    out->dot(at, r, r);
  }
}

// Tries the prefix with the style name first, such as j_ plus the name, then the bare prefix as
// the default. Null means there is no registry or neither entry exists.
const WireframeStyle* ZyloDrawToolkit3D::lookup(const char* prefix, const SString& styleName) const {
  if (!appearances) return nullptr;
  if (const WireframeStyle* s = appearances->get(SString(prefix) + styleName)) return s;
  return appearances->get(SString(prefix));
}

void ZyloDrawToolkit3D::drawModel(Model* model, int colour) {
  if (!model || !Canvas3DDrawing::projection) return;
  // Body lines are gathered first because shadows and ripples are derived from them and must be
  // drawn in a set order around them.
  collecting = true;
  collected.clear();
  SString styleName = model->vis_style;
  // Anything from the first bracket on is dropped, so a style written as abc(1) is looked up as
  // abc.
  if (int paren = styleName.indexOf('('); paren >= 0) styleName = styleName.substr(0, paren);
  const WireframeStyle* jointStyle = lookup("j_", styleName);
  for (int i = 0; i < model->getJointCount(); i++) {
    Joint* j = model->getJoint(i);
    if (j->shape == Joint::SHAPE_STICK)
      drawJoint(j, jointStyle ? jointStyle->model.get() : nullptr, jointStyle ? jointStyle->color : -1,
                creatureColorIndex, colour);
    else
      drawJoint(j, nullptr, -1, j->shape == Joint::SHAPE_FIXED ? kFixedJoint : kHingeJoint, colour);
  }
  if (appearances) {
    const WireframeStyle* ballStyle = nullptr;
    for (int i = 0; i < model->getPartCount(); i++) {
      Part* p = model->getPart(i);
      if (p->shape != Part::SHAPE_BALL_AND_STICK) {
        SString prefix;
        // Each shape has its own prefix, so shape 2 looks for ps2_. A part whose lookup finds
        // nothing is not drawn.
        prefix.sprintf("ps%d_", int(p->shape));
        if (const WireframeStyle* s = lookup(prefix.c_str(), styleName)) drawPart(p, s->model.get(), s->color, true, colour);
        continue;
      }
      // Looked up once and kept for the remaining ball-and-stick parts. The choice of 1p_ depends
      // on the model having no joints, not on its number of parts.
      if (!ballStyle) ballStyle = lookup(model->getJointCount() == 0 ? "1p_" : "p_", styleName);
      if (ballStyle) drawPart(p, ballStyle->model.get(), ballStyle->color, false, colour);
    }
  }
  // Must be off before the steps below: they call line3D while looping over collected, and adding
  // to the vector there would invalidate the loop. From here on lines are drawn at once, so
  // shadows lie under neurons, and neurons under the body.
  collecting = false;
  drawShadows();
  if (neuronLevel != 0)
    for (int i = 0; i < model->getNeuroCount(); i++) drawNeuron(model->getNeuro(i));
  drawCollectedLines();
  if (waterLevel > kNoWater) drawRipples();
}

bool ZyloDrawToolkit3D::getNeuroPosition(Neuro* neuron, Pt3D& out, NeuroClass* cls) {
  if (!ModelFeedback::getNeuroPosition(neuron, out, cls)) return false;
  // Hints from 64 up include the muscle bits 0x40 and 0x80, whose figures are placed on the part
  // itself, so these keep their exact position.
  if (cls && cls->getVisualHints() >= 64) return true;
  simpleRandom(-int(reinterpret_cast<uintptr_t>(neuron) & 0x7FFF));
  // Small shifts keep neurons in the same place from covering each other: a draw of 0 moves by
  // -0.05 and one of 75 by 0.025.
  out.x += simpleRandom(100) / 1000.0 - 0.05;
  out.y += simpleRandom(100) / 1000.0 - 0.05;
  out.z += simpleRandom(100) / 1000.0 - 0.05;
  return true;
}

// The direction in which connection curves leave the neuron: the x axis of its part, else of its
// joint, else of the world, so there is always a usable one.
Pt3D ZyloDrawToolkit3D::neuronAnchor(const Neuro* neuron) const {
  if (const MechPart* m = mechOf(neuron->part)) return m->orient.x;
  if (neuron->joint)
    if (auto* mj = static_cast<const MechJoint*>(neuron->joint->userdata[bodyModelSlot()])) return mj->worldOrient.x;
  return Pt3D(1, 0, 0);
}

void ZyloDrawToolkit3D::drawNeuron(Neuro* neuron) {
  NeuroClass* cls = neuron->getClass();
  Pt3D own;
  if (!getNeuroPosition(neuron, own, cls)) return;
  CanvasDrawing_Impl* out = drawingImpl();
  if (!out) return;
  const int hints = cls ? cls->getVisualHints() : 0;
  const int fade = fadeAt(own);
  int index = neuronColorIndex;
  // Selection hides the kind of neuron; otherwise the effector bit is tested before the sensor
  // bit.
  if (neuron->flags & kSelectedFlag)
    index = selectionColorIndex;
  else if (hints & 0x10)
    index = effectorColorIndex;
  else if (hints & 0x20)
    index = sensorColorIndex;
  setCurrentColor(index, (neuron->flags & kSelectedFlag) && selectionThick ? -256 : fade);
  const MechPart* musclePart = neuron->joint ? mechOf(neuron->joint->part1) : nullptr;
  // A muscle on a joint is a rhombus around the joint's first part, reaching 0.1 along y and along
  // x, or along z when only 0x80 is set. The fifth corner repeats the first to close it.
  if ((hints & (0x40 | 0x80)) && musclePart) {
    const Pt3D m = musclePart->pos, a = musclePart->orient.y * 0.1;
    const Pt3D b = (hints & 0x40 ? musclePart->orient.x : musclePart->orient.z) * 0.1;
    const Pt3D corners[] = {m + b, m + a, m - b, m - a, m + b};
    CanvasPoint at;
    if (projectTo(corners[0], at)) out->moveTo(at);
    for (int i = 1; i < 5; i++)
      if (projectTo(corners[i], at)) out->lineTo(at);
  } else {
    CanvasPoint at;
    // A neuron that cannot be projected ends the method here, so its input connections are not
    // drawn either.
    if (!projectTo(own, at)) return;
    const double s = Canvas3DDrawing::projection->projectedSize(own, 0.05);
    // Names appear only once the neuron is at least 2 pixels in size, and not for classes with
    // hint 0x2.
    if (s >= 2 && cls && !(hints & 0x2)) {
      out->moveTo(at.x + int(s), at.y + int(s));
      out->drawText(cls->getName().c_str(), -1, -1);
    }
    if (s > 5) {
      // Very near the front the fade would be zero or negative and widen the icon's lines; 0 keeps
      // them at width 1, even for a selected neuron in its thick phase.
      setCurrentColor(index, Canvas3DDrawing::projection->depth(own) * 256 < 1 ? 0 : fade);
      drawNeuronIcon(cls, at.x - int(s), at.y - int(s), int(2 * s), int(2 * s));
    } else {
      out->dot(at, int(s), int(s));
    }
  }
  // Level 1 stops after the neurons themselves; level 2 adds their connections.
  if (neuronLevel != 2) return;
  const Pt3D a1 = neuronAnchor(neuron);
  for (int i = 0; i < neuron->getInputCount(); i++) {
    Neuro* input = neuron->getInput(i);
    Pt3D other;
    if (!input || !getNeuroPosition(input, other, input->getClass())) break;
    setSignalColor(fade + 100, input->state);
    const Pt3D d = own - other;
    // Short links, with coordinate differences adding up to less than 1, are straight. Longer ones
    // curve, leaving each neuron along its anchor direction.
    if (std::abs(d.x) + std::abs(d.y) + std::abs(d.z) < 1)
      line3D(own, other);
    else
      drawBezier(own, own - a1, other + neuronAnchor(input), other);
  }
}

void ZyloDrawToolkit3D::drawCollectedLines() {
  for (const ToolkitLine& l : collected) {
    // Fades by the depth of each line's middle. The fade in force when the line was gathered was
    // not stored, so the -256 of a blinking selection does not widen these lines.
    setFadedColor(l.color & 0xFF, (l.color >> 8) & 0xFF, (l.color >> 16) & 0xFF, fadeAt((l.a + l.b) * 0.5));
    line3D(l.a, l.b);
  }
}

void ZyloDrawToolkit3D::drawShadows() {
  if (!ground) return;
  for (const ToolkitLine& l : collected) {
    const double ha = ground->getHeight(l.a.x, l.a.y) + groundOffset;
    const double hb = ground->getHeight(l.b.x, l.b.y) + groundOffset;
    // A line under the ground, or one the ground rises steeper than, casts none.
    if (ha > l.a.z || hb > l.b.z || std::hypot(l.b.x - l.a.x, l.b.y - l.a.y) < std::abs(ha - hb)) continue;
    // The extra 100 makes shadows paler than their lines; at the depth cap 192 + 100 passes 256
    // and the shadow merges with the background.
    setCurrentColor(kShadow, fadeAt((l.a + l.b) * 0.5) + 100);
    line3D(Pt3D(l.a.x, l.a.y, ha), Pt3D(l.b.x, l.b.y, hb));
  }
}

void ZyloDrawToolkit3D::drawRipples() {
  CanvasDrawing_Impl* out = drawingImpl();
  if (!out || !Canvas3DDrawing::projection) return;
  const double below = waterLevel - 0.1;
  for (const ToolkitLine& l : collected) {
    // One end more than 0.1 under the surface is enough, so lines that merely touch the water make
    // no ripple.
    if (!(l.a.z < below || l.b.z < below)) continue;
    const Pt3D m((l.a.x + l.b.x) / 2, (l.a.y + l.b.y) / 2, waterLevel);
    setCurrentColorAt(kWater, m);
    CanvasPoint at;
    if (!projectTo(m, at)) continue;
    const double r = Canvas3DDrawing::projection->projectedSize(m, (l.a - l.b).length()) / 2;
    RandomGenerator& random = getRandomGenerator();
    // Drawn anew each time, so ripples shimmer from frame to frame. With r = 20, fractions 0.5 and
    // 0.25 give a stroke from 10 pixels left of the middle to 5 right of it.
    const double left = random.nextUnit(), right = random.nextUnit();
    out->line(int(at.x - left * r), at.y, int(at.x + right * r), at.y);
  }
}
