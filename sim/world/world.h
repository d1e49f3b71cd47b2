// sim/world/world.h - World, the settings of a Simulator's environment, and the ground it builds from them.
//
// Type, map, size, boundaries and engine describe the ground; every effective
// change of one of them rebuilds the surfaces from scratch (updateSurface):
// the ground (flat, blocks or height field), the fence when the boundaries ask
// for one, the collision grid laid over the world, and the water level passed
// to the MechWorld. A map text the ground rejects is replaced by FALLBACK_MAP,
// while wrldmap keeps the text that was set. Listeners learn of every
// effective change through changeCallbacks, fired with a ChangeMask.
//
// Scripts see the settings as "World" (getParam) and the current ground as
// "WorldMap" (getMapParam): heights, map cells and ray intersection.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/script_handle.h"
#include "neuro/sig_source_set.h"
#include "sim/world/fence_surface.h"
#include "sim/world/zylo_surface.h"
#include <cstdint>
#include <memory>

class Creature;
class LiveLibrary;
class MechWorld;
class SigChannels;

class World {
 public:
  enum Type : int32_t { TYPE_FLAT = 0, TYPE_BLOCKS = 1, TYPE_HEIGHT_FIELD = 2, TYPE_NONE = -1 };
  enum Boundaries : int32_t { BOUNDARIES_NONE = 0, BOUNDARIES_FENCE = 1, BOUNDARIES_TELEPORT = 2 };
  // The argument of changeCallbacks.
  enum ChangeMask : int32_t {
    CHANGE_TYPE = 1,  // type or engine
    CHANGE_MAP = 2,
    CHANGE_SIZE = 4,
    CHANGE_WATER = 8,
    CHANGE_BOUNDARIES = 16,
    CHANGE_MANUAL = -1,  // wrldchg
  };
  static constexpr const char* FALLBACK_MAP = "m 1 1 5";

  // A flat world of size 20 with a fence, built at once. The MechWorld must outlive the World.
  explicit World(MechWorld& mechWorld);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Takes the surfaces out of the MechWorld and deletes them.
  ~World();

  // Rebuilds the surfaces and the grid from the settings.
  void updateSurface();

  // Setters: 0 when the value is the current one (nothing happens), PSET_CHANGED otherwise.
  int setType(int32_t type);
  int setMap(const SString& map);
  int setSize(double size);
  int setWaterLevel(double level);  // no rebuild
  int setBoundaries(int32_t boundaries);
  // Deletes every creature (the populations stay) and runs the engine; a number no engine has is logged (0).
  int setEngine(int32_t engine);
  // Always PSET_CHANGED.
  int setGravity(double gravity);
  int setNNSpeed(double speed);
  // Fires the change callbacks with CHANGE_MANUAL.
  void triggerChange();

  int32_t getType() const { return wrldtyp; }
  const SString& getMap() const { return wrldmap; }
  double getSize() const { return wrldsiz; }
  double getWaterLevel() const { return wrldwat; }
  int32_t getBoundaries() const { return wrldbnd; }
  int32_t getEngine() const;
  double getGravity() const;
  // Neural-network steps per physics step: the populations' setting once they are attached.
  double getNNSpeed() const;
  // The populations whose NN speed World.nnspeed shows and whose creatures a change of engine deletes.
  void setPopulations(LiveLibrary* library) { populations = library; }
  // The body takes the population's masks, physics and self-collision settings,
  // then is registered in the MechWorld; false without a body.
  bool addCreature(Creature* creature);
  // Unregisters the body (nothing without one).
  void removeCreature(Creature* creature);
  // After the physics step: the CrCollision and Collision handlers of the
  // populations whose bodies recorded contacts, in random order when
  // rndcollisions is set; killed bodies are skipped.
  void dispatchCollisions();
  // The world square at height 0.
  void getBounds(Pt3D& low, Pt3D& high) const;

  MechWorld& getMechWorld() { return mechWorld; }
  ZyloSurface* getSurface() const { return surface.get(); }
  FenceSurface* getFence() const { return fence.get(); }
  // The script objects "World" and "WorldMap", both bound to this.
  Param& getParam() { return param; }
  Param& getMapParam() { return mapParam; }
  // Stationary signals: the script object "WorldSignals", bound to this.
  Param& getSignalsParam() { return signalsParam; }
  // Its script value (the same handle on every call), which expires with the world.
  ExtObject getSignalsObject() { return signalsAnchor.get(this, signalsParam); }
  SigSourceSet& getSignalSet() { return signals; }
  SigChannels* getSignalChannels() const { return signalChannels; }
  void setSignalChannels(SigChannels* channels) { signalChannels = channels; }
  const double* getSizeLocation() const { return &wrldsiz; }

  static const ParamEntry* getParamTable();
  static const ParamEntry* getMapParamTable();
  static const ParamEntry* getSignalsParamTable();

  CallbackList changeCallbacks;
  int32_t rndcollisions = 1;  // collision handlers called in random order

 private:
  void removeSurfaces();

  MechWorld& mechWorld;
  Param param;
  Param mapParam;
  Param signalsParam;
  SigSourceSet signals;
  SigChannels* signalChannels = nullptr;
  int32_t wrldtyp = TYPE_FLAT;
  SString wrldmap;
  double wrldsiz = 20;
  double wrldwat = -1;
  int32_t wrldbnd = BOUNDARIES_FENCE;
  double nnspeed = 1;  // used until populations are attached
  LiveLibrary* populations = nullptr;
  std::unique_ptr<ZyloSurface> surface;
  std::unique_ptr<FenceSurface> fence;
  ScriptAnchor signalsAnchor;  // last, so it expires before anything it points at goes
};
