// tests/genetics/gen_man_test.cpp - tests of GenMan, the genetic operations manager.
#include "genetics/gen_man.h"

#include "foundation/value/ext_value.h"
#include "foundation/math/random_generator.h"
#include "genetics/f0/geno_f0.h"
#include "genetics/fS/geno_fs.h"
#include "genetics/genotype_colouring.h"
#include "model/geno_object.h"
#include "model/model.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives GenMan through its operations and checks the genotypes, info texts, counters, history,
// log lines and script entries that come out. The fixture seeds the random generator and puts the
// manager at the head of the validator list, so the validity of a Geno depends on the operators of
// its format. The first tests take single operations and the ways they fail, mostly on f0 and f1.
// The later ones lead one encoding after another from its simplest genotype through mutation and
// crossover, checking that the format is kept and the offspring is valid.
class GenManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    getRandomGenerator().setSeed(77);
    genetics.validators.insert(0, &man);  // first, as a simulator installs it
  }

  // Sum of the outcome counters of mutation and crossover. Tests compare it with gen_count, or
  // with 0 to show that a refused request was not counted.
  int total() const {
    return man.gen_mvalid + man.gen_mvalidated + man.gen_minvalid + man.gen_mfailed + man.gen_xovalid +
           man.gen_xovalidated + man.gen_xoinvalid + man.gen_xofailed;
  }

  // Declared before genetics and so destroyed after it: the validator list holds the address of
  // this object, which must outlive the list.
  GenMan man;
  StandardGenetics genetics;
};

TEST_F(GenManTest, SimplestGenotypes) {
  Geno f0 = man.getSimplest("0");
  EXPECT_EQ(f0.getRawGenotype(), "p:\np:1\nj:0,1");
  EXPECT_EQ(f0.getFormat(), "0");
  EXPECT_EQ(f0.getName(), "Root");
  EXPECT_EQ(f0.getInfo(), "The simplest genotype of format f0 for operators 'Default'.");
  EXPECT_EQ(man.getSimplest("1").getRawGenotype(), "X");
  EXPECT_EQ(man.getSimplest("0s").getRawGenotype(), "p:sh=1");
  // No operators handle format 7. The result is an empty Geno whose format still reads "1", so the
  // empty genotype, not the format, shows that nothing was found.
  Geno none = man.getSimplest("7");
  EXPECT_EQ(none.getRawGenotype(), "");
  EXPECT_EQ(none.getFormat(), "1");
  EXPECT_EQ(man.getOpName("1"), "Default");
  EXPECT_EQ(man.getOpName("7"), "n/a");
}

TEST_F(GenManTest, FormatsWithoutOperators) {
  Geno seven(SString("/*7*/X"));
  struct Case {
    Geno result;
    const char* info;
  };
  // The operations run while this table is built; the loop below only compares their results. In
  // the last row "X" carries no declaration and counts as format 1, which differs from the f0
  // parent.
  const Case cases[] = {
      {man.Mutate(seven), "GENOPER_NOOPER: Mutate(): don't know how to handle genetic format 7"},
      {man.Validate(seven), "GENOPER_NOOPER: Validate(): don't know how to handle genetic format 7"},
      {man.CrossOver(seven, seven), "GENOPER_NOOPER: CrossOver(): no operators found for genetic format 7"},
      {man.CrossOver(man.getSimplest("0"), Geno(SString("X"))),
       "GENOPER_NOOPER: CrossOver(): does not work for parents with differing genetic formats (0 and 1)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.getInfo(), c.info);
    EXPECT_EQ(c.result.getRawGenotype(), "");
    // Failed operations mark their result with the format "invalid", unlike getSimplest, which
    // leaves "1".
    EXPECT_EQ(c.result.getFormat(), "invalid");
  }
  // Three answers are possible: 1 for valid, 0 for invalid and -1 when no operators know the
  // format.
  EXPECT_EQ(man.checkGeno(seven), -1);
  EXPECT_FLOAT_EQ(man.similarity(seven, seven), -3.0f);
  EXPECT_EQ(total(), 0);
}

TEST_F(GenManTest, FailingOperatorIsTriedHundredTimes) {
  Geno_f0* f0 = static_cast<Geno_f0*>(man.getOperators("0"));
  // With each probability at 0 there is no kind of mutation to choose, so every try fails in the
  // operator.
  for (double& p : f0->probs) p = 0;
  LogCapture log;
  Geno result = man.Mutate(man.getSimplest("0"));
  // Failed tries are counted one by one, so this single call to Mutate adds 100 to both counters.
  EXPECT_EQ(man.gen_mfailed, 100);
  EXPECT_EQ(man.gen_count, 100);
  EXPECT_EQ(result.getInfo(), "GENOPER_OPFAIL: Mutate() tried 100x and failed");
  EXPECT_EQ(result.getRawGenotype(), "");
  EXPECT_TRUE(log.has("GenMan", "Mutate", LOG_WARN, "Tried 100x and failed: p:"));
}

TEST_F(GenManTest, MutationCountsAndDescribesItsOffspring) {
  Geno parent(SString("X[N]X(X,X)"));
  parent.setName("Parent");
  man.gen_hist = 1;
  Geno child = man.Mutate(parent);
  ASSERT_NE(child.getRawGenotype(), "");
  EXPECT_EQ(child.getFormat(), "1");
  EXPECT_EQ(child.getName(), "");
  EXPECT_EQ(man.checkGeno(child), 1);
  EXPECT_NE(child.getInfo().indexOf("% mutation of 'Parent'"), -1) << child.getInfo().c_str();
  // One accepted offspring, counted either as valid at once or as valid after repair, depending on
  // the random mutation.
  EXPECT_EQ(man.gen_mvalid + man.gen_mvalidated, 1);
  // Tries that failed or gave invalid offspring count too, so gen_count may exceed 1. What must
  // hold is that each try landed in exactly one outcome counter.
  EXPECT_EQ(man.gen_count, total());
  // The history gets one entry for the finished offspring, however many tries it took.
  ASSERT_EQ(man.getHistory().size(), 1u);
  EXPECT_EQ(man.getHistory()[0].parent1, "X[N]X(X,X)");
  EXPECT_EQ(man.getHistory()[0].offspring, child.getRawGenotype());

  // At this level the info text also names the mutation method. The method is random, so any name
  // from the operator's list is accepted.
  man.gen_extmutinfo = 2;
  child = man.Mutate(parent);
  const std::vector<SString>& names = man.getOperators("1")->mutation_method_names;
  bool named = false;
  for (const SString& n : names) named |= child.getInfo().indexOf(n.c_str()) != -1;
  EXPECT_TRUE(named) << child.getInfo().c_str();

  man.clearStats();
  EXPECT_EQ(man.gen_count, 0);
  EXPECT_EQ(man.gen_mutimpr, 0.0);
  EXPECT_TRUE(man.getHistory().empty());
}

TEST_F(GenManTest, InvalidSourceGenotypes) {
  // Invalid as it stands but repairable: Mutate validates its source first and works on the
  // repaired text.
  Geno repairable(SString("X,X"));
  Geno child = man.Mutate(repairable);
  EXPECT_NE(child.getRawGenotype(), "");
  EXPECT_EQ(man.Validate(repairable).getRawGenotype(), "(X, X)");

  // The successful mutation above was counted, so the statistics are cleared to let the final
  // total show only the refused requests.
  man.clearStats();
  Geno hopeless(SString("Xx"));
  EXPECT_EQ(man.checkGeno(hopeless), 0);
  EXPECT_EQ(man.Mutate(hopeless).getInfo(), "GENOPER_OPFAIL: Mutate(): cannot validate invalid source genotype");
  EXPECT_EQ(man.CrossOver(hopeless, repairable).getInfo(),
            "GENOPER_OPFAIL: CrossOver(): cannot validate invalid source genotype #1");
  // The repairable first parent passes its check here, so the message must blame number 2.
  EXPECT_EQ(man.CrossOver(repairable, hopeless).getInfo(),
            "GENOPER_OPFAIL: CrossOver(): cannot validate invalid source genotype #2");
  // A source that cannot be repaired is turned down before the first try, so no counter moves.
  EXPECT_EQ(total(), 0);
}

TEST_F(GenManTest, CrossOverOfEqualAndDifferentParents) {
  // The first round crosses two parents with the same genotype, the second two different ones;
  // both must give a valid child.
  for (const char* other : {"X[N]X(X,X)", "LLX[T]X"}) {
    Geno a(SString("X[N]X(X,X)")), b{SString(other)};
    a.setName("A");
    b.setName("B");
    Geno child = man.CrossOver(a, b);
    ASSERT_NE(child.getRawGenotype(), "") << child.getInfo().c_str();
    EXPECT_EQ(man.checkGeno(child), 1);
    EXPECT_EQ(child.getInfo().indexOf("Crossing over of 'A' ("), 0) << child.getInfo().c_str();
  }
  // One accepted child per round. The check stands before the f0 crossover below, which would add
  // to these counters.
  EXPECT_EQ(man.gen_xovalid + man.gen_xovalidated, 2);
  Geno f0 = man.getSimplest("0");
  EXPECT_NE(man.CrossOver(f0, f0).getRawGenotype(), "");
}

TEST_F(GenManTest, ReportListsCapabilities) {
  LogCapture log;
  man.Report();
  EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO, "The following genetic operators are available:"));
  EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO,
                      "format f0 (Default): checkValidity validate mutate crossover getSimplest"));
  EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO,
                      "format f1 (Default): checkValidity validate mutate crossover getSimplest"));
  EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO,
                      "format f4 (Default): checkValidity validate mutate crossover getSimplest"));
}

TEST_F(GenManTest, ScriptObjectAndOperatorChoices) {
  MutableParamList& script = man.getScriptObject();
  EXPECT_STREQ(script.getName(), "GenMan");
  EXPECT_STREQ(script.getId(0), "gen_hist");
  MutableParam& choices = man.getOperatorChoices();
  int f0 = -1;
  // Entries may have a null id, which must not reach the std::string constructor; the lookups
  // further down guard against it in the same way.
  for (int i = 0; i < choices.getPropCount(); i++)
    if (choices.getId(i) && std::string(choices.getId(i)) == "genoper_f0") f0 = i;
  ASSERT_GE(f0, 0);
  // The range 0 to 0 with one label leaves a single choice, and the entry is accordingly
  // read-only. The flag is masked out below, so other flags may be set as well.
  EXPECT_STREQ(choices.getType(f0), "d 0 0 ~Default");
  EXPECT_STREQ(choices.getFieldName(f0), "Operators for f0");
  EXPECT_EQ(choices.getFlags(f0) & PARAM_READONLY, PARAM_READONLY);

  auto find = [&](const char* id) {
    for (int i = 0; i < script.getPropCount(); i++)
      if (script.getId(i) && std::string(script.getId(i)) == id) return i;
    return -1;
  };
  // The script object holds both the settings of the operators, such as f1_smX, and the choice of
  // the operator set for a format.
  EXPECT_GE(find("f1_smX"), 0);
  EXPECT_GE(find("genoper_f1"), 0);

  ExtValue arg, result;
  arg.setString("1");
  script.call(find("getSimplest"), &arg, &result);
  Geno* simplest = GenoObject::fromObject(result);
  ASSERT_NE(simplest, nullptr);
  EXPECT_EQ(simplest->getRawGenotype(), "X");
  // The result still holds the Geno of the previous call, so this also checks that a format
  // without operators replaces it with something that is no Geno.
  arg.setString("7");
  script.call(find("getSimplest"), &arg, &result);
  EXPECT_EQ(GenoObject::fromObject(result, false), nullptr);

  arg.setString("X");
  script.call(find("toHTML"), &arg, &result);
  EXPECT_NE(result.getString().indexOf("<b><font color=#000000>X"), -1) << result.getString().c_str();

  man.gen_count = 5;
  ParamInterface& stats = man.getStatsObject();
  EXPECT_STREQ(stats.getId(0), "gen_count");
  EXPECT_EQ(stats.getInt(0), 5);
  // The entry is called by its position: number 11 clears the statistics, as the check below
  // shows. An entry inserted before it would shift the number.
  stats.call(11, nullptr, &result);
  EXPECT_EQ(man.gen_count, 0);
}

TEST_F(GenManTest, StylesOfDeclaredTexts) {
  const char* text = "/*1*/X";
  std::vector<uint32_t> styles(6);
  man.getFullStyle(text, styles.data());
  for (int i = 0; i < 5; i++) EXPECT_EQ(styles[i], GENSTYLE_DECLARATION) << i;
  EXPECT_EQ(styles[5], GENSTYLE_BOLD);
  // A broken declaration spoils the whole text: all four characters, the line break and the X
  // included, are marked invalid.
  const char* bad = "//\nX";
  for (int i = 0; i < 4; i++) EXPECT_EQ(man.getStyle(bad, i), GENSTYLE_INVALID) << i;
  EXPECT_NE(man.toLaTeX("X[N]").indexOf("\\textbf{\\textcolor[rgb]{0,0,0}{X"), -1);
}

// The turtle, shell and vector encodings: their sets in creation order, their
// settings in the script object, and each operation through GenMan.
TEST_F(GenManTest, SmallEncodingsTakeTheirPlaces) {
  std::vector<std::string> formats;
  for (int i = 0; i < man.getOperatorSetCount(); i++)
    formats.push_back(man.getOperatorSet(i)->supported_format.c_str());
  // Compared as an ordered list, so a set that is added, removed or moved fails here. The
  // solid-shape test below holds the same list, and both must change together.
  EXPECT_EQ(formats, (std::vector<std::string>{"0", "0s", "1", "2", "3", "4", "8", "9", "F", "n", "B", "H", "L", "S"}));

  MutableParamList& script = man.getScriptObject();
  auto has = [&](const char* id) {
    for (int i = 0; i < script.getPropCount(); i++)
      if (script.getId(i) && std::string(script.getId(i)) == id) return true;
    return false;
  };
  // Only a few ids per encoding are looked up, as a sign that its settings were merged into the
  // script object.
  for (const char* id : {"f8_mut_chg_arg", "f9_mut", "fF_xover", "fn_xover", "fn_mut_stddev", "fL_mut_addition",
                         "genoper_f9", "genoper_fF", "genoper_fn", "genoper_fL"})
    EXPECT_TRUE(has(id)) << id;

  LogCapture log;
  man.Report();
  for (const char* format : {"9", "F", "n", "L"}) {
    std::string line =
        std::string("format f") + format + " (Default): checkValidity validate mutate crossover getSimplest";
    EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO, line.c_str())) << line << "\n" << log.text();
    Geno simplest = man.getSimplest(format);
    EXPECT_EQ(simplest.getFormat(), format);
    EXPECT_EQ(man.checkGeno(simplest), 1) << format;
    Geno mutant = man.Mutate(simplest);
    EXPECT_EQ(mutant.getFormat(), format) << mutant.getInfo().c_str();
    EXPECT_EQ(man.checkGeno(mutant), 1) << format;
    // The simplest genotype is crossed with its own mutant, which gives two related parents of the
    // same format.
    Geno child = man.CrossOver(simplest, mutant);
    EXPECT_EQ(child.getFormat(), format) << child.getInfo().c_str();
    EXPECT_EQ(man.checkGeno(child), 1) << format;
  }
  EXPECT_EQ(man.Validate(Geno(SString("/*9*/R R"))).getRawGenotype(), "RR");
  // The empty vector is invalid in fn, and its repair has one variable with the value 0.
  EXPECT_EQ(man.Validate(Geno(SString("/*n*/[]"))).getRawGenotype(), "[0]");
  // An fL body needs a stick, whatever the Model check would accept.
  EXPECT_FALSE(Geno(SString("/*L*/i:axiom=N()")).isValid());
  EXPECT_TRUE(Geno(SString("/*L*/i:axiom=S()N()")).isValid());
}

// The similarity and letter-gene encodings: their settings in the script object,
// and their genotypes mutated and crossed over through GenMan into models.
TEST_F(GenManTest, OlderEncodingsTakeTheirPlaces) {
  // Replaces the fixture's seed for this test, so its random mutations follow a sequence of their
  // own.
  getRandomGenerator().setSeed(3);
  // The active flags belong to the neuron class library and not to the manager, so
  // resetActiveFlags puts them back at the end.
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  MutableParamList& script = man.getScriptObject();
  auto has = [&](const char* id) {
    for (int i = 0; i < script.getPropCount(); i++)
      if (script.getId(i) && std::string(script.getId(i)) == id) return true;
    return false;
  };
  for (const char* id : {"f2_mutAddOper", "f2_mutConnElem", "f3_mutDelInsLength", "f3_xovCrossingOver",
                         "genoper_f2", "genoper_f3"})
    EXPECT_TRUE(has(id)) << id;
  // Format 7 has no operator set here, so no settings of its own may appear.
  EXPECT_FALSE(has("f7_mutAddGene"));

  LogCapture log;
  man.Report();
  for (const char* format : {"2", "3"}) {
    std::string line =
        std::string("format f") + format + " (Default): checkValidity validate mutate crossover getSimplest";
    EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO, line.c_str())) << line << "\n" << log.text();
    Geno genotype = man.getSimplest(format);
    // Each child becomes the next parent, so changes pile up over ten generations. The checks are
    // assertions because a bad genotype would otherwise feed the following rounds.
    for (int i = 0; i < 10; i++) {
      Geno mutant = man.Mutate(genotype);
      ASSERT_EQ(mutant.getFormat(), format) << mutant.getInfo().c_str();
      ASSERT_EQ(man.checkGeno(mutant), 1) << mutant.getRawGenotype().c_str();
      Geno child = man.CrossOver(genotype, mutant);
      ASSERT_EQ(child.getFormat(), format) << child.getInfo().c_str();
      genotype = child;
    }
    // f2 genotypes always hold a joint; f3 ones may have lost every element.
    if (std::string(format) == "2") {
      Model model(genotype, Model::SHAPETYPE_UNKNOWN);
      // A joint connects two parts, so a body with a joint has at least two.
      EXPECT_GE(model.getPartCount(), 2) << genotype.getRawGenotype().c_str();
    }
  }
  NeuroClassLibrary::current().resetActiveFlags();
}

// The gene and handle encodings: their settings in the script object, and
// each operation through GenMan, whose genotypes convert down to f0.
TEST_F(GenManTest, GeneAndHandleEncodingsTakeTheirPlaces) {
  MutableParamList& script = man.getScriptObject();
  auto has = [&](const char* id) {
    for (int i = 0; i < script.getPropCount(); i++)
      if (script.getId(i) && std::string(script.getId(i)) == id) return true;
    return false;
  };
  for (const char* id : {"fB_mut_substitution", "fB_cross_crossover", "fH_mut_addition", "fH_mut_property",
                         "genoper_fB", "genoper_fH"})
    EXPECT_TRUE(has(id)) << id;
  for (const char* format : {"B", "H"}) {
    Geno simplest = man.getSimplest(format);
    EXPECT_EQ(simplest.getFormat(), format);
    EXPECT_EQ(man.checkGeno(simplest), 1) << format;
    Geno parent = simplest;
    // Five mutations in a row, each applied to the previous mutant, take the parent further from
    // the simplest genotype before the two are crossed.
    for (int i = 0; i < 5; i++) {
      Geno mutant = man.Mutate(parent);
      EXPECT_EQ(mutant.getFormat(), format) << mutant.getInfo().c_str();
      EXPECT_EQ(man.checkGeno(mutant), 1) << mutant.getRawGenotype().c_str();
      parent = mutant;
    }
    Geno child = man.CrossOver(simplest, parent);
    EXPECT_EQ(child.getFormat(), format) << child.getInfo().c_str();
    EXPECT_EQ(man.checkGeno(child), 1) << format;
    // Validity alone does not show that a genotype can be built, so the child is also converted
    // down to f0.
    EXPECT_EQ(child.getConverted("0").getFormat(), "0") << child.getRawGenotype().c_str();
  }
  // The fB repair puts "aa" in front of the genes, so "bbaazz" becomes "aabbaazz", and keeps the
  // number on the first line.
  EXPECT_EQ(man.Validate(Geno(SString("/*B*/5\nbbaazz"))).getRawGenotype(), "5\naabbaazz");
  // The fH repair brings the property j from 5 down to 1.0 and ends the line.
  EXPECT_EQ(man.Validate(Geno(SString("/*H*/2\nj:5"))).getRawGenotype(), "2\nj:1.0\n");
}

// The solid-shape encoding: its set in creation order, its settings in the
// script object, and each operation through GenMan.
TEST_F(GenManTest, SolidShapeEncodingTakesItsPlace) {
  std::vector<std::string> formats;
  for (int i = 0; i < man.getOperatorSetCount(); i++)
    formats.push_back(man.getOperatorSet(i)->supported_format.c_str());
  EXPECT_EQ(formats, (std::vector<std::string>{"0", "0s", "1", "2", "3", "4", "8", "9", "F", "n", "B", "H", "L", "S"}));

  MutableParamList& script = man.getScriptObject();
  auto has = [&](const char* id) {
    for (int i = 0; i < script.getPropCount(); i++)
      if (script.getId(i) && std::string(script.getId(i)) == id) return true;
    return false;
  };
  for (const char* id : {"fS_mut_add_part", "fS_mut_mod_neuro_params", "fS_circle_section", "fS_mut_add_part_strong",
                         "genoper_fS"})
    EXPECT_TRUE(has(id)) << id;

  LogCapture log;
  man.Report();
  // The line has no "validate", unlike those of the other formats checked here, so an invalid fS
  // genotype cannot count on being repaired.
  EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO,
                      "format fS (Default): checkValidity mutate crossover getSimplest"))  // no repair
      << log.text();
  Geno simplest = man.getSimplest("S");
  EXPECT_EQ(simplest.getRawGenotype(), "1.1,0,0.4:C{x=0.80599,y=0.80599,z=0.80599}");
  EXPECT_EQ(simplest.getFormat(), "S");
  EXPECT_EQ(man.checkGeno(simplest), 1);
  Geno mutant = man.Mutate(simplest);
  EXPECT_EQ(mutant.getFormat(), "S") << mutant.getInfo().c_str();
  EXPECT_EQ(man.checkGeno(mutant), 1);
  Geno child = man.CrossOver(simplest, mutant);
  EXPECT_EQ(child.getFormat(), "S") << child.getInfo().c_str();
  EXPECT_EQ(man.checkGeno(child), 1);

  // No mutation kind to choose from: every try fails.
  Geno_fS* fS = nullptr;
  // Searches by type, not by format name, because the settings are reachable only through Geno_fS;
  // the first match is kept.
  for (int i = 0; i < man.getOperatorSetCount(); i++)
    if (!fS) fS = dynamic_cast<Geno_fS*>(man.getOperatorSet(i));
  ASSERT_NE(fS, nullptr);
  // The settings are copied whole and restored right after the one call that needs the zero
  // weights.
  Geno_fS::Settings saved = fS->settings;
  for (double& w : fS->settings.weights) w = 0;
  Geno none = man.Mutate(simplest);
  fS->settings = saved;
  // The same outcome as for f0 with zero probabilities: the limit of 100 tries belongs to GenMan
  // and not to one encoding.
  EXPECT_EQ(none.getInfo(), "GENOPER_OPFAIL: Mutate() tried 100x and failed");
  EXPECT_EQ(none.getRawGenotype(), "");
}

}  // namespace
