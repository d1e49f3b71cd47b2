// genetics/f9/geno_conv_f90.cpp - GenoConv_f90, the converter of the turtle encoding f9 into f0.
#include "genetics/f9/geno_conv_f90.h"

#include "model/model.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Coordinates stay whole numbers during the walk, so exact equality recognises a point reached
// again by another route.
struct GridPoint {
  int32_t x, y, z;
  bool operator==(const GridPoint& o) const { return x == o.x && y == o.y && z == o.z; }
};

// The unsigned casts give negative coordinates a defined value. Multiplying between the additions
// makes the order count, so (1, 2, 0) and (2, 1, 0) are not mixed alike, and the final shift folds
// high bits into the low ones.
struct GridPointHash {
  size_t operator()(const GridPoint& p) const {
    uint64_t h = (uint32_t)p.x;
    h = h * 0x9E3779B97F4A7C15ull + (uint32_t)p.y;
    h = h * 0x9E3779B97F4A7C15ull + (uint32_t)p.z;
    return (size_t)(h ^ (h >> 29));
  }
};

// Rainbow tables of the Joint colours, indexed 0 to 5.
const int RAINBOW_RED[6] = {1, 1, 0, 0, 0, 1};
// Read column by column, the three tables run through red, yellow, green, cyan, blue and magenta.
const int RAINBOW_GREEN[6] = {0, 1, 1, 1, 0, 0};
const int RAINBOW_BLUE[6] = {0, 0, 0, 1, 1, 1};

// The table's value at t in [0, 5], linear between the entries.
double interpolate(const int* table, double t) {
  // For t = 1.25 in the red table, k is 1 and m is 2, giving 1 * 0.75 + 0.25 * 0 = 0.75. At t = 5
  // both indexes are 5 and both factors would be 0, hence the early return of the entry itself.
  int k = (int)std::floor(t);
  int m = std::min(5, k + 1);
  if (k == m) return table[k];
  return table[k] * (m - t) + (t - k) * table[m];
}

// One conversion: the Model under construction and the indexes of what it holds.
class TurtleWalk {
 public:
  TurtleWalk(bool mapping, bool checkpoints) : mapping(mapping), model(Model::SHAPETYPE_UNKNOWN) {
    model.open(checkpoints, false);
  }

  SString convert(const char* genes, int length, MultiMap* map);

 private:
  int addNewPart(const GridPoint& point);
  // The Part at point, joined to the previous Part; both and the Joint map position.
  int addSegment(int position, const GridPoint& point, int previous);
  void jitterPositions();
  void setColors(int lastPart);

  bool mapping;
  Model model;
  std::unordered_map<GridPoint, int, GridPointHash> visited;  // grid point -> Part index
  std::unordered_map<uint64_t, int> joints;                   // unordered Part pair -> Joint index
};

// Good for one call per object: it closes the Model at the end, and visited and joints keep their
// entries.
SString TurtleWalk::convert(const char* genes, int length, MultiMap* map) {
  GridPoint point{0, 0, 0};
  // The origin gets its Part before any letter is read, so a text without direction letters ends
  // with one Part and gives the empty text.
  int current = addNewPart(point);
  for (int i = 0; i < length; i++) {
    // strchr also matches the terminating zero of kLetters, so a zero character is filtered out
    // first; otherwise it would count as index 6 and move the turtle along z.
    const char* letter = genes[i] ? std::strchr(GenoConv_f90::kLetters, genes[i]) : nullptr;
    if (!letter) continue;
    int k = (int)(letter - GenoConv_f90::kLetters);
    // Odd indexes step forward and even ones back: F has index 3, so it moves axis 1 by +1.
    int32_t step = 2 * (k % 2) - 1;
    switch (k / 2) {
      case 0:
        point.x += step;
        break;
      case 1:
        point.y += step;
        break;
      default:
        point.z += step;
        break;
    }
    current = addSegment(i, point, current);
    model.checkpoint();
  }
  // Shifting the Parts has to wait until the walk is over, and both finishing steps run while the
  // Model is still open.
  jitterPositions();
  setColors(current);
  model.close(false);
  if (model.getPartCount() < 2) return SString();
  if (map) model.getGenoToF0Map(*map);
  return model.getGeno().getRawGenotype();
}

int TurtleWalk::addNewPart(const GridPoint& point) {
  Part* part = new Part(Part::SHAPE_BALL_AND_STICK);
  part->p = Pt3D(point.x, point.y, point.z);
  model.addPart(part);
  // The size of visited equals the new Part's index only because every Part is added together with
  // exactly one entry.
  int index = (int)visited.size();
  visited.emplace(point, index);
  return index;
}

int TurtleWalk::addSegment(int position, const GridPoint& point, int previous) {
  auto found = visited.find(point);
  int current = found != visited.end() ? found->second : addNewPart(point);
  if (mapping) {
    model.getPart(previous)->addMapping(position, position);
    model.getPart(current)->addMapping(position, position);
  }
  // The smaller index fills the high half, so going from Part 3 to 7 and back from 7 to 3 yields
  // one key and one Joint.
  uint64_t key = ((uint64_t)(uint32_t)std::min(previous, current) << 32) | (uint32_t)std::max(previous, current);
  auto joint = joints.find(key);
  if (joint != joints.end()) {
    if (mapping) model.getJoint(joint->second)->addMapping(position, position);
    return current;
  }
  Joint* j = new Joint;
  j->shape = Joint::SHAPE_STICK;
  model.addJoint(j);
  j->attachToParts(model.getPart(previous), model.getPart(current));
  if (mapping) j->addMapping(position, position);
  joints.emplace(key, model.getJointCount() - 1);
  return current;
}

// No two Parts lie on the integer grid in the same way.
void TurtleWalk::jitterPositions() {
  // The offsets depend only on the Part's index and stay within 0.0045, so equal genotypes give
  // equal positions. Part 0 moves by (-0.0035, 0.0005, -0.0025).
  for (int i = 0; i < model.getPartCount(); i++) {
    Pt3D& p = model.getPart(i)->p;
    p.x += ((i + 1) % 10 - 4.5) / 1000;
    p.y += ((3 * i + 5) % 10 - 4.5) / 1000;
    p.z += ((7 * i + 2) % 10 - 4.5) / 1000;
  }
}

void TurtleWalk::setColors(int lastPart) {
  int jointCount = model.getJointCount();
  int partCount = model.getPartCount();
  // Each Part's colour is the mean over its Joints, summed in Joint order.
  std::vector<Pt3D> sums((size_t)partCount, Pt3D(0, 0, 0));
  std::vector<int> counts((size_t)partCount, 0);
  for (int j = 0; j < jointCount; j++) {
    // Three Joints get t = 0, 2.5 and 5. A single Joint takes 0, which avoids dividing by zero and
    // makes it red.
    double t = jointCount > 1 ? (double)j / (jointCount - 1) * 5 : 0;
    Joint* joint = model.getJoint(j);
    joint->vcolor = Pt3D(interpolate(RAINBOW_RED, t), interpolate(RAINBOW_GREEN, t), interpolate(RAINBOW_BLUE, t));
    for (const Part* end : {joint->part1, joint->part2}) {
      // refno serves as the Part's index in the Model, matching the order of sums and counts.
      int p = end->refno;
      sums[(size_t)p] += joint->vcolor;
      counts[(size_t)p]++;
    }
  }
  for (int p = 0; p < partCount; p++)
    if (int n = counts[(size_t)p]) {
      const Pt3D& sum = sums[(size_t)p];
      model.getPart(p)->vcolor = Pt3D(sum.x / n, sum.y / n, sum.z / n);
    }
  // This must follow the averaging, which would otherwise overwrite the white.
  model.getPart(lastPart)->vcolor = Pt3D(1, 1, 1);
}

}  // namespace

GenoConv_f90::GenoConv_f90() {
  name = "Turtle3D-ortho encoding";
  inFormat = "9";
  outFormat = "0";
  mapSupport = 1;
}

SString GenoConv_f90::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  TurtleWalk walk(map != nullptr, checkpoints);
  return walk.convert(genes.c_str(), genes.len(), map);
}
