// tests/neuro/signals_test.cpp - signal sources, channels, the hash grid and the Signal and SigVector classes.
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "neuro/sig_source_set.h"
#include "neuro/sig_vector.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Exercises signal sources through the two places that hold them: a channel, which answers queries
// by position, range and flavor, and a source set, which keeps the sources. Queries run either as
// a linear scan or through a hash grid, and both must give the same sources. Moving sources are
// refreshed when the stamp has advanced. The last tests go through the script-side Signal and
// vector objects, including after a source is deleted. This constant is a filter so wide that
// flavor has no effect.
constexpr double kNone = 1e99;

// Signals and vectors are counted objects: their interface is their own.
ParamInterface* access(const ExtObject& o) {
  // A scratch argument that dies on return, so the pointer handed back must not refer to it.
  Param unused;
  return o.getParamInterface(unused);
}

// A world signal: fixed position, no owner.
SigSource* addWorldSignal(SigSourceSet& set, SigChannel* channel, const Pt3D& p, double power, double flavor = 0) {
  SigSource* s = new SigSourceInSet(&set, true, nullptr);
  s->setLocation(p);
  s->power = power;
  s->flavor = flavor;
  // The channel merely refers to the source, which outlives it; the set is what keeps the source.
  // Both are needed: the channel for reception, the set for lifetime.
  channel->add(s);
  set.add(s);
  return s;
}

// A source that follows a point outside, like a creature's.
class FollowingSource : public SigSourceInSet {
 public:
  // Keeps the pointer, not the point: the caller moves the source by changing the variable, which
  // must stay alive while the source can be refreshed.
  FollowingSource(SigSourceSet* set, const void* owner, const Pt3D* where)
      : SigSourceInSet(set, false, owner), where(where) {}
  bool refresh() override {
    // Counted so that a test can prove how often a channel asks for the position.
    refreshes++;
    setLocation(*where);
    return true;
  }
  const Pt3D* where;
  int refreshes = 0;
};

// Orders by address, so that two results can be compared as sets whatever order the sources were
// received in.
std::vector<SigSource*> sorted(const SigVector& v) {
  std::vector<SigSource*> out;
  for (int i = 0; i < v.size(); i++) out.push_back(v.get(i));
  std::sort(out.begin(), out.end());
  return out;
}

// One query against a source of power 4 and flavor 0 at the origin. An expected value of 0 also
// means that receiveSet must leave the source out.
struct ReceiveCase {
  Pt3D at;
  double maxDistance, flavor, filter, expected;
};

// The received value is power / max(1, distance) * (1 - flavor difference / filter), or 0 beyond
// the maximum distance. The distance limit is inclusive: 3 away with a limit of 3 still gives 4 /
// 3.
TEST(SigChannelTest, ReceiveAttenuatesByDistanceAndFlavor) {
  SigChannels channels(nullptr);
  SigSourceSet world;
  addWorldSignal(world, channels.get("ch", true), Pt3D(0, 0, 0), 4, 0);
  const ReceiveCase cases[] = {
      {Pt3D(4, 0, 0), 9999, 0, kNone, 1},        // a quarter at distance 4
      {Pt3D(0.5, 0, 0), 9999, 0, kNone, 4},      // no attenuation closer than 1
      {Pt3D(0, 0, 0), 9999, 0, kNone, 4},
      {Pt3D(10000, 0, 0), 9999, 0, kNone, 0},    // beyond the maximum distance
      {Pt3D(0, 3, 0), 2.999, 0, kNone, 0},
      {Pt3D(0, 3, 0), 3, 0, kNone, 4.0 / 3},
      {Pt3D(0, 0, 0), 9999, 1, 2, 2},            // flavor 1 away with filter 2: half
      {Pt3D(0, 0, 0), 9999, -1, 2, 2},
      {Pt3D(0, 0, 0), 9999, 2, 2, 0},            // 2 or more away: nothing
      {Pt3D(0, 0, 0), 9999, 0.0005, 0.0001, 2},  // filters below 0.001 count as 0.001
      {Pt3D(0, 0, 0), 9999, 0.0005, 0.001, 2},
      {Pt3D(2, 0, 0), 9999, 1, 2, 1},            // both: 4 / 2 / 2
  };
  // With false, get looks a channel up without creating it.
  SigChannel* ch = channels.get("ch", false);
  for (const ReceiveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " r=" << c.maxDistance << " f=" << c.flavor
                                    << " w=" << c.filter);
    EXPECT_NEAR(ch->receive(&c.at, nullptr, c.maxDistance, c.flavor, c.filter), c.expected, 1e-12);
    SigVector v;
    ch->receiveSet(v, &c.at, nullptr, c.maxDistance, c.flavor, c.filter);
    EXPECT_EQ(v.size(), c.expected > 0 ? 1 : 0);
  }
}

TEST(SigChannelTest, OwnSourcesAreNeverReceived) {
  SigChannels channels(nullptr);
  SigChannel* ch = channels.get("ch", true);
  // The values do not matter; the two variables supply distinct addresses to serve as owners.
  int me = 0, other = 0;
  SigSourceSet mine(&me), theirs(&other);
  Pt3D here(0, 0, 0);
  SigSource* own = new SigSourceInSet(&mine, true, &me);
  own->power = 5;
  ch->add(own);
  mine.add(own);
  EXPECT_EQ(ch->receive(&here, &me, 9999, 0, kNone), 0);
  EXPECT_EQ(ch->receiveSingle(&here, &me, 10, 0, kNone), nullptr);
  SigSource* foreign = new SigSourceInSet(&theirs, true, &other);
  foreign->power = 3;
  ch->add(foreign);
  theirs.add(foreign);
  EXPECT_EQ(ch->receive(&here, &me, 9999, 0, kNone), 3);
  EXPECT_EQ(ch->receiveSingle(&here, &me, 10, 0, kNone), foreign);
  // A null receiver owns nothing here, so both sources count: 5 + 3 = 8.
  EXPECT_EQ(ch->receive(&here, nullptr, 9999, 0, kNone), 8);
}

// Powers of 2 at distances 2, 2 and 3 give 1, 1 and 2 / 3. The tie between the first two goes to
// the one added first.
TEST(SigChannelTest, ReceiveSingleTakesTheFirstOfEqualValues) {
  SigChannels channels(nullptr);
  SigChannel* ch = channels.get("ch", true);
  SigSourceSet world;
  SigSource* first = addWorldSignal(world, ch, Pt3D(2, 0, 0), 2);
  addWorldSignal(world, ch, Pt3D(-2, 0, 0), 2);
  addWorldSignal(world, ch, Pt3D(0, 3, 0), 2);
  Pt3D origin(0, 0, 0);
  EXPECT_EQ(ch->receiveSingle(&origin, nullptr, 10, 0, kNone), first);
  // The nearest source is 2 away, so a range of 1 finds nothing and the result is null.
  EXPECT_EQ(ch->receiveSingle(&origin, nullptr, 1, 0, kNone), nullptr);
}

TEST(SigChannelTest, GridGivesTheSameSetsAsALinearScan) {
  // The counts range from few to many because the grid comes into use only from kGridMinSources
  // sources on.
  for (int count : {10, 11, 40, 200}) {
    SCOPED_TRACE(count);
    const double worldSize = 20;
    const double noWorld = 0;  // every radius exceeds it: always a linear scan
    // The channels take the address of the world size, so these variables are declared first and
    // outlive them.
    SigChannels gridded(&worldSize), scanned(&noWorld);
    SigSourceSet a, b;
    // Seeding with the count makes a failing case repeatable.
    std::mt19937 random(count);
    // Positions reach 3 beyond the world on either side, so negative and oversized coordinates are
    // covered too.
    std::uniform_real_distribution<double> coordinate(-3, 23);
    std::vector<SigSource*> inA, inB;
    for (int i = 0; i < count; i++) {
      Pt3D p(coordinate(random), coordinate(random), coordinate(random) / 4);
      // The same point and power go into both worlds in the same order, so equal indexes in inA
      // and inB mean twin sources.
      inA.push_back(addWorldSignal(a, gridded.get("ch", true), p, 1 + i % 3));
      inB.push_back(addWorldSignal(b, scanned.get("ch", true), p, 1 + i % 3));
    }
    SigChannel* g = gridded.get("ch", false);
    SigChannel* s = scanned.get("ch", false);
    std::uniform_real_distribution<double> radius(0.1, 12);
    for (int q = 0; q < 400; q++) {  // enough queries for the cell size to adapt
      Pt3D at(coordinate(random), coordinate(random), coordinate(random) / 4);
      double r = radius(random);
      SigVector fromGrid, fromScan;
      g->receiveSet(fromGrid, &at, nullptr, r, 0, kNone);
      s->receiveSet(fromScan, &at, nullptr, r, 0, kNone);
      std::vector<SigSource*> mapped;
      // The two worlds hold different objects, so a source from the scan is translated to its twin
      // by index before the sets are compared.
      for (SigSource* x : sorted(fromScan)) mapped.push_back(inA[std::find(inB.begin(), inB.end(), x) - inB.begin()]);
      std::sort(mapped.begin(), mapped.end());
      ASSERT_EQ(sorted(fromGrid), mapped) << "query " << q;
      SigSource* single = g->receiveSingle(&at, nullptr, r, 0, kNone);
      SigSource* linear = s->receiveSingle(&at, nullptr, r, 0, kNone);
      // This compares whether a source was found, not which one.
      ASSERT_EQ(single == nullptr, linear == nullptr);
    }
    EXPECT_EQ(g->isGridActive(), count >= SigChannel::kGridMinSources);
    EXPECT_FALSE(s->isGridActive());
  }
}

TEST(SigChannelTest, GridStartsWithRootBucketsAndAdaptsItsCellSize) {
  const double worldSize = 20;
  SigChannels channels(&worldSize);
  SigChannel* ch = channels.get("ch", true);
  SigSourceSet world;
  for (int i = 0; i < 11; i++) addWorldSignal(world, ch, Pt3D(i, 0, 0), 1);
  Pt3D origin(0, 0, 0);
  SigVector v;
  ch->receiveSet(v, &origin, nullptr, 30, 0, kNone);  // above the world size: no statistics, no grid
  EXPECT_FALSE(ch->isGridActive());
  EXPECT_EQ(ch->getQueryCount(), 0);
  ch->receiveSet(v, &origin, nullptr, 10, 0, kNone);
  EXPECT_TRUE(ch->isGridActive());
  // The whole part of the square root of 11 sources.
  EXPECT_EQ(ch->getBucketCount(), 3);
  EXPECT_EQ(ch->getCellSize(), 5.0);
  // Together with the query above this makes 100 queries of radius 10.
  for (int q = 1; q < 100; q++) ch->receiveSet(v, &origin, nullptr, 10, 0, kNone);
  // The cell size has settled at twice the queried radius.
  EXPECT_EQ(ch->getCellSize(), 20.0);
  // The count reads 10 after 100 queries: it is cut back on adapting, so it is no running total.
  EXPECT_EQ(ch->getQueryCount(), 10);
  // A signal added after the grid was built is found at once.
  SigSource* late = addWorldSignal(world, ch, Pt3D(1, 1, 1), 1);
  SigVector w;
  ch->receiveSet(w, &origin, nullptr, 2, 0, kNone);
  EXPECT_NE(std::find(sorted(w).begin(), sorted(w).end(), late), sorted(w).end());
  // Back below 11 sources: inactive again.
  for (int i = 0; i < 5; i++) delete world.get(0);
  ch->receiveSet(w, &origin, nullptr, 2, 0, kNone);
  EXPECT_FALSE(ch->isGridActive());
}

TEST(SigChannelTest, CellSizeHasALowerBoundAndCoordinatesAreClamped) {
  // Radii of 0 or NaN would make the cell size 0 or NaN; extreme positions would overflow the cast.
  for (double r : {0.0, std::nan("")}) {
    SCOPED_TRACE(r);
    const double worldSize = 20;
    SigChannels channels(&worldSize);
    SigChannel* ch = channels.get("ch", true);
    SigSourceSet world;
    for (int i = 0; i < 12; i++) addWorldSignal(world, ch, Pt3D(i, 0, 0), 1);
    addWorldSignal(world, ch, Pt3D(1e300, -1e300, 1e300), 1);
    addWorldSignal(world, ch, Pt3D(HUGE_VAL, 0, 0), 1);
    Pt3D origin(0, 0, 0);
    // Well over the 100 queries after which the previous test sees an adapted cell size, so the
    // bad radius has had its chance to spoil it.
    for (int q = 0; q < 250; q++) {
      SigVector v;
      ch->receiveSet(v, &origin, nullptr, r, 0, kNone);
    }
    EXPECT_GE(ch->getCellSize(), SigChannel::kMinCellSize);
    SigVector v;
    ch->receiveSet(v, &origin, nullptr, 5, 0, kNone);  // a box of many tiny cells
    // The sources at x = 0 to 5 lie within the radius, the limit included; the two extreme ones do
    // not.
    EXPECT_EQ(v.size(), 6);
    Pt3D far(1e300, 1e300, 1e300);
    // No expectation follows: the query just has to return from a position far too large for an
    // integer cell index.
    ch->receiveSet(v, &far, nullptr, 5, 0, kNone);
  }
}

TEST(SigChannelTest, MovingSourcesRefreshOncePerStampAndMoveCells) {
  const double worldSize = 100;
  SigChannels channels(&worldSize);
  SigChannel* ch = channels.get("ch", true);
  SigSourceSet world, creature;
  // Eleven fixed sources far from the origin bring the channel up to grid size without being heard
  // in the queries below.
  for (int i = 0; i < 11; i++) addWorldSignal(world, ch, Pt3D(50 + i, 50, 0), 1);
  Pt3D where(0, 0, 0);
  FollowingSource* mover = new FollowingSource(&creature, &creature, &where);
  mover->power = 1;
  ch->add(mover);
  creature.add(mover);
  Pt3D origin(0, 0, 0);
  EXPECT_EQ(ch->receive(&origin, nullptr, 1, 0, kNone), 1);
  EXPECT_EQ(ch->receive(&origin, nullptr, 1, 0, kNone), 1);
  // Two queries under one stamp cost a single refresh.
  EXPECT_EQ(mover->refreshes, 1);
  where = Pt3D(30, 0, 0);
  EXPECT_EQ(ch->receive(&origin, nullptr, 1, 0, kNone), 1);  // same stamp: the old position
  // A new stamp makes the stored position stale, so the next query refreshes the source and finds
  // it 30 away, outside the radius of 1.
  channels.advanceStamp();
  EXPECT_EQ(ch->receive(&origin, nullptr, 1, 0, kNone), 0);
  EXPECT_EQ(mover->refreshes, 2);
  SigVector v;
  Pt3D there(30, 0, 0);
  ch->receiveSet(v, &there, nullptr, 1, 0, kNone);
  ASSERT_TRUE(ch->isGridActive());
  EXPECT_EQ(v.size(), 1);
  where = Pt3D(-40, 0, 0);
  channels.advanceStamp();
  Pt3D west(-40, 0, 0);
  SigVector w;
  ch->receiveSet(w, &west, nullptr, 1, 0, kNone);
  EXPECT_EQ(w.size(), 1);
  SigVector none;
  // The old place must be empty: a moved source has to leave its former cell as well as enter the
  // new one.
  ch->receiveSet(none, &there, nullptr, 1, 0, kNone);
  EXPECT_EQ(none.size(), 0);
}

TEST(SigChannelTest, DestroyingChannelsAndSetsLeavesNothingDangling) {
  // Declared outside the block so that the sources outlive their channel.
  SigSourceSet world;
  std::vector<int> added, removed;
  {
    SigChannels channels(nullptr);
    SigChannel* a = channels.get("a", true);
    EXPECT_EQ(channels.get("a", true), a);
    EXPECT_EQ(channels.get("b", false), nullptr);
    // The failed lookup of "b" created nothing, and asking for "a" twice gave one channel.
    EXPECT_EQ(channels.getCount(), 1);
    for (int i = 0; i < 12; i++) addWorldSignal(world, a, Pt3D(i, 0, 0), 1);
    Pt3D origin(0, 0, 0);
    SigVector v;
    a->receiveSet(v, &origin, nullptr, 3, 0, kNone);
  }
  ASSERT_EQ(world.size(), 12);
  for (int i = 0; i < world.size(); i++) {
    // A channel that goes away must clear the back pointers in its sources, or destroying them
    // later would reach into freed memory.
    EXPECT_EQ(world.get(i)->channel, nullptr);
    EXPECT_EQ(world.get(i)->gridCell, nullptr);
  }
  // Indexes below 0 or from size() on give null.
  EXPECT_EQ(world.get(-1), nullptr);
  EXPECT_EQ(world.get(12), nullptr);
  world.clear();
  EXPECT_EQ(world.size(), 0);
}

TEST(SignalClassTest, FieldsPowerClampAndChannelName) {
  SigChannels channels(nullptr);
  SigSourceSet world;
  SigSource* s = addWorldSignal(world, channels.get("ch", true), Pt3D(1, 2, 3), 0);
  ExtObject o = s->wrapSignal();
  ParamInterface* p = access(o);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->getName(), "Signal");
  const struct {
    double set, stored;
  } powers[] = {{-3, 0}, {2.5, 2.5}, {0, 0}};
  for (const auto& c : powers) {
    p->setDouble(p->findId("power"), c.set);
    // Negative power is stored as 0; other values are kept unchanged.
    EXPECT_EQ(s->power, c.stored) << c.set;
  }
  EXPECT_STREQ(p->getString(p->findId("channel")).c_str(), "ch");
  // In the set but in no channel, so its channel field reads as null until it is added to one.
  SigSource* loose = new SigSourceInSet(&world, false, nullptr);
  world.add(loose);
  ExtObject lo = loose->wrapSignal();
  // Field ids belong to the Signal class, so an id found through one signal works on another.
  EXPECT_EQ(access(lo)->getExtValue(p->findId("channel")).getType(), TypeNull);
  SigChannel* dummy = SigChannels::getDummyChannel();
  dummy->add(loose);
  EXPECT_STREQ(access(lo)->getString(p->findId("channel")).c_str(), "dummy");
  ExtValue pos = p->getExtValue(p->findId("pos"));
  EXPECT_NE(pos.getObjectTarget("XYZ", false), nullptr);
}

TEST(SignalClassTest, StaleSignalAndVectorValuesReadAsInvalid) {
  SigChannels channels(nullptr);
  SigSourceSet world;
  SigChannel* ch = channels.get("ch", true);
  SigSource* s = addWorldSignal(world, ch, Pt3D(0, 0, 0), 2);
  SigSource* kept = addWorldSignal(world, ch, Pt3D(1, 0, 0), 2);
  ExtValue signal(s->wrapSignal());
  SigVector* vector = new SigVector;
  ExtValue vectorValue(SigVector::makeDynamicObject(vector));
  Pt3D origin(0, 0, 0);
  ch->receiveSet(*vector, &origin, nullptr, 10, 0, kNone);
  ASSERT_EQ(vector->size(), 2);
  // Binds the vector's static parameter table to this object, so that its script functions can be
  // called by id.
  Param vectorParam(SigVector::getStaticParam().getParamTable(), static_cast<DestrBase*>(vector));
  ParamInterface* vp = &vectorParam;
  ExtValue keptValue(kept->wrapSignal()), result;
  ExtValue args[1] = {keptValue};
  vp->call(vp->findId("find"), args, &result);
  // The vector holds the sources in the order they were added, which puts the second one at index
  // 1.
  EXPECT_EQ(result.getInt(), 1);
  // "remove" deletes it: out of the channel and the set.
  ParamInterface* sp = access(signal.getObject());
  sp->call(sp->findId("remove"), nullptr, &result);
  EXPECT_EQ(world.size(), 1);
  EXPECT_EQ(ch->getSourceCount(), 1);
  {
    LogCapture log;
    // The wrapper outlives the source: reading a field gives null and logs an error instead of
    // touching the deleted object.
    EXPECT_EQ(sp->getExtValue(sp->findId("power")).getType(), TypeNull);
    EXPECT_TRUE(log.has("Signal", "power", LOG_ERROR, "deleted"));
  }
  EXPECT_EQ(SigSource::fromObject(signal, false), nullptr);
  // The slot remains and reads as null, so later indexes do not shift and the size below is still
  // 2.
  EXPECT_EQ(vector->get(0), nullptr);
  ExtValue args2[1] = {ExtValue(0)};
  vp->call(vp->findId("get"), args2, &result);
  EXPECT_EQ(result.getType(), TypeNull);
  // Just outside the valid indexes 0 and 1; these too return null.
  for (int i : {-1, 2}) {
    ExtValue a[1] = {ExtValue(i)};
    vp->call(vp->findId("get"), a, &result);
    EXPECT_EQ(result.getType(), TypeNull) << i;
  }
  EXPECT_EQ(vp->getInt(vp->findId("size")), 2);
  ExtValue missing[1] = {signal};
  vp->call(vp->findId("find"), missing, &result);
  // A deleted signal is not found, even though its empty slot is still in the vector.
  EXPECT_EQ(result.getInt(), -1);
}

}  // namespace
