// tests/model/gen_conv_manager_test.cpp - tests of GenConvManager, the registry of genotype converters.
#include "model/gen_conv_manager.h"

#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Appends a tag to the genes and records its run in a shared trace. Maps input
// position i to output positions 2i and 2i+1 (doubling) or n-1-i (reversing).
class TraceConverter : public GenoConverter {
 public:
  // Doubling turns n characters into 2n and Reversing keeps n. Failing returns an empty text,
  // which the manager takes as a failed step.
  enum Kind { Doubling, Reversing, Failing };
  TraceConverter(const char* in, const char* out, const char* label, Kind kind, int supportsMap,
                 std::string& trace)
      : kind(kind), trace(trace) {
    // These fields belong to the base class, so they are assigned in the body; a constructor's
    // initializer list can set only the class's own members.
    name = label;
    inFormat = in;
    outFormat = out;
    mapSupport = supportsMap;
  }
  SString convert(const SString& genes, MultiMap* map, bool) override {
    // Recorded before the work starts, so a step that fails still shows up in the trace.
    trace += name;
    trace += ";";
    // Counts only the runs that were given a map, which lets a test prove that the manager passed
    // null.
    if (map) mapCalls++;
    int n = genes.len();
    SString out;
    switch (kind) {
      case Failing: return out;
      case Doubling:
        for (int i = 0; i < n; i++) {
          out += genes.c_str()[i];
          out += genes.c_str()[i];
          // Each input position gets a range of two: for "ab", position 1 maps to 2 and 3 in
          // "aabb".
          if (map) map->add(i, i, MultiRange(2 * i, 2 * i + 1));
        }
        return out;
      case Reversing:
        for (int i = n - 1; i >= 0; i--) out += genes.c_str()[i];
        // The map test sits in the loop condition, so without a map the loop does not run. For
        // "abc", position 0 maps to 2 in "cba".
        for (int i = 0; map && i < n; i++) map->add(i, i, MultiRange(n - 1 - i, n - 1 - i));
        return out;
    }
    return out;
  }
  Kind kind;
  std::string& trace;
  int mapCalls = 0;
};

class Registry : public ::testing::Test {
 protected:
  // The manager keeps the converter. The returned pointer is for looking at it or changing its
  // flag, and a test deletes it only after removing it from the manager.
  TraceConverter* add(const char* in, const char* out, const char* label,
                      TraceConverter::Kind kind = TraceConverter::Doubling, int supportsMap = 1) {
    TraceConverter* c = new TraceConverter(in, out, label, kind, supportsMap, trace);
    manager.addConverter(c);
    return c;
  }
  // Declared before the manager and so destroyed after it, because the converters in the manager
  // hold a reference to this string.
  std::string trace;
  GenConvManager manager;
};

TEST_F(Registry, ChainRunsInOrderAndComposesMaps) {
  add("3", "2", "f32");
  add("2", "0", "f20", TraceConverter::Reversing);
  // Starts at the opposite of the expected answer, so the check fails if convert leaves it
  // unwritten.
  bool missing = true;
  MultiMap map;
  Geno source("abc", "3", "Ann", "note");
  // "abc" is doubled to "aabbcc" and then reversed to "ccbbaa". The map must lead from the source
  // straight to the final text, not to the text between the steps.
  Geno result = manager.convert(source, "0", &map, false, &missing);
  EXPECT_FALSE(missing);
  EXPECT_EQ(trace, "f32;f20;");
  EXPECT_EQ(result.getRawGenotype(), "ccbbaa");
  EXPECT_EQ(result.getFormat(), "0");
  EXPECT_EQ(result.getName(), "Ann");
  EXPECT_EQ(result.getInfo(), "note");
  // Name and info are carried over, but validity is not: -1 means not judged yet, so the next
  // question about it leads to a check.
  EXPECT_EQ(result.getValidity(), -1);
  // a (0) -> 0,1 -> 5,4;  c (2) -> 4,5 -> 1,0
  EXPECT_EQ(map.getMapping(0), MultiRange(4, 5));
  EXPECT_EQ(map.getMapping(1), MultiRange(2, 3));
  EXPECT_EQ(map.getMapping(2), MultiRange(0, 1));
  EXPECT_TRUE(map.getMapping(3).isEmpty());
}

TEST_F(Registry, OneStepWithoutMappingEmptiesTheCallersMap) {
  TraceConverter* first = add("3", "2", "f32");
  add("2", "0", "f20", TraceConverter::Reversing, 0);
  MultiMap map;
  // An entry put in beforehand shows that the map is really emptied and not merely left alone.
  map.add(0, 9, MultiRange(0, 0));
  EXPECT_EQ(manager.convert(Geno("ab", "3", "", ""), "0", &map).getRawGenotype(), "bbaa");
  EXPECT_EQ(map.entryCount(), 0);
  EXPECT_EQ(first->mapCalls, 0);  // no step is asked to map when the chain cannot
}

TEST_F(Registry, ResultGenesAreNotParsedForADeclaration) {
  add("1", "0", "f10");
  Geno result = manager.convert(Geno("/*", "1", "", ""), "0");
  EXPECT_EQ(result.getFormat(), "0");
  EXPECT_EQ(result.getRawGenotype(), "//**");
}

TEST_F(Registry, FailuresComeBackAsInvalidGenotypesThatSayWhy) {
  // A whole chain from 3 to 0 exists, so the search succeeds and the failure comes from running
  // its first step. The message names that step's formats, f3->f2, not the ones asked for.
  add("3", "2", "Old biological", TraceConverter::Failing);
  add("2", "0", "f20");
  struct Case {
    Geno source;
    const char* info;
    bool missing;
  };
  Geno known("abc", "3", "", "");
  // Marked invalid before the array is built, since the array takes a copy. A chain for its format
  // exists, so the refusal can come only from the validity.
  known.setValidity(0);
  const Case cases[] = {
      {Geno("abc", "3", "n", ""), "f3->f2 conversion failed (Old biological)", false},
      {Geno("abc", "5", "n", ""), "Converter not found", true},
      {known, "Invalid genotype cannot be converted", false},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the check after the loop sees the last case alone. The first case
    // leaves the failing converter's name here.
    trace.clear();
    bool missing = !c.missing;
    MultiMap map;
    map.add(0, 3, MultiRange(1, 1));
    Geno result = manager.convert(c.source, "0", &map, false, &missing);
    EXPECT_EQ(result.getInfo(), c.info);
    EXPECT_EQ(result.getFormat(), "invalid") << c.info;
    EXPECT_EQ(result.getRawGenotype(), "") << c.info;
    EXPECT_EQ(result.getName(), "") << c.info;
    EXPECT_EQ(missing, c.missing) << c.info;
    LogCapture log;
    EXPECT_FALSE(result.isValid()) << c.info;
  }
  EXPECT_EQ(trace, "");  // the known-invalid genotype ran no converter
}

TEST_F(Registry, FailedStepClearsThePartialMap) {
  add("3", "2", "f32");
  // The first step has mapped "ab" by the time this one fails. Those entries would lead to
  // positions in the format 2 text, which the caller does not get.
  add("2", "0", "f20", TraceConverter::Failing);
  MultiMap map;
  EXPECT_EQ(manager.convert(Geno("ab", "3", "", ""), "0", &map).getFormat(), "invalid");
  EXPECT_EQ(map.entryCount(), 0);
}

TEST_F(Registry, OwnFormatGivesACopyWithoutConverting) {
  add("0", "1", "f01");
  Geno source("p:", "0", "x", "y");
  source.setValidity(0);
  // The target is a list of accepted formats, and the source is already in one of them. That is
  // decided before validity matters, so even a genotype marked invalid comes back as a copy with
  // its mark kept.
  Geno result = manager.convert(source, "0,0s");
  EXPECT_EQ(result.getGenotype(), "/*0*/p:");
  EXPECT_EQ(result.getName(), "x");
  EXPECT_EQ(result.getValidity(), 0);
  EXPECT_EQ(trace, "");
}

TEST_F(Registry, ShortestChainWinsThenRegistrationOrder) {
  add("1", "2", "f12");
  add("2", "0", "f20");
  add("1", "0", "direct");
  add("1", "0s", "direct-s");
  // The chain 1, 2, 0 was registered first but takes two steps, so the single step wins.
  manager.convert(Geno("a", "1", "", ""), "0,0s");
  EXPECT_EQ(trace, "direct;");
  trace.clear();
  // Swapping the targets changes nothing: between the two single steps the order of registration
  // decides, not the order in the target list.
  manager.convert(Geno("a", "1", "", ""), "0s,0");
  EXPECT_EQ(trace, "direct;");
}

TEST_F(Registry, DisabledConverterIsSkipped) {
  add("1", "0", "f10");
  bool missing = false;
  // The setting and the converter's enabled field are one flag. It is cleared here through the
  // settings and set again below through the field, and the next conversion obeys it both times.
  ASSERT_EQ(manager.getParam().setIntById("genkonw0", 0) & PSET_CHANGED, PSET_CHANGED);
  EXPECT_EQ(manager.getConverter(0)->enabled, 0);
  EXPECT_EQ(manager.convert(Geno("a", "1", "", ""), "0", nullptr, false, &missing).getInfo(),
            "Converter not found");
  EXPECT_TRUE(missing);
  manager.getConverter(0)->enabled = 1;
  EXPECT_EQ(manager.convert(Geno("a", "1", "", ""), "0", nullptr, false, &missing).getRawGenotype(), "aa");
  EXPECT_FALSE(missing);
}

TEST_F(Registry, CyclesEndAtTheLengthLimit) {
  add("1", "2", "f12");
  add("2", "1", "f21");
  bool missing = false;
  // The pair could go from 1 to 2 and back for ever without reaching 0, so the limit on chain
  // length is what ends the search. The empty trace shows that no step runs until a complete chain
  // is found.
  EXPECT_EQ(manager.convert(Geno("a", "1", "", ""), "0", nullptr, false, &missing).getInfo(), "Converter not found");
  EXPECT_TRUE(missing);
  EXPECT_EQ(trace, "");
}

TEST_F(Registry, ChainSearchReportsLastPositionAndMapSupport) {
  add("3", "2", "f32");
  add("2", "0", "f20", TraceConverter::Doubling, 0);
  GenoConverter* chain[4] = {};
  int mapSupport = -1;
  // The fourth argument is the number of slots in the array. This chain needs two, so 0 and 1 give
  // null.
  EXPECT_EQ(manager.findConverterChain("3", "0", chain, 0, &mapSupport), nullptr);
  EXPECT_EQ(manager.findConverterChain("3", "0", chain, 1, &mapSupport), nullptr);
  // The result points at the last slot used, not one past it, so the chain's length is the result
  // minus the array plus one, here 2.
  EXPECT_EQ(manager.findConverterChain("3", "0", chain, 4, &mapSupport), chain + 1);
  EXPECT_EQ(chain[0], manager.getConverter(0));
  EXPECT_EQ(chain[1], manager.getConverter(1));
  // One step without mapping makes the whole chain unable to map; the first step alone reports 1
  // below.
  EXPECT_EQ(mapSupport, 0);
  EXPECT_EQ(manager.findConverterChain("3", "2", chain, 4, &mapSupport), chain);
  EXPECT_EQ(mapSupport, 1);
}

TEST_F(Registry, GetConvertersFiltersByEveryCriterion) {
  TraceConverter* a = add("1", "0", "A");
  TraceConverter* b = add("4", "0", "B");
  TraceConverter* c = add("4", "1", "C");
  c->enabled = 0;
  struct Case {
    const char* in;
    const char* out;
    int enabled;
    const char* name;
    int count;
    GenoConverter* first;
  };
  // In the enabled column -1 accepts both states, while 0 and 1 ask for that state only. A null
  // name does not filter.
  const Case cases[] = {
      {"", "", -1, nullptr, 3, a}, {"4", "", -1, nullptr, 2, b}, {"", "0", -1, nullptr, 2, a},
      {"4", "", 0, nullptr, 1, c}, {"", "", 1, "B", 1, b},       {"9", "", -1, nullptr, 0, nullptr},
  };
  for (const Case& k : cases) {
    PtrListTempl<GenoConverter*> found;
    EXPECT_EQ(manager.getConverters(&found, k.in, k.out, k.enabled, k.name), k.first) << k.in << k.out;
    EXPECT_EQ(found.size(), k.count) << k.in << k.out;
    // The list is optional: with null the first match is still returned, which suits a plain
    // lookup.
    EXPECT_EQ(manager.getConverters(nullptr, k.in, k.out, k.enabled, k.name), k.first);
  }
}

TEST_F(Registry, RemovedConverterIsNotDeleted) {
  add("1", "0", "A");
  TraceConverter* b = add("4", "0", "B");
  manager.removeConverter(b);
  manager.removeConverter(b);  // not in the list any more: nothing changes
  EXPECT_EQ(manager.getConverterCount(), 1);
  EXPECT_EQ(manager.getParam().getPropCount(), 1);
  EXPECT_EQ(b->name, std::string("B"));
  // Removal hands the converter back to the caller, so the test has to delete it. Reading its name
  // just before shows that it was still alive.
  delete b;
}

}  // namespace
