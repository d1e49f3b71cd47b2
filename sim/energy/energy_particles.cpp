// sim/energy/energy_particles.cpp - EnergyParticles: registration, the particle update, emission and the settings table.
#include "sim/energy/energy_particles.h"

#include "foundation/containers/callback_list.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "sim/energy/energy_transfer.h"
#include "sim/energy/energy_transfer_manager.h"
#include <algorithm>

namespace {

EnergyParticles* self(void* object) { return static_cast<EnergyParticles*>(object); }

void get_total_limit(void* o, ExtValue* r) { r->setInt(self(o)->getTotalLimit()); }
// PSET_CHANGED is returned for every value, also when the limit stays the same.
int set_total_limit(void* o, const ExtValue* value) {
  self(o)->setTotalLimit(value->getInt());
  return PSET_CHANGED;
}

// Rows with a MEMBER_OFFSET name a plain field. The total limit has offset 0 and a getter and
// setter instead, because changing it has to reallocate the particle store. The row of nulls ends
// the table.
constexpr ParamEntry energyParticlesTable[] = {
    {"Show energy transfer", 1, 12, "EnergyParticles", nullptr, 0, nullptr, nullptr, nullptr},
    {"enpa_lifespan_min", 0, 0, "Lifespan minimum", "d 1 100 20", MEMBER_OFFSET(EnergyParticles, enpa_lifespan_min),
     nullptr, nullptr, "Shortest life of a particle, in simulation steps."},
    {"enpa_lifespan_max", 0, 0, "Lifespan maximum", "d 1 100 30", MEMBER_OFFSET(EnergyParticles, enpa_lifespan_max),
     nullptr, nullptr, "Particles live less than this many simulation steps (at least the minimum)."},
    {"enpa_amount_min", 0, 0, "Particle energy minimum", "f 0 1000 1", MEMBER_OFFSET(EnergyParticles, enpa_amount_min),
     nullptr, nullptr,
     "A particle is emitted if the amount of energy transferred in a single step exceeds this threshold"},
    {"enpa_amount_max", 0, 0, "Particle energy maximum", "f 0.01 1000 5",
     MEMBER_OFFSET(EnergyParticles, enpa_amount_max), nullptr, nullptr,
     "A maximum amount of energy a single particle can represent. If energy transferred in a single simulation step "
     "exceeds this amount, more particles are created."},
    {"enpa_step_maxparticles", 0, 0, "Max particles per step", "d 1 100 5",
     MEMBER_OFFSET(EnergyParticles, enpa_step_maxparticles), nullptr, nullptr,
     "The most particles one transfer emits in a simulation step."},
    {"enpa_random_pos", 0, 0, "Randomize positions", "f 0 1 0.3", MEMBER_OFFSET(EnergyParticles, enpa_random_pos),
     nullptr, nullptr, "Random shift of the start and target points of particles."},
    {"enpa_turn", 0, 0, "Turn towards target", "f 0 1 0.15", MEMBER_OFFSET(EnergyParticles, enpa_turn), nullptr,
     nullptr, "How quickly a particle turns towards its target."},
    {"enpa_speedup", 0, 0, "Particle speedup", "f 0 1 0.05", MEMBER_OFFSET(EnergyParticles, enpa_speedup), nullptr,
     nullptr, "Relative speed gain of a particle in each simulation step."},
    {"enpa_fade", 0, 0, "Fade out orphans", "f 0 1 0.9", MEMBER_OFFSET(EnergyParticles, enpa_fade), nullptr, nullptr,
     "Particles whose energy transfer has ended shrink by this factor in each simulation step. 0 means: disappear "
     "immediately, 1 means: don't decrease the size at all. Note that these parameters only concern visualization "
     "and the actual energy was already transferred."},
    {"enpa_total_limit", 0, 0, "Total particle limit", "d 10 10000 1000", 0, get_total_limit, set_total_limit,
     "Limit the total number of existing energy particles (to save performance)"},
    {"enpa_display_min", 0, 0, "Min particle size", "f 0 1 0.2", MEMBER_OFFSET(EnergyParticles, enpa_display_min),
     nullptr, nullptr, "Displayed size of a particle of the minimum energy."},
    {"enpa_display_max", 0, 0, "Max particle size", "f 0 1 0.3", MEMBER_OFFSET(EnergyParticles, enpa_display_max),
     nullptr, nullptr, "Displayed size of a particle of the maximum energy."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(energyParticlesTable));

// Uniform in [-0.5, 0.5), one draw per coordinate.
Pt3D randomShift() {
  RandomGenerator& random = getRandomGenerator();
  // The initializers of one declaration run left to right, so x, y and z take their draws in a
  // fixed order. As constructor arguments the order would be unspecified, and the same random
  // sequence could give other shifts.
  double x = random.nextUnit() - 0.5, y = random.nextUnit() - 0.5, z = random.nextUnit() - 0.5;
  return Pt3D(x, y, z);
}

void runUpdate(void* particles, intptr_t) { self(particles)->update(); }

}  // namespace

// Only part-to-part watches get transferStarted and so a Holder; creature-level watches still
// appear in watches, and emit() skips them. needsPositions makes the manager keep the end points
// that emit() and moveParticles() read.
EnergyParticles::EnergyParticles(EnergyTransferManager& manager, CallbackList& stepCallbacks)
    : manager(manager), stepCallbacks(stepCallbacks), param(energyParticlesTable, this) {
  notifyCreatureLevel = false;
  notifyPartLevel = true;
  needsPositions = true;
  param.setDefaults();
}

// Setting users to 1 makes a single removeUser() do the whole teardown, however many users are
// left. It has to happen in this destructor: removeMonitor() calls back transferStopped(), which
// would no longer reach this class from the base destructor. The manager and the callback list
// must therefore still exist.
EnergyParticles::~EnergyParticles() {
  if (users > 0) {
    users = 1;
    removeUser();
  }
  releaseHolders();
}

int EnergyParticles::addUser() {
  if (++users == 1) {
    manager.addMonitor(this);
    stepCallback = stepCallbacks.add(new FunctionCallbackNode(runUpdate, this));
  }
  return users;
}

void EnergyParticles::removeUser() {
  // A call without users returns before the decrement, so the count never goes below zero.
  if (users <= 0 || --users > 0) return;
  stepCallbacks.remove(stepCallback);
  stepCallback = nullptr;
  manager.removeMonitor(this);
  // removeMonitor() has just moved the holders of active watches to released. The particles that
  // point to them are dropped before the holders are freed.
  clear();
  releaseHolders();
}

// Until this is called capacity is 0 and emit() can make nothing. When shrinking, say from 800
// particles to a limit of 500, the first 500 in the array stay; these need not be the oldest,
// since removeAt() reorders. Pointers from getParticles() are invalid afterwards.
void EnergyParticles::setTotalLimit(int32_t n) {
  if (n <= 0) {
    particles.reset();
    count = capacity = 0;
    return;
  }
  auto resized = std::make_unique<Energy[]>(static_cast<size_t>(n));
  count = std::min(count, n);
  std::copy(particles.get(), particles.get() + count, resized.get());
  particles = std::move(resized);
  capacity = n;
}

// A watch that starts again after a stop gets a new Holder, so particles of its earlier run stay
// orphans and do not resume their flight.
void EnergyParticles::transferStarted(EnergyTransferWatch& watch) { watch.monitorData = new Holder{&watch}; }

// The holder cannot be deleted here because particles may still point to it. Its null watch tells
// the next moveParticles() to let go of it, and clearing monitorData keeps emit() from giving it
// to new particles.
void EnergyParticles::transferStopped(EnergyTransferWatch& watch) {
  auto* holder = static_cast<Holder*>(watch.monitorData);
  if (!holder) return;
  holder->watch = nullptr;
  watch.monitorData = nullptr;
  released.push_back(holder);
}

void EnergyParticles::releaseHolders() {
  for (Holder* holder : released) delete holder;
  released.clear();
}

// The order matters: moveParticles() clears the last pointers to stopped holders, and only then
// may releaseHolders() free them. Emitting after the move leaves new particles at their start
// point until the next update.
void EnergyParticles::update() {
  moveParticles();
  emit();
  releaseHolders();
}

void EnergyParticles::moveParticles() {
  for (int i = 0; i < count;) {
    Energy& p = particles[i];
    bool finished = false;
    if (p.holder && p.holder->watch) {
      const EnergyTransfer& transfer = *p.holder->watch->transfer;
      if (transfer.recipientPositionValid) {
        Pt3D toTarget = transfer.recipientPosition + p.targetOffset - p.position;
        double distance = toTarget.length();
        // The target is within one step's reach, so the particle ends here and does not overshoot.
        // Past this test distance is greater than a positive speed, which keeps the division below
        // defined.
        if (distance <= p.speed) {
          finished = true;
        } else {
          Pt3D desired = toTarget * (p.speed / distance);
          // Closes the share enpa_turn of the gap to the desired velocity: at 0.15 the particle
          // takes 15% of the correction per step, so it curves towards a target that moves.
          p.velocity += (desired - p.velocity) * enpa_turn;
          p.life--;
        }
        if (enpa_speedup > 0) {
          // Velocity and speed grow by the same factor, so the reach test above keeps pace with
          // the real movement: at 0.05 a speed of 1 becomes 1.05, then 1.1025.
          p.velocity *= 1 + enpa_speedup;
          p.speed = static_cast<float>(p.speed * (1 + enpa_speedup));
        }
      } else {
        p.life--;
      }
    } else if (p.holder) {
      // The pointer must go in this very pass, because update() frees the holder at its end. The
      // orphan keeps about half its velocity with some random drift, and starts fading in the next
      // step.
      p.holder = nullptr;  // its transfer stopped: an orphan from now on
      p.velocity = (p.velocity + randomShift() * p.speed) * 0.5;
      p.life--;
    } else {
      // With 0.9 an energy of 5 becomes 4.5, then 4.05. With 0 the particle ends in this step, and
      // with 1 only its life ends it.
      p.energy = static_cast<float>(p.energy * enpa_fade);
      if (p.energy < 0.0001f)
        finished = true;
      else
        p.life--;
    }
    p.position += p.velocity;
    if (finished || p.life < 1)
      removeAt(i);  // the last particle moved here is processed next
    else
      i++;
  }
}

void EnergyParticles::emit() {
  bool warned = false;
  const float amountMin = static_cast<float>(enpa_amount_min), amountMax = static_cast<float>(enpa_amount_max);
  for (EnergyTransferWatch* watch : watches) {
    const EnergyTransfer& transfer = *watch->transfer;
    if (!watch->active || !transfer.isPartToPart() || !transfer.sourcePositionValid ||
        !transfer.recipientPositionValid)
      continue;
    // Energy at or below the minimum is not lost: shownAmount stays as it is, so small amounts add
    // up over the steps until they exceed the threshold.
    float left = static_cast<float>(transfer.total - watch->shownAmount);
    if (!(left > amountMin)) continue;
    // With minimum 1 and maximum 5, 12 units give particles of 5, 5 and 2. From 5.5 units one
    // particle of 5 is made and 0.5 waits for a later step, as does whatever exceeds
    // enpa_step_maxparticles.
    for (int made = 0; left > amountMin && made < enpa_step_maxparticles; made++) {
      float amount = std::min(left, amountMax);
      left = left > amountMax ? left - amountMax : 0;
      if (count >= capacity) {
        if (!warned)
          logPrintf("EnergyParticles", "add", LOG_WARN, "Particle could not be created because of total_limit=%d",
                    capacity);
        warned = true;
        break;  // its energy counts as shown
      }
      Energy& p = particles[count++];
      p.number = particleCounter++;
      p.holder = static_cast<Holder*>(watch->monitorData);
      p.life = enpa_lifespan_min;
      // Lifespans 20 and 30 give 20 to 29 steps. If the maximum is not above the minimum, the
      // minimum is used and no random number is drawn.
      if (enpa_lifespan_min < enpa_lifespan_max)
        p.life = static_cast<int32_t>(enpa_lifespan_min +
                                      getRandomGenerator().nextUnit() * (enpa_lifespan_max - enpa_lifespan_min));
      p.position = transfer.sourcePosition;
      p.targetOffset = Pt3D(0, 0, 0);
      if (enpa_random_pos > 0) {
        p.position += randomShift() * enpa_random_pos;
        p.targetOffset = randomShift() * enpa_random_pos;
      }
      // Sized to cover the distance in exactly life steps, so 10 units in 20 steps give 0.5 per
      // step; any speedup makes it arrive sooner. This needs a life of at least 1, the lowest
      // value the table lists. The speed floor of 0.01 lets a particle whose ends coincide still
      // pass the arrival test.
      p.velocity = (transfer.recipientPosition + p.targetOffset - p.position) * (1.0 / p.life);
      p.speed = std::max(static_cast<float>(p.velocity.length()), 0.01f);
      p.energy = amount;
    }
    watch->shownAmount = static_cast<float>(transfer.total - left);
  }
}

// Builds two straight lines that meet at the minimum energy. With the default settings scale is
// 0.1 / 4 = 0.025 and offset 0.175, so energy 1 gives 0.2 and energy 5 gives 0.3. Below 1 the size
// falls in proportion, 0.5 giving 0.1, which is how fading orphans shrink.
void EnergyParticles::DisplaySize::init(const EnergyParticles& settings, float lo, float hi) {
  if (lo < 0) lo = static_cast<float>(settings.enpa_display_min);
  if (hi < 0) hi = static_cast<float>(settings.enpa_display_max);
  if (hi < lo) hi = lo;
  threshold = static_cast<float>(settings.enpa_amount_min);
  double range = settings.enpa_amount_max - settings.enpa_amount_min;
  // The energy range is too narrow, or reversed, to divide by, so every particle from the
  // threshold up is drawn at size hi.
  if (range < 0.01) {
    scale = 0;
    offset = hi;
  } else {
    scale = static_cast<float>((hi - lo) / range);
    offset = lo - scale * threshold;
  }
  if (threshold > 0.001f) {
    lowScale = lo / threshold;
  } else {
    // A minimum near zero leaves no room for the lower line and would make lo / threshold huge, so
    // practically all energies use the upper one.
    threshold = 1e-10f;
    lowScale = 0;
  }
}

float EnergyParticles::DisplaySize::forParticle(const Energy& particle) const {
  float size = particle.energy < threshold ? particle.energy * lowScale : offset + scale * particle.energy;
  return std::max(size, 0.001f);
}
