// neuro/grad_opt_engine.cpp - GradOptEngine: parameter registration, the coordinate optimiser and the engine text.
#include "neuro/grad_opt_engine.h"

#include "foundation/math/random_generator.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Stores parameters in one flat list and tunes them by trial steps on the error that the module
// reports. Callers address a parameter by group and index, which indexMap turns into a list
// position; each call here opens a new group, even for a count of 0. optimize changes the values
// in the list directly, so the module's evaluate sees a trial step through getParam. writeText and
// readText carry the map and the parameters as text.
int GradOptEngine::addParams(int count, const double* min, const double* max) {
  int group = groupCounter++;
  for (int i = 0; i < count; i++) {
    OptParam p;
    p.min = min[i];
    p.max = max[i];
    indexMap[{group, i}] = (int)params.size();
    params.push_back(p);
  }
  if (count > 0) paramCounter += count;
  return group;
}

// A negative count becomes 0 before the cast, which would otherwise ask for a huge vector.
int GradOptEngine::addParamsRange(int count, double min, double max) {
  std::vector<double> mins((size_t)(count > 0 ? count : 0), min), maxs(mins.size(), max);
  return addParams(count, mins.data(), maxs.data());
}

double GradOptEngine::getParam(int group, int index) {
  auto it = indexMap.find({group, index});
  if (it == indexMap.end()) it = indexMap.emplace(std::make_pair(group, index), 0).first;
  size_t position = (size_t)it->second;
  // The check covers the fallback position 0 while no parameter exists.
  return position < params.size() ? params[position].value : 0.0;
}

void GradOptEngine::copyFrom(const GradOptEngine& other) {
  restarts = other.restarts;
  params = other.params;
  indexMap = other.indexMap;
}

void GradOptEngine::randomize() {
  RandomGenerator& random = getRandomGenerator();
  for (OptParam& p : params) {
    if (p.frozen) continue;
    // For bounds -5 and 5, a draw of 0.75 gives the value 2.5 and a step of 0.1, which the second
    // draw may turn negative.
    p.value = p.min + random.nextUnit() * (p.max - p.min);
    p.step = (p.max - p.min) / 100;
    if (random.nextUnit() < 0.5) p.step = -p.step;
  }
}

void GradOptEngine::freezeAll() {
  for (OptParam& p : params) p.frozen = true;
}

void GradOptEngine::unfreezeAll() {
  for (OptParam& p : params) p.frozen = false;
}

int GradOptEngine::countFrozen() const {
  int frozen = 0;
  for (const OptParam& p : params) frozen += p.frozen ? 1 : 0;
  return frozen;
}

// A NaN as the current error would compare false with every later one and block the whole run;
// from infinity, any finite error is an improvement.
double GradOptEngine::error() {
  double e = module ? module->evaluate() : 0.0;
  return std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
}

void GradOptEngine::optimize(bool randomizeStart, double tolerance) {
  std::printf("\nNo param: %d frozen: %d\n", (int)params.size(), countFrozen());
  double best = std::numeric_limits<double>::infinity();
  backup = params;  // the result when no run gives a finite error
  for (int run = 0; run < restarts; run++) {
    // Without randomizing, a further run goes on from the values and steps the previous one ended
    // with.
    if (randomizeStart) randomize();
    double c = error();
    std::printf("\n");
    double start = c;
    for (int sweep = 0; sweep < kMaxSweeps; sweep++) {
      std::printf("%g ", c);
      start = c;
      for (OptParam& p : params) {
        if (p.frozen) continue;
        // The step is not clamped, so a value may leave its min and max.
        p.value += p.step;
        double e = error();
        // An equal error counts as a failure. A step of 0.1 becomes 0.12 after a success and -0.05
        // after a failure, for use in the next sweep.
        if (c > e) {
          p.step *= 1.2;
          c = e;
        } else {
          // The value must be restored before the step changes, since it was moved by the old
          // step.
          p.value -= p.step;
          p.step *= -0.5;
        }
      }
      // The negated test also stops the run when both errors are infinite, because their
      // difference is NaN.
      if (!(start - c >= tolerance)) break;
    }
    std::printf("%g ", start);
    if (best > start) {
      backup = params;
      best = start;
    }
  }
  bestValue = best;
  params = backup;
  std::printf("\nThe best value: %g", best);
}

void GradOptEngine::writeText(SString& out) const {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "n[%d] m", (int)indexMap.size());
  out += buffer;
  // The map iterates by group, then index, which for registered pairs is also the order of their
  // positions; the positions themselves are not written.
  for (const auto& entry : indexMap) {
    std::snprintf(buffer, sizeof buffer, "[%d %d]", entry.first.first, entry.first.second);
    out += buffer;
  }
  out += " p";
  for (const OptParam& p : params) {
    std::snprintf(buffer, sizeof buffer, "[%g %g %g]", p.value, p.min, p.max);
    out += buffer;
  }
}

namespace {
// Moves past the next c; false when there is none.
bool skipPast(const char*& cursor, char c) {
  while (*cursor && *cursor != c) cursor++;
  if (!*cursor) return false;
  cursor++;
  return true;
}

bool readLong(const char*& cursor, long& value) {
  char* end = nullptr;
  value = std::strtol(cursor, &end, 10);
  // No digits were found; the cursor stays where it was.
  if (end == cursor) return false;
  cursor = end;
  return true;
}

bool readDouble(const char*& cursor, double& value) {
  char* end = nullptr;
  value = std::strtod(cursor, &end);
  if (end == cursor) return false;
  cursor = end;
  return true;
}
}  // namespace

// Everything is parsed into locals and moved into the engine at the end, so that a failure halfway
// changes nothing.
const char* GradOptEngine::readText(const char* text) {
  const char* cursor = text ? text : "";
  long count = 0;
  if (!skipPast(cursor, 'n') || !*cursor) return nullptr;
  cursor++;  // the "["
  if (!readLong(cursor, count) || count < 0 || !skipPast(cursor, 'm')) return nullptr;
  std::map<std::pair<int, int>, int> map;
  for (long i = 0; i < count; i++) {
    long group = 0, index = 0;
    // The end-of-text test keeps the increment below from stepping past the terminator.
    if (!skipPast(cursor, '[') || !readLong(cursor, group) || !readLong(cursor, index) || !*cursor) return nullptr;
    cursor++;  // the "]"
    // The position is the entry's place in the text: in "m[0 0][0 1]" the pair (0, 1) gets
    // position 1.
    map[{(int)group, (int)index}] = (int)i;
  }
  if (!skipPast(cursor, 'p')) return nullptr;
  std::vector<OptParam> read;
  for (long j = 0; j < count; j++) {
    OptParam p;
    if (!skipPast(cursor, '[') || !readDouble(cursor, p.value) || !readDouble(cursor, p.min) ||
        !readDouble(cursor, p.max) || !*cursor)
      return nullptr;
    cursor++;  // the "]"
    read.push_back(p);
  }
  indexMap = std::move(map);
  // The text holds only value, min and max, so steps and frozen marks take the defaults of
  // OptParam.
  params = std::move(read);
  loadedCounter = (int)count;
  return cursor;
}
