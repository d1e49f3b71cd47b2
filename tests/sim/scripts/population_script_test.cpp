// tests/sim/scripts/population_script_test.cpp - the script classes Population and Populations: creation, death, selection.
#include "sim/population/live_library.h"

#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using PopulationScript = SimulatorScripts;

// A script statement, not a genotype: the doubled backslash leaves the line break to the script's
// own string literal.
const char* const onePart = "Populations[0].add(\"//0\\np:\\n\");";

// A simulator starts with one population and always keeps at least one: deleteGroup() on the last
// is refused with a warning, and the size stays 1. Without creatures there is no energy maximum,
// which shows as null and not as 0.
TEST_F(PopulationScript, TheDefaultPopulation) {
  expectTexts({
      {"return Populations.size;", "1"},
      {"return Populations[0].name;", "Live creatures"},
      {"return [Populations[0].selfmask, Populations[0].othermask, Populations[0].perfperiod];", "[1,1,100]"},
      {"return Populations[0].getStatsMax(\"energy\");", "null"},
  });
  eval("Populations.deleteGroup(0);");
  EXPECT_TRUE(log.has("LiveLibrary", "p_remgroup", LOG_WARN, "The last group may not be removed")) << log.text();
  EXPECT_EQ(text("return Populations.size;"), "1");
}

// A number is an index and logs an error when out of range; with one creature the range is 0..0. A
// string that finds nothing gives null without a log entry, while "0" finds the creature.
TEST_F(PopulationScript, GetChecksIndexesAndFindsUids) {
  eval(onePart);
  EXPECT_EQ(text("return Populations[0].get(5);"), "null");
  EXPECT_TRUE(log.has("Population", "get", LOG_ERROR, "Invalid index 5 (allowed range is 0..0)")) << log.text();
  // A new capture starts empty, so the error logged for index 5 doesn't count in the check for
  // silence.
  LogCapture quiet;
  EXPECT_EQ(text("return Populations[0].get(\"\");"), "null");
  EXPECT_EQ(text("return Populations[0].get(\"0\").numparts;"), "1");
  EXPECT_EQ(quiet.entries().size(), 0u) << quiet.text();
}

// Gets at sites kept in a loop, of a constant index and of a variable one,
// in range and out of it, give and log what the same gets at fresh sites do.
TEST_F(PopulationScript, KeptGetsDoWhatFreshOnesDo) {
  // There is one population, so index 0 is in range and 1 is out of it, while k is in range on the
  // first turn and out of it on the next two.
  const std::string turn = "s += Populations[0].name + Populations[1] + (Populations[k] == null);";
  std::string unrolled = "var s = \"\"; var k;";
  // Writing the turn out three times gives each get a site of its own that runs once; the loop
  // below runs the same sites three times.
  for (int k = 0; k < 3; k++) unrolled += " k = " + std::to_string(k) + "; " + turn;
  std::string loop = "var s = \"\"; for (var k = 0; k < 3; k++) " + turn;
  std::string texts[2];
  for (int kept = 0; kept < 2; kept++) {
    // The log is shared by both runs, so remembering its length lets each text take just the
    // entries its own run added.
    size_t before = log.entries().size();
    texts[kept] = text((kept ? loop : unrolled) + " return s;");
    for (size_t i = before; i < log.entries().size(); i++) texts[kept] += " / " + log.entries()[i].text;
  }
  EXPECT_EQ(texts[1], texts[0]);
  // Equal results alone would also come from two runs that logged nothing. The last turn, k=2, has
  // to leave this message.
  EXPECT_NE(texts[0].find("Invalid index 2 (allowed range is 0..0)"), std::string::npos) << texts[0];
}

// The Geno and createFromString() add one creature each and the number 5 adds none, so the size
// ends at 2.
TEST_F(PopulationScript, AddTakesTextsAndGenosAndRefusesOtherValues) {
  expectTexts({
      {"return Populations[0].add(Geno.newFromString(\"//0\\np:\\np:1\\nj:0,1\\n\")).numjoints;", "1"},
      {"return Populations[0].add(5);", "null"},
      {"return Populations[0].createFromString(\"//0\\np:\\n\").numparts;", "1"},
      {"return Populations[0].size;", "2"},
  });
  EXPECT_TRUE(log.has("LiveGroup", "add", LOG_WARN, "Invalid argument type")) << log.text();
}

// A text that can't be read never gives a creature. One that builds with warnings does, unless
// creatwarnfail is set; createrr decides just whether the warnings are logged.
TEST_F(PopulationScript, BuildFailuresAndStrictChecking) {
  EXPECT_EQ(text("return Populations[0].add(\"//0\\nbad\");"), "null");
  EXPECT_TRUE(log.has("LiveLibrary", "createFromGeno", LOG_WARN, "cannot be built")) << log.text();
  // A friction out of range builds with a warning.
  const char* warned = "return Populations[0].add(\"//0\\np:fr=9\\n\").buildproblems;";
  // This creature stays in the population; it is the one counted by the size check after the
  // refusal.
  EXPECT_EQ(text(warned), "1");
  EXPECT_TRUE(log.has("LiveLibrary", "create", LOG_WARN, "1 warning(s) while creating '")) << log.text();
  // Together with the check before it, this matches the two ends of one message and leaves out the
  // creature's name between them.
  EXPECT_TRUE(log.has("LiveLibrary", "create", LOG_WARN, "' in 'Live creatures'")) << log.text();
  eval("Simulator.creatwarnfail=1;");
  const char* refused = "return Populations[0].add(\"//0\\np:fr=9\\n\");";
  EXPECT_EQ(text(refused), "null");
  EXPECT_TRUE(log.has("LiveLibrary", "createFromGeno", LOG_WARN,
                      "not built because of warnings and you requested strict checking (creatwarnfail=1)"))
      << log.text();
  EXPECT_EQ(text("return Populations[0].size;"), "1");
  eval("Simulator.createrr=0;");
  // The main log already holds "create" warnings from the earlier adds, so their absence can be
  // shown just with a new capture.
  LogCapture mute;
  // Turning the messages off doesn't lift the strict checking: the creature is still refused.
  EXPECT_EQ(text(refused), "null");
  EXPECT_FALSE(mute.has("LiveLibrary", "create", LOG_WARN)) << mute.text();
}

// The general handler runs first at birth and last at death, around the population's own. The name
// "Live creatures" loses its blank in the handler's name, which gives onLivecreaturesBorn. The
// creature can still be read in both death handlers, where numparts is 1.
TEST_F(PopulationScript, KillRunsThePopulationsDiedHandlerThenOnDied) {
  writeExpdef("kills",
              "function onBorn(c) { Simulator.print(\"born \" + c.numparts); }\n"
              "function onLivecreaturesBorn(c) { Simulator.print(\"group born\"); }\n"
              "function onLivecreaturesDied(c) { Simulator.print(\"group died \" + c.numparts); }\n"
              "function onDied(c) { Simulator.print(\"died \" + c.numparts); }\n");
  eval("Simulator.expdef=\"kills\";");
  LogCapture order;
  eval("var c=Populations[0].add(\"//0\\np:\\n\"); Populations[0].kill(c);");
  std::string lines;
  // Other parts of the simulator may log in between, so just the lines printed by the script are
  // joined for comparing the order.
  for (const LogCapture::Entry& e : order.entries())
    if (e.object == "Script") lines += e.text + ";";
  EXPECT_EQ(lines, "born 1;group born;group died 1;died 1;") << order.text();
  EXPECT_EQ(text("return Populations[0].size;"), "0");
}

// The creature being killed is at index 1 and the handler selects index 0. Killing whatever is
// selected after the handler would remove the wrong creature, so the kill is given up with an
// error and both stay.
TEST_F(PopulationScript, ADiedHandlerThatSelectsAnotherCreatureKeepsItAlive) {
  writeExpdef("reselect", "function onLivecreaturesDied(c) { Populations.creature=0; }\n");
  eval("Simulator.expdef=\"reselect\";");
  eval("Populations[0].add(\"//0\\np:\\n\"); var c=Populations[0].add(\"//0\\np:\\n\"); Populations[0].kill(c);");
  EXPECT_TRUE(log.has("LiveLibrary", "killCreature", LOG_ERROR,
                      "Another creature was selected inside the event handler. This may cause undefined behavior."))
      << log.text();
  EXPECT_EQ(text("return Populations[0].size;"), "2");
}

TEST_F(PopulationScript, KillHandlerDeprecationWarnsOncePerPopulation) {
  writeExpdef("old", "function onLivecreaturesKill(c) {}\nfunction onKill() {}\n");
  eval("Simulator.expdef=\"old\";");
  // Two deaths are needed: a warning given at each death would make the counts below 2 and not 1.
  eval("Populations[0].kill(Populations[0].add(\"//0\\np:\\n\"));"
       "Populations[0].kill(Populations[0].add(\"//0\\np:\\n\"));");
  int population = 0, library = 0;
  for (const LogCapture::Entry& e : log.entries()) {
    // Comparing with 0 asks for the message at the very start of the entry. The population's
    // warning and the library's one are counted apart, as each is given once.
    if (e.text.find("Please use the new onLive creaturesDied() instead of onLive creaturesKill() in your expdef "
                    "code") == 0)
      population++;
    if (e.text.find("Please use the new onDied() instead of onKill() in your expdef code") == 0) library++;
  }
  EXPECT_EQ(population, 1) << log.text();
  EXPECT_EQ(library, 1) << log.text();
}

// "Food 2" gives onFood2Born, with the blank left out. "?!" has no letter or digit to build a name
// from, so its creatures go to onGroupBorn.
TEST_F(PopulationScript, HandlerNamesFollowThePopulationName) {
  writeExpdef("names",
              "function onFood2Born(c) { Simulator.print(\"food 2\"); }\n"
              "function onMeatBorn(c) { Simulator.print(\"meat\"); }\n"
              "function onGroupBorn(c) { Simulator.print(\"group\"); }\n");
  eval("Simulator.expdef=\"names\";");
  // The same population gets a creature before and after its renaming, which shows that the
  // handler is looked up by the current name.
  eval("var p=Populations.addGroup(\"Food 2\"); p.add(\"//0\\np:\\n\"); p.name=\"Meat\"; p.add(\"//0\\np:\\n\");"
       "Populations.addGroup(\"?!\").add(\"//0\\np:\\n\");");
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "food 2")) << log.text();
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "meat")) << log.text();
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "group")) << log.text();
}

// The indexes are 0 for the default population, then a=1, b=2 and c=3. Deleting b moves the
// selected c from 3 to 2, and the selection follows it. Deleting c, now selected itself, moves the
// selection back to a at 1.
TEST_F(PopulationScript, RemovingPopulationsKeepsTheSelection) {
  eval("Populations.addGroup(\"a\"); Populations.addGroup(\"b\"); Populations.addGroup(\"c\");");
  expectTexts({
      {"Populations.group=3; Populations.deleteGroup(2); return [Populations.group, Population.name];", "[2,c]"},
      {"Populations.deleteGroup(2); return [Populations.group, Population.name];", "[1,a]"},
      {"return [Populations[0].index, Populations[1].index];", "[0,1]"},
      {"Populations.clear(); return Populations.size;", "1"},
  });
}

TEST_F(PopulationScript, MasksDerivedFromColmask) {
  // Going through 3 makes each write of 1 a real change of value, whatever colmask held before.
  eval("Populations.addGroup(\"b\"); Populations[0].colmask=3; Populations[0].colmask=1; Populations[1].colmask=3;"
       "Populations[1].colmask=1;");
  // The masks depend on the population's index: 65537 is 2^16 + 2^0 for index 0, and 131074 is
  // 2^17 + 2^1 for index 1. With colmask 1 the othermask 3 joins the low bits of both; with
  // colmask 4 it is 196608, or 2^16 + 2^17, their high bits. Writing selfmask by hand doesn't stop
  // a later colmask from deriving it again.
  expectTexts({
      {"return [Populations[0].selfmask, Populations[1].selfmask];", "[65537,131074]"},
      {"return [Populations[0].othermask, Populations[1].othermask];", "[3,3]"},
      {"Populations[0].colmask=4; Populations[1].colmask=4; return Populations[0].othermask;", "196608"},
      {"Populations[0].colmask=12; Populations[1].colmask=12; return Populations[1].othermask;", "0"},
      {"Populations[0].selfmask=Populations[0].selfmask; Populations[0].colmask=1; return Populations[0].selfmask;",
       "65537"},
  });
}

// Iterating an empty population runs the loop body no times. An iterator taken before clear()
// stays usable and reports that nothing is left, so it doesn't lead to a creature that is gone.
TEST_F(PopulationScript, IteratorsVisitTheLiveLists) {
  eval("Populations.addGroup(\"two\"); Populations[0].add(\"//0\\np:\\n\"); Populations[0].add(\"//0\\np:\\n\");");
  expectTexts({
      {"var s=\"\"; for (var p in Populations) s+=p.name+\",\"; return s;", "Live creatures,two,"},
      {"var n=0; for (var c in Populations[0]) n+=c.numparts; return n;", "2"},
      {"var n=0; for (var c in Populations[1]) n++; return n;", "0"},
      {"var it=Populations[0].iterator; Populations[0].clear(); return it.next;", "0"},
  });
}

// The result grows with the value: 4 units of food give 0.04 where 2 of energy give 0.02. It falls
// with distance: from 0.5 away to 2 away it drops to a quarter, 0.005. A missing data key counts
// as 0.0, but an unknown property name gives null. The last argument is a creature to leave out,
// here the sole one, so nothing is sensed.
TEST_F(PopulationScript, SenseCreaturesProperty) {
  eval("var c=Populations[0].add(\"//0\\np:\\n\"); c.locationSetBboxCenter(0.5,0,0); c.energy=2; c.data[\"food\"]=4;");
  expectTexts({
      {"return Populations[0].senseCreaturesProperty(0,0,0,\"energy\",null);", "0.02"},
      {"return Populations[0].senseCreaturesProperty(-1.5,0,0,\"energy\",null);", "0.005"},
      {"return Populations[0].senseCreaturesProperty(0,0,0,\"data[food]\",null);", "0.04"},
      {"return Populations[0].senseCreaturesProperty(0,0,0,\"data[none]\",null);", "0.0"},
      {"return Populations[0].senseCreaturesProperty(0,0,0,\"nothing\",null);", "null"},
      {"return Populations[0].senseCreaturesProperty(0,0,0,\"energy\",Populations[0][0]);", "0.0"},
  });
}

TEST_F(PopulationScript, FindCreatureAtPrefersTheLine) {
  // Looking from the origin along x, the first creature is 0.5 off the line and the second 1.5
  // off, so the first wins although it is farther away, at 5 against 3. The third lies on the line
  // but behind the starting point. Along y none is close enough, which gives null.
  eval("var a=Populations[0].add(\"//0\\np:5,0.5\\n\"); var b=Populations[0].add(\"//0\\np:3,1.5\\n\");"
       "Populations[0].add(\"//0\\np:-2\\n\");");
  expectTexts({
      {"return Populations[0].findCreatureAt([0,0,0],[1,0,0])==Populations[0][0];", "1"},
      {"return Populations.findCreatureAt([0,0,0],[1,0,0])==Populations[0][0];", "1"},
      {"return Populations.findCreatureAt([0,0,0],[0,1,0]);", "null"},
      {"return Populations.findCreatureAt([0,0,0],5);", "null"},
  });
}

TEST_F(PopulationScript, WorldSettingsActOnThePopulations) {
  eval(onePart);
  EXPECT_EQ(text("World.nnspeed=0.25; return World.nnspeed;"), "0.25");
  // The setting is written through World but kept by the populations, so it is read there too;
  // reading it back in a script alone would not show that it arrived.
  EXPECT_EQ(simulator->getPopulations().getNNSpeed(), 0.25);
  // Changing the simulation type removes the creatures but keeps the population itself.
  EXPECT_EQ(text("World.simtype=1; return [Populations.size, Populations[0].size];"), "[1,0]");
}

TEST_F(PopulationScript, ResetEmptiesThePopulationsAndTheNumbers) {
  // Each thing the reset has to undo is changed first: the number of populations, their creatures,
  // a setting and a name. The added creature also moves last_creature_num away from 0.
  eval("Populations.addGroup(\"x\"); Populations[0].add(\"//0\\np:\\n\"); Populations[0].perfperiod=7;"
       "Populations[0].name=\"y\";");
  eval("Simulator.resetToDefaults();");
  expectTexts({
      {"return [Populations.size, Populations[0].size, Populations[0].perfperiod];", "[1,0,100]"},
      {"return Populations[0].name;", "Live creatures"},
      {"return Simulator.last_creature_num;", "0"},
  });
}

TEST_F(PopulationScript, AddRestoresASnapshot) {
  // The scripts below start with this text, so each builds a snapshot of its own and can change it
  // without affecting the others.
  const std::string snapshot =
      "var s=CreatureSnapshot.new(); s.genotype=\"//0\\np:\\np:1\\nj:0,1\"; s.name=\"Snap\"; s.energy=3;"
      "s.num=77; s.data={\"food\":4}; s.bboxCenter=(5,6,7);";
  // The order of the rows matters for the number 81. Four snapshots are restored before it: the
  // first brings the counter to 77, the other three use up 78, 79 and 80, and the plain add gets
  // the next. The orient given is a quarter turn about the vertical, so x.x should be 0; it is
  // compared with 1e-9 because rounding may leave a tiny rest.
  expectTexts({
      {(snapshot + "var c=Populations[0].add(s); return [c.name, c.energy, c.num, c.data[\"food\"]];").c_str(),
       "[Snap,3.0,77,4]"},
      {(snapshot + "var c=Populations[0].add(s); var b=c.bboxCenter; return [b.x, b.y, b.z];").c_str(),
       "[5.0,6.0,7.0]"},
      // The heading turns about the vertical only; a missing orient keeps it.
      {(snapshot + "var o=Orient.new(); o.x.set((0,1,0)); o.y.set((-1,0,0)); s.orient=o;"
                   "var c=Populations[0].add(s); return [c.orient.x.x < 1e-9, c.orient.x.y];")
           .c_str(),
       "[1,1.0]"},
      {(snapshot + "var c=Populations[0].add(s); return [c.orient.x.x, c.orient.x.y];").c_str(), "[1.0,0.0]"},
      // Each restored creature took a number before the snapshot's replaced it.
      {"return Populations[0].add(\"//0\\np:\\n\").num;", "81"},
      // A centre below the ground puts the creature on it: ball-and-stick parts rest on their centres.
      {(snapshot + "s.bboxCenter=(5,5,-3); var c=Populations[0].add(s); return c.getMechPart(0).z;").c_str(),
       "0.0"},
      {(snapshot + "s.bboxCenter=(5,5,3); var c=Populations[0].add(s); return c.getMechPart(0).z;").c_str(), "3.0"},
  });
}

// kill() is called on population 0 with a creature of population 1, and the creature's own
// population shrinks, from 2 to 1. The invalid delete(3) removes nothing elsewhere, and no
// creature is left selected at the end.
TEST_F(PopulationScript, DeleteAndKillActInTheCreaturesOwnPopulation) {
  eval("var food=Populations.addGroup(\"Food\"); food.add(\"//0\\np:\\n\"); food.add(\"//0\\np:\\n\");"
       "Populations[0].add(\"//0\\np:\\n\");");
  expectTexts({
      {"Populations[0].kill(Populations[1][0]); return [Populations[0].size, Populations[1].size];", "[1,1]"},
      {"Populations[1].delete(0); return [Populations[0].size, Populations[1].size];", "[1,0]"},
      {"Populations[1].delete(3); return Populations[0].size;", "1"},
      {"return Creature.name;", "Empty creature"},
  });
  // For an empty list the message says so, since there is no range of allowed indexes to print.
  EXPECT_TRUE(log.has("Population", "delete", LOG_ERROR, "Invalid index 3 (this list is empty)")) << log.text();
}

// One code site reads the size of whichever population it is handed, through
// a kept handle too: births, deaths and a removed population show at once.
TEST_F(PopulationScript, ASizeReadAtOneSiteFollowsBirthsDeathsAndRemoval) {
  // Adds at i=0 and i=1 bring Food to 2, the kill at i=2 takes it to 1, and deleteGroup(1) at i=3
  // removes it. Each change shows in the next turn's pair. On the last turn size-1 is 0, so the
  // first site reads the empty default population and gives 0, while the kept handle p has lost
  // its population and gives null.
  const char* loop =
      "var p=Populations.addGroup(\"Food\"); var out=[];"
      "for (var i=0; i<5; i++) {"
      "  out.add([Populations[Populations.size-1].size, p.size]);"
      "  if (i<2) p.add(\"//0\\np:\\n\");"
      "  if (i==2) Populations[0].kill(p[0]);"
      "  if (i==3) Populations.deleteGroup(1);"
      "}"
      "return out;";
  EXPECT_EQ(text(loop), "[[0,0],[1,1],[2,2],[1,1],[0,null]]") << log.text();
  // The null from the kept handle comes with an error, so a script can tell a removed population
  // from an empty one.
  EXPECT_TRUE(log.has("Population", "size", LOG_ERROR, "object was deleted")) << log.text();
}

}  // namespace
