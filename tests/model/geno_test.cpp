// tests/model/geno_test.cpp - tests of Geno, a genotype: genes text, format, name and info, with validation and conversion.
#include "model/geno.h"

#include "model/gen_conv_manager.h"
#include "tests/model/geno_thread_scope.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <thread>

namespace {

// Answers a fixed value and counts the questions.
class FixedValidator : public GenoValidator {
 public:
  explicit FixedValidator(int answer, const char* warning = nullptr) : answer(answer), warning(warning) {}
  int checkGeno(Geno&) override {
    // The count is how the tests tell an asked validator from a skipped one or from a cached
    // answer.
    calls++;
    // The message goes through the ordinary log, so a test can see whether isValid gathers it into
    // its own entry or lets it through.
    if (warning) logPrintf("FixedValidator", "checkGeno", LOG_WARN, "%s", warning);
    return answer;
  }
  int answer;
  const char* warning;
  int calls = 0;
};

// Upper-cases its input and counts the calls; maps position i to i.
class UpperConverter : public GenoConverter {
 public:
  // The fields set here are inherited, so they are assigned in the body; an initializer list could
  // not name them.
  UpperConverter(const char* in, const char* out) {
    name = "Upper";
    inFormat = in;
    outFormat = out;
    mapSupport = 1;
  }
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override {
    calls++;
    lastCheckpoints = checkpoints;
    SString out = genes;
    char* p = out.beginWrite();
    // The cast to unsigned char matters: toupper is undefined for a negative char, which bytes
    // above 127 are where char is signed.
    for (int i = 0; i < out.len(); i++) p[i] = (char)toupper((unsigned char)p[i]);
    out.endWrite(genes.len());
    // One entry sends the whole input range to the same output range, for "abc" 0..2 to 0..2.
    // Callers that want no map pass null.
    if (map) map->add(0, genes.len() - 1, MultiRange(0, genes.len() - 1));
    return out;
  }
  int calls = 0;
  bool lastCheckpoints = false;
};

// Installs validators and a registry on the test's thread and takes them away after.
class GenoThreadContext : public ::testing::Test {
 protected:
  GenoValidatorList validators;
  GenConvManager manager;
  // Members are built in order and destroyed in reverse, so the thread gets its previous pointers
  // back while both objects still exist. Moved above them, this would leave the thread pointing at
  // dead objects for a moment.
  GenoThreadScope scope{&validators, &manager};
};

TEST(GenoDeclaration, ValidDeclarationsGiveFormatGenesAndOffset) {
  struct Case {
    const char* text;
    const char* format;
    const char* genes;
    int offset;
    bool multiline;
    const char* genotype;
  };
  const Case cases[] = {
      {"X", "1", "X", 0, false, "X"},
      {"//0\np:", "0", "p:", 4, false, "/*0*/p:"},
      {"/*4*/X", "4", "X", 5, false, "/*4*/X"},
      {"/0X", "1", "/0X", 0, false, "/0X"},
      {"/* 0s */p:", "0s", "p:", 8, false, "/*0s*/p:"},
      {"/*0s", "0s", "", 4, false, "/*0s*/"},
      {"//0\r\np:\nj:", "0", "p:\nj:", 5, true, "//0\np:\nj:"},
      {"//9", "9", "", 3, false, "/*9*/"},
      {"", "1", "", 0, false, ""},
  };
  for (const Case& c : cases) {
    // Must exist before the Geno, because declarations are parsed, and complaints logged, during
    // construction.
    LogCapture log;
    Geno g{SString(c.text)};
    EXPECT_EQ(g.getFormat(), c.format) << c.text;
    EXPECT_EQ(g.getRawGenotype(), c.genes) << c.text;
    EXPECT_EQ(g.getGenesOffset(), c.offset) << c.text;
    EXPECT_EQ(g.isMultiline(), c.multiline) << c.text;
    EXPECT_EQ(g.getGenotype(), c.genotype) << c.text;
    EXPECT_EQ(g.getRefCount(), 1);
    EXPECT_EQ(log.entries().size(), 0u) << c.text << ": " << log.text();
  }
}

TEST(GenoDeclaration, BadDeclarationsAreLoggedAndGiveInvalid) {
  struct Case {
    const char* text;
    const char* name;
    const char* message;
    const char* genes;
  };
  const Case cases[] = {
      {"/*0 s*/p:", "", "Invalid genotype format declaration: '/*0 s*/'", "p:"},
      {"//\np:", "", "Invalid genotype format declaration: '//'", "p:"},
      {"/**/X", "Bob", "Invalid genotype format declaration: '/**/' in 'Bob'", "X"},
      {"/*abcdefghij klmnopqrst*/X", "", "Invalid genotype format declaration: '/*abcdefghij klmnopq...'", "X"},
      {"/*a\nb*/X", "", "Invalid genotype format declaration: '/*a'", "X"},
      {"//0 s\r\nX", "", "Invalid genotype format declaration: '//0 s'", "X"},
      {"/*a\tb*/X", "", "Invalid genotype format declaration: '/*a\\tb*/'", "X"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // noFormat() stands for "no format given", which is what makes the constructor look for a
    // declaration in the text.
    Geno g(SString(c.text), Geno::noFormat(), SString(c.name), SString());
    EXPECT_EQ(g.getFormat(), "invalid") << c.text;
    EXPECT_EQ(g.getRawGenotype(), c.genes) << c.text;
    // An assertion, not an expectation, since the lines below index entry 0.
    ASSERT_EQ(log.entries().size(), 1u) << c.text;
    EXPECT_EQ(log.entries()[0].object, "Geno");
    EXPECT_EQ(log.entries()[0].method, "init");
    EXPECT_EQ(log.entries()[0].level, LOG_ERROR);
    EXPECT_EQ(log.entries()[0].text, c.message);
    // Stands after the log checks because isValid can add entries of its own.
    EXPECT_FALSE(g.isValid()) << c.text;
  }
  LogCapture log;
  // The refused declaration is not restored: the rebuilt text declares the format "invalid" in its
  // place.
  EXPECT_EQ(Geno(SString("/*0 s*/p:")).getGenotype(), "/*invalid*/p:");
}

TEST(GenoDeclaration, GivenFormatIsNeverOverridden) {
  Geno given("/*4*/X", "1", "n", "i");
  EXPECT_EQ(given.getFormat(), "1");
  EXPECT_EQ(given.getRawGenotype(), "/*4*/X");
  EXPECT_EQ(given.getGenesOffset(), 0);

  EXPECT_EQ(Geno("/*4*/X", '0', nullptr, nullptr).getFormat(), "0");
  // In the constructor that takes a char, both 255 and 0 mean that no format is given, so the
  // declaration in the text counts again.
  EXPECT_EQ(Geno("/*4*/X", (char)255, nullptr, nullptr).getFormat(), "4");
  EXPECT_EQ(Geno("/*4*/X", '\0', nullptr, nullptr).getRawGenotype(), "X");
  Geno texts("p:", "0", "name", "info");
  EXPECT_EQ(texts.getName(), "name");
  EXPECT_EQ(texts.getInfo(), "info");
}

// The declaration takes 5 characters and the genes 2, so text position = genes position + 5. The
// end position is still valid both ways (7 and 2). A position before the genes gives -1 and one
// past the end gives -2.
TEST(GenoDeclaration, PositionsMapBetweenDeclaredTextAndGenes) {
  Geno g{SString("/*4*/XY")};
  EXPECT_EQ(g.mapTextToGenes(2), -1);
  EXPECT_EQ(g.mapTextToGenes(5), 0);
  EXPECT_EQ(g.mapTextToGenes(7), 2);
  EXPECT_EQ(g.mapTextToGenes(8), -2);
  EXPECT_EQ(g.mapGenesToText(0), 5);
  EXPECT_EQ(g.mapGenesToText(2), 7);
  EXPECT_EQ(g.mapGenesToText(-1), -1);
  EXPECT_EQ(g.mapGenesToText(3), -2);
}

TEST(GenoFormats, FormatListsCompareWholeEntries) {
  struct Case {
    const char* format;
    const char* list;
    bool oneOf;
  };
  // A match needs a whole entry, so "s" is not found in "0,0s". An empty format matches an empty
  // entry at the start or in the middle, and the empty list, but a trailing comma opens no new
  // entry: "" is not in "0,".
  const Case cases[] = {
      {"0", "0", true},   {"0", "0s", false}, {"0s", "0,0s", true}, {"0", "0,0s", true},
      {"s", "0,0s", false}, {"1", "4,1", true}, {"", "", true},     {"", "0,", false},
      {"", ",0", true},     {"", "0,,1", true}, {"0", ",", false},  {"0s", "1,0,0s,", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Geno::formatIsOneOf(c.format, c.list), c.oneOf) << c.format << " in " << c.list;

  struct Family {
    const char* list;
    bool f0;
  };
  // The list passes only if each entry is "0" or "0s". "0," passes because the trailing comma adds
  // no entry, while ",0" fails on its empty first entry.
  const Family families[] = {{"0", true},  {"0s", true}, {"0s,0", true}, {"0,1", false},
                             {"1", false}, {"", false},  {"0,", true},   {",0", false}};
  for (const Family& f : families) EXPECT_EQ(Geno::formatsAreF0Family(f.list), f.f0) << f.list;
}

TEST(GenoThread, EachThreadStartsWithoutValidatorsAndRegistry) {
  GenoValidatorList list;
  GenConvManager manager;
  // Each setter returns the pointer it replaces; null here also shows that no earlier test left
  // one on this thread.
  EXPECT_EQ(Geno::setThreadValidators(&list), nullptr);
  EXPECT_EQ(Geno::setThreadConvManager(&manager), nullptr);
  // Both start non-null, so the nulls found afterwards must have been written by the other thread.
  GenoValidatorList* otherValidators = &list;
  GenConvManager* otherManager = &manager;
  std::thread([&] {
    otherValidators = Geno::getThreadValidators();
    otherManager = Geno::getThreadConvManager();
  }).join();
  EXPECT_EQ(otherValidators, nullptr);
  EXPECT_EQ(otherManager, nullptr);
  // Clearing the pointers is also needed for later tests: list and manager die with this function,
  // and the thread would keep their addresses.
  EXPECT_EQ(Geno::setThreadValidators(nullptr), &list);
  EXPECT_EQ(Geno::setThreadConvManager(nullptr), &manager);
}

TEST(GenoValidation, WithoutValidatorsTheGenotypeIsInvalidWithAWarning) {
  LogCapture log;
  // The empty format string falls back to format 1, which the message shows as 'f1'.
  Geno g("X", "", "Bob", "");
  EXPECT_FALSE(g.isValid());
  EXPECT_EQ(g.getValidity(), 0);
  ASSERT_EQ(log.entries().size(), 1u) << log.text();
  const LogCapture::Entry& e = log.entries()[0];
  EXPECT_EQ(e.object, "Geno");
  EXPECT_EQ(e.method, "isValid");
  EXPECT_EQ(e.level, LOG_WARN);
  // Called through isValid, the warning from validate becomes part of one summary entry under
  // isValid's name; called directly, as further down, validate logs it itself.
  EXPECT_NE(e.text.find(" while checking validity of 'Bob'\n"), std::string::npos) << e.text;
  EXPECT_NE(e.text.find("Geno.validate: Wrong configuration? No genotype validators defined for genetic "
                        "format 'f1'."),
            std::string::npos)
      << e.text;

  LogCapture direct;
  Geno h{SString("X")};
  h.validate();
  EXPECT_TRUE(direct.has("Geno", "validate", LOG_WARN,
                         "Wrong configuration? No genotype validators defined for genetic format 'f1'."));
}

TEST_F(GenoThreadContext, ValidatorsAreAskedInOrderUntilOneAnswers) {
  // -1 passes the question on to the next validator, and 0 or 1 ends the search. So cannotTell and
  // valid are each asked once and invalid is not reached.
  FixedValidator cannotTell(-1), valid(1), invalid(0);
  validators.push(&cannotTell);
  validators.push(&valid);
  validators.push(&invalid);
  LogCapture log;
  Geno g{SString("X")};
  EXPECT_TRUE(g.isValid());
  EXPECT_EQ(cannotTell.calls, 1);
  EXPECT_EQ(valid.calls, 1);
  EXPECT_EQ(invalid.calls, 0);
  EXPECT_TRUE(g.isValid());  // cached
  EXPECT_EQ(valid.calls, 1);
  EXPECT_EQ(log.entries().size(), 0u) << log.text();

  // New genes put the validity back to -1, unknown. The calls to valid then go from 1 to 2 with
  // validate(), and to 3 when isValid has to ask again after setValidity(-1).
  g.setGenes("Y");
  EXPECT_EQ(g.getValidity(), -1);
  g.validate();
  EXPECT_EQ(valid.calls, 2);
  g.setValidity(-1);
  g.setName("renamed");
  EXPECT_TRUE(g.isValid());
  EXPECT_EQ(valid.calls, 3);
}

// The only validator would accept anything, so both refusals come from Geno itself: one for empty
// genes, one for a format that could not be read.
TEST_F(GenoThreadContext, EmptyOrUndeclaredGenotypesAreInvalidWithoutAsking) {
  FixedValidator valid(1);
  validators.push(&valid);
  LogCapture log;
  EXPECT_FALSE(Geno("", "1", "", "").isValid());
  EXPECT_FALSE(Geno{SString("/*a b*/X")}.isValid());
  EXPECT_EQ(valid.calls, 0);
}

TEST_F(GenoThreadContext, ValidatorMessagesAreCollectedIntoOne) {
  FixedValidator warns(0, "looks odd");
  validators.push(&warns);
  LogCapture log;
  Geno g("X", "", "Ann", "");
  EXPECT_FALSE(g.isValid());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].method, "isValid");
  EXPECT_EQ(log.entries()[0].level, LOG_WARN);
  // The summary starts with the count and the name, then gives each collected message on its own
  // line with level, object and method.
  EXPECT_EQ(log.entries()[0].text,
            "1 warning(s) while checking validity of 'Ann'\n[WARN] FixedValidator.checkGeno: looks odd");
}

TEST_F(GenoThreadContext, SetValidityRefusesOtherValues) {
  LogCapture log;
  Geno g{SString("X")};
  g.setValidity(1);
  // A refused value is logged and leaves the stored 1 as it was.
  g.setValidity(2);
  EXPECT_EQ(g.getValidity(), 1);
  EXPECT_TRUE(log.has("Geno", "setValidity", LOG_ERROR, "Validity must be -1, 0 or 1, 2 given"));
}

TEST(GenoConversion, WithoutRegistryTheResultSaysSo) {
  bool missing = false;
  Geno g{SString("X")};
  // The genotype is already in the requested format, so it comes back as it is and no registry is
  // needed.
  Geno same = g.getConverted("1", nullptr, false, &missing);
  EXPECT_FALSE(missing);
  EXPECT_EQ(same.getGenotype(), "X");
  // This request does need a converter. The result then has empty genes, keeps the source format
  // and carries the reason in its info, so a caller should look at the flag and not at the format.
  Geno c = g.getConverted("0", nullptr, false, &missing);
  EXPECT_TRUE(missing);
  EXPECT_EQ(c.getFormat(), "1");
  EXPECT_EQ(c.getRawGenotype(), "");
  EXPECT_EQ(c.getInfo(), "GenConvManager not available");
}

TEST_F(GenoThreadContext, ConversionToTheF0FamilyIsCachedUntilTheGenesChange) {
  UpperConverter* converter = new UpperConverter("1", "0");
  manager.addConverter(converter);
  Geno g("abc", "1", "n", "");
  // Starts as true to prove that a successful conversion clears the flag.
  bool missing = true;
  EXPECT_EQ(g.getConverted("0,0s", nullptr, false, &missing).getRawGenotype(), "ABC");
  EXPECT_FALSE(missing);
  EXPECT_EQ(g.getConverted("0").getRawGenotype(), "ABC");  // another f0-family list, same cache
  EXPECT_EQ(converter->calls, 1);

  // Copies and assigned objects take the cached conversion along, so the count stays at 1.
  Geno copy(g);
  Geno assigned;
  assigned = g;
  EXPECT_EQ(copy.getConverted("0").getFormat(), "0");
  EXPECT_EQ(assigned.getConverted("0").getRawGenotype(), "ABC");
  EXPECT_EQ(converter->calls, 1);

  MultiMap map;
  EXPECT_EQ(g.getConverted("0", &map).getRawGenotype(), "ABC");  // a map is never served from the cache
  EXPECT_EQ(converter->calls, 2);
  // Position 1 lies in the range 0..2 that the converter mapped for "abc".
  EXPECT_FALSE(map.getMapping(1).isEmpty());
  // Checkpoints bypass the cache just as a map does, and the flag must reach the converter.
  g.getConverted("0", nullptr, true);
  EXPECT_EQ(converter->calls, 3);
  EXPECT_TRUE(converter->lastCheckpoints);

  g.setGenes("xy");
  EXPECT_EQ(g.getConverted("0").getRawGenotype(), "XY");
  EXPECT_EQ(converter->calls, 4);
  // A request for the genotype's own format returns the genes without converting, so the count
  // stays at 4.
  EXPECT_EQ(g.getConverted("1").getRawGenotype(), "xy");
  EXPECT_EQ(converter->calls, 4);
}

TEST_F(GenoThreadContext, CachedFailureStillReportsTheMissingConverter) {
  Geno g{SString("/*7*/X")};
  bool missing = false;
  EXPECT_EQ(g.getConverted("0", nullptr, false, &missing).getInfo(), "Converter not found");
  EXPECT_TRUE(missing);
  // Reset so that the second call has to set the flag itself; a cached failure that returned only
  // the result would leave it false.
  missing = false;
  EXPECT_EQ(g.getConverted("0", nullptr, false, &missing).getFormat(), "invalid");
  EXPECT_TRUE(missing);
}

}  // namespace
