// tests/sim/scripts/signals_script_test.cpp - WorldSignals, CreatureSignals, Signal and SigVector as scripts see them.
#include "neuro/sig_channels.h"
#include "sim/simulator/simulator.h"
#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>

namespace {

using SignalsScript = ScriptCases;

// The script statement puts one signal of power 4 at the origin on channel "ch".
const char* const worldSignal = "World.signals.add(XYZ.new(0,0,0),\"ch\").power=4;";

TEST_F(SignalsScript, WorldSignalReception) {
  eval(worldSignal);
  // Power falls with distance: 4 units away gives 4/4 = 1.0. Closer than 1 it does not grow, so
  // 0.5 away still gives 4.0 and not 8.0. Very far away the result is exactly 0.0, not 4/10000. In
  // receiveFilter the third argument limits the range, so a receiver 5 away with a limit of 3 gets
  // nothing.
  expectTexts({
      {"return WorldSignals.receive(XYZ.new(4,0,0),\"ch\");", "1.0"},
      {"return WorldSignals.receive(XYZ.new(0.5,0,0),\"ch\");", "4.0"},
      {"return WorldSignals.receive(XYZ.new(10000,0,0),\"ch\");", "0.0"},
      {"return WorldSignals.receiveFilter(XYZ.new(0,0,0),\"ch\",3,1,2);", "2.0"},
      {"return WorldSignals.receiveFilter(XYZ.new(5,0,0),\"ch\",3,0,2);", "0.0"},
      {"return WorldSignals.receiveSet(XYZ.new(1,0,0),\"ch\",2).size;", "1"},
      {"return WorldSignals.receiveSingle(XYZ.new(1,0,0),\"ch\",2).power;", "4.0"},
      {"return World.signals.size;", "1"},
      {"return World.signals.get(0).channel;", "ch"},
      {"return World.signals.get(1);", "null"},
  });
}

TEST_F(SignalsScript, MissingChannelsGiveNothingAndAreNotMade) {
  expectTexts({
      {"return WorldSignals.receive(XYZ.new(0,0,0),\"none\");", "0.0"},
      {"return WorldSignals.receiveSet(XYZ.new(0,0,0),\"none\",5).size;", "0"},
      {"return WorldSignals.receiveSingle(XYZ.new(0,0,0),\"none\",5);", "null"},
  });
  // The false argument asks for a lookup without creation, so null proves that the three reads
  // above did not make the channel.
  EXPECT_EQ(simulator->getSignalChannels().get("none", false), nullptr);
}

TEST_F(SignalsScript, CreatureSignalsExcludeTheirOwnAndPowerIsNeverNegative) {
  eval("var c=Populations[0].add(\"//0\\np:\\n\"); var s=c.signals.add(\"ch\"); s.power=-3;");
  // The cases build on each other. The power of -3 was stored as 0 and is then set to 5. The
  // creature itself still receives 0, while the world hears 5.0 at its centre and a second
  // creature hears something too.
  expectTexts({
      {"return Populations[0][0].signals.get(0).power;", "0.0"},
      {"Populations[0][0].signals.get(0).power=5; return Populations[0][0].signals.receive(\"ch\");", "0.0"},
      {"return Populations[0][0].signals.receiveSet(\"ch\",100).size;", "0"},
      {"return WorldSignals.receive(Populations[0][0].bboxCenter,\"ch\");", "5.0"},
      {"var d=Populations[0].add(\"//0\\np:\\n\"); return d.signals.receive(\"ch\")>0;", "1"},
      {"return Populations[0][0].signals.size;", "1"},
      {"Populations[0][0].signals.clear(); return Populations[0][0].signals.size;", "0"},
  });
}

TEST_F(SignalsScript, StaleSignalsReadAsNull) {
  // A set received earlier does not keep its signals alive: after the clear its element reads as
  // null. That clear also leaves the channel empty for the last case, where the new signal is
  // found at index 0.
  expectTexts({
      {"var s=World.signals.add(XYZ.new(0,0,0),\"w\"); s.remove(); return World.signals.size;", "0"},
      {"var s=World.signals.add(XYZ.new(0,0,0),\"w\"); var v=WorldSignals.receiveSet(XYZ.new(0,0,0),\"w\",1);"
       " World.signals.clear(); return v.get(0);",
       "null"},
      {"var s=World.signals.add(XYZ.new(0,0,0),\"w\"); var v=WorldSignals.receiveSet(XYZ.new(0,0,0),\"w\",1);"
       " return v.find(s);",
       "0"},
  });
}

TEST_F(SignalsScript, StepAdvancesTheChannelStamp) {
  // The stamp is read before the step because only its growth by one is checked, not its absolute
  // value.
  uint32_t before = simulator->getSignalChannels().getStamp();
  eval("Simulator.step();");
  EXPECT_EQ(simulator->getSignalChannels().getStamp(), before + 1);
}

}  // namespace
