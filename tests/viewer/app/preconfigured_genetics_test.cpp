// tests/viewer/app/preconfigured_genetics_test.cpp - PreconfiguredGenetics: what it installs on the thread, and a second one's warnings.
#include "viewer/app/preconfigured_genetics.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_base.h"
#include "model/geno.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Collects each line as "object.method level line", from the moment it is constructed.
class RecordingLogger : public LoggerBase {
 public:
  RecordingLogger() : LoggerBase(LOGGER_ENABLE) {}
  void handleSingleLine(const char* object, const char* method, int level, const char* line) override {
    lines.push_back(std::string(object) + "." + method + " " + std::to_string(level) + " " + line);
  }
  std::vector<std::string> lines;
};

// The inner block ends the object's life, after which both thread-wide pointers must be null
// again; otherwise they would lead to destroyed objects.
TEST(PreconfiguredGenetics, InstallsConvertersAndValidatorsForItsLifetime) {
  {
    PreconfiguredGenetics genetics;
    EXPECT_EQ(Geno::getThreadConvManager(), &genetics.converters);
    ASSERT_NE(Geno::getThreadValidators(), nullptr);
    EXPECT_EQ(Geno::getThreadValidators()->size(), 2);
    EXPECT_TRUE(Geno("X(X,X)").isValid());
    // The same kind of genotype with its bracket left open, which shows that the validators really
    // judge the text.
    EXPECT_FALSE(Geno("X(X,").isValid());
  }
  EXPECT_EQ(Geno::getThreadConvManager(), nullptr);
  EXPECT_EQ(Geno::getThreadValidators(), nullptr);
}

TEST(PreconfiguredGenetics, MakesGenActiveOnlyTheViewersNeuronClasses) {
  PreconfiguredGenetics genetics;
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  for (const char* name : {"N", "G", "Gpart", "T", "S", "*"}) {
    NeuroClass* cls = library.findClass(name, false);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_TRUE(cls->isGenActive()) << name;
  }
  for (const char* name : {"|", "@", "M"}) {
    // A class that the library does not have is fine too; only one that is present and active
    // would be wrong.
    if (NeuroClass* cls = library.findClass(name, false)) {
      EXPECT_FALSE(cls->isGenActive()) << name;
    }
  }
}

TEST(PreconfiguredGenetics, ASecondOneOnTheThreadWarnsTwice) {
  PreconfiguredGenetics first;
  // Created after the first object, so the two lines expected below can come only from the second.
  RecordingLogger log;
  {
    PreconfiguredGenetics second;
    // The warnings do not stop the second object: its converters replace the first one's while it
    // lives.
    EXPECT_EQ(Geno::getThreadConvManager(), &second.converters);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"PreconfiguredGenetics.init 1 Geno converters already configured",
                                                  "PreconfiguredGenetics.init 1 Geno validators already configured"}));
}

}  // namespace
