// tests/sim/energy_transfer_script_test.cpp - Creature.transferEnergyTo and transferEnergyToPart.
#include "tests/sim/script_cases.h"
#include <gtest/gtest.h>

namespace {

using EnergyTransferScript = ScriptCases;

// Script text put before each case. b gets an energy of 1, so its expected energy is 1 plus the
// amount moved.
const char* const twoCreatures =
    "var a=Populations[0].add(\"//0\\np:\\n\"); var b=Populations[0].add(\"//0\\np:\\n\"); b.energy=1;";

TEST_F(EnergyTransferScript, MovesAtMostThePositiveEnergy) {
  struct Case {
    const char* energy;
    const char* requested;
    const char* moved;
    const char* recipient;
    const char* refilled;  // the giver after b sends 1 back through the part form
  };
  // The amount moved is the smaller of the request and the energy of the giver, and at least 0. A
  // giver with 3 asked for 5 moves 3 and b ends at 4; a giver with -1 moves nothing.
  const Case cases[] = {
      {"3", "5", "3.0", "4.0", "4.0"},
      {"10", "4", "4.0", "5.0", "11.0"},
      {"-1", "5", "0.0", "1.0", "0.0"},
      {"3", "0", "0.0", "1.0", "4.0"},
  };
  for (const Case& c : cases) {
    // Both scripts below run this setup themselves and make new creatures, so the second does not
    // see the first transfer: 3 + 1 = 4 and -1 + 1 = 0.
    std::string setup = std::string(twoCreatures) + "a.energy=" + c.energy + ";";
    EXPECT_EQ(text(setup + "var m=a.transferEnergyTo(b," + c.requested + "); return \"\"+m+\" \"+b.energy;"),
              std::string(c.moved) + " " + c.recipient)
        << c.energy;
    // The part form moves the same way; the parts only matter to displays.
    EXPECT_EQ(text(setup + "var m=b.transferEnergyToPart(null,a,null,1); return \"\"+m+\" \"+a.energy;"),
              std::string("1.0 ") + c.refilled)
        << c.energy;
  }
}

TEST_F(EnergyTransferScript, NegativeRequestWarnsAndChangesNothing) {
  EXPECT_EQ(text(std::string(twoCreatures) + "a.energy=3; return a.transferEnergyTo(b,-2);"), "0.0");
  EXPECT_TRUE(log.has("Creature", "transferEnergyTo", LOG_WARN, "Requested energy amount must not be negative (-2)"))
      << log.text();
  // The creatures remain in the population after the script, so their energies can be read by
  // position.
  expectTexts({{"return Populations[0][0].energy;", "3.0"}, {"return Populations[0][1].energy;", "1.0"}});
}

}  // namespace
