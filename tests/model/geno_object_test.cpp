// tests/model/geno_object_test.cpp - tests of GenoObject, the script class Geno: a genotype's texts, validity, conversions and name.
#include "model/geno_object.h"

#include "foundation/param/param.h"
#include "model/auto_name.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include "model/model.h"
#include "tests/script/compiled_script.h"
#include "tests/foundation/param/param_call.h"
#include "tests/script/script_values.h"
#include "tests/model/geno_thread_scope.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Judges genes "bad" invalid and everything else valid, counting the questions.
class CountingValidator : public GenoValidator {
 public:
  // Validity is 0 for invalid and 1 for valid. The counter tells a fresh judgement from a
  // remembered one.
  int checkGeno(Geno& geno) override {
    calls++;
    return geno.getRawGenotype() == "bad" ? 0 : 1;
  }
  int calls = 0;
};

// Format 1 to f0: one Part per character of the genes.
class PartsConverter : public GenoConverter {
 public:
  // The output format is left at the base class's default, on which the conversions to format 0
  // below rely.
  PartsConverter() {
    name = "Parts";
    inFormat = "1";
  }
  SString convert(const SString& genes, MultiMap*, bool checkpoints) override {
    // Kept because both script methods for converting return the same genes; this flag is the only
    // thing that tells them apart.
    lastCheckpoints = checkpoints;
    SString out;
    for (int i = 0; i < genes.len(); i++) out += "p:\n";
    return out;
  }
  bool lastCheckpoints = false;
};

class GenoObjectTest : public ScriptValuesTest {
 protected:
  void SetUp() override {
    // The list gets the address of a fixture member, which is declared before the list and so
    // outlives it.
    validators.push(&validator);
    // The manager takes the converter over. The fixture keeps the pointer only to read its flag
    // and does not delete it.
    manager.addConverter(converter = new PartsConverter);
  }
  ExtValue fromString(const char* text) { return call(classParam, "newFromString", {ExtValue(text)}); }
  // The pointer is borrowed and adds no reference, so use it only while the value it came from is
  // alive.
  Geno* genoIn(const ExtValue& value) { return GenoObject::fromObject(value, false); }

  CountingValidator validator;
  GenoValidatorList validators;
  GenConvManager manager;
  // Declared after the two objects whose addresses it takes, so it is destroyed before them. They
  // are still empty at this point; SetUp fills them afterwards, and that works because the scope
  // was given pointers.
  GenoThreadScope scope{&validators, &manager};
  PartsConverter* converter = nullptr;
  Param& classParam = GenoObject::getStaticParam();
};

TEST_F(GenoObjectTest, TextsFromDeclaration) {
  EXPECT_EQ(classParam.getPropCount(), 16);
  ExtValue g = fromString("/*4*/X");
  ASSERT_NE(genoIn(g), nullptr);
  EXPECT_EQ(genoIn(g)->getRefCount(), 1);  // the reference is the only owner
  EXPECT_EQ(member(g, "format"), ExtValue("4"));
  EXPECT_EQ(member(g, "rawgenotype"), ExtValue("X"));
  EXPECT_EQ(member(g, "genotype"), ExtValue("/*4*/X"));

  ExtValue empty = call(classParam, "new");
  // Format 1 is the default and is written without a declaration, unlike format 4 above.
  EXPECT_EQ(member(empty, "format"), ExtValue("1"));
  EXPECT_EQ(member(empty, "genotype"), ExtValue(""));

  ExtValue full = call(classParam, "newFrom", {ExtValue("ABC"), ExtValue(52), ExtValue("Ann"), ExtValue("note")});
  EXPECT_EQ(member(full, "genotype"), ExtValue("/*4*/ABC"));
  EXPECT_EQ(member(full, "name"), ExtValue("Ann"));
  EXPECT_EQ(member(full, "info"), ExtValue("note"));
  Param temp;
  ParamInterface* access = full.asObject().getParamInterface(temp);
  EXPECT_EQ(access->setStringById("name", "Bob"), PSET_CHANGED);
  EXPECT_EQ(access->setStringById("info", "more"), PSET_CHANGED);
  EXPECT_EQ(genoIn(full)->getName(), "Bob");
  EXPECT_EQ(genoIn(full)->getInfo(), "more");
  EXPECT_EQ(access->setStringById("format", "0"), PSET_READONLY);
}

TEST_F(GenoObjectTest, VectorFormRoundTrips) {
  ExtValue g = call(classParam, "newFrom", {ExtValue("p:\nj:"), ExtValue("0"), ExtValue("n"), ExtValue("i")});
  ExtValue list = member(g, "toVector");
  EXPECT_EQ(list.getString(), "[//0\np:\nj:,n,i]");
  ExtValue back = call(classParam, "newFromVector", {list});
  ASSERT_NE(genoIn(back), nullptr);
  EXPECT_EQ(genoIn(back)->getGenotype(), genoIn(g)->getGenotype());
  EXPECT_EQ(genoIn(back)->getFormat(), "0");
  EXPECT_EQ(genoIn(back)->getName(), "n");
  EXPECT_EQ(genoIn(back)->getInfo(), "i");
  // Null elements are accepted for name and info. What counts is that there are three elements, as
  // the vector of two below shows.
  EXPECT_EQ(genoIn(call(classParam, "newFromVector", {vectorOf({ExtValue("X"), ExtValue(), ExtValue()})}))->getName(),
            "");

  LogCapture log;
  // A vector of the wrong length gives null without a message, while a value that is no vector
  // gives null and a warning.
  EXPECT_TRUE(call(classParam, "newFromVector", {vectorOf({ExtValue("X"), ExtValue("n")})}).isNull());
  EXPECT_EQ(log.entries().size(), 0u);
  EXPECT_TRUE(call(classParam, "newFromVector", {ExtValue("X")}).isNull());
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Vector object expected"));
}

TEST_F(GenoObjectTest, Validity) {
  ExtValue g = fromString("bad");
  Param temp;
  ParamInterface* access = g.asObject().getParamInterface(temp);
  EXPECT_EQ(access->getIntById("is_valid"), 0);
  EXPECT_EQ(access->getIntById("is_valid"), 0);
  EXPECT_EQ(validator.calls, 1);  // cached
  // Storing the value that is already there reports no change.
  EXPECT_EQ(access->setIntById("is_valid", 0), 0);
  // The stored mark wins over the validator, which would still call these genes invalid.
  EXPECT_EQ(access->setIntById("is_valid", 1), PSET_CHANGED);
  EXPECT_EQ(access->getIntById("is_valid"), 1);  // what was stored, not checked again
  // Storing -1 forgets the answer, so the next read asks the validator a second time.
  EXPECT_EQ(access->setIntById("is_valid", -1), PSET_CHANGED);
  EXPECT_EQ(access->getIntById("is_valid"), 0);
  EXPECT_EQ(validator.calls, 2);
  EXPECT_EQ(access->getFlags(access->findId("isValid")), 0x2101);
}

TEST_F(GenoObjectTest, Conversions) {
  ExtValue g = call(classParam, "newFrom", {ExtValue("ab"), ExtValue(""), ExtValue("n"), ExtValue("")});
  // 48 is the character code of 0, so this asks for format 0. The converter makes one Part for
  // each of the two characters.
  ExtValue f0 = member(g, "getConverted", {ExtValue(48)});
  ASSERT_NE(genoIn(f0), nullptr);
  EXPECT_EQ(genoIn(f0)->getFormat(), "0");
  EXPECT_EQ(genoIn(f0)->getRawGenotype(), "p:\np:\n");
  EXPECT_FALSE(converter->lastCheckpoints);
  // The plain text of the f0 genes, without a format declaration.
  EXPECT_EQ(member(g, "f0genotype"), ExtValue("p:\np:\n"));
  ExtValue withCheckpoints = member(g, "getConvertedWithCheckpoints", {ExtValue("0")});
  EXPECT_EQ(genoIn(withCheckpoints)->getRawGenotype(), "p:\np:\n");
  EXPECT_TRUE(converter->lastCheckpoints);
  // A float names no format: the result is a Geno that holds no genes.
  ExtValue none = member(g, "getConverted", {ExtValue(48.0)});
  ASSERT_NE(genoIn(none), nullptr);
  EXPECT_EQ(genoIn(none)->getRawGenotype(), "");
  // The value holds the only reference to the converted Geno, so it is freed together with the
  // value.
  EXPECT_EQ(genoIn(f0)->getRefCount(), 1);
}

TEST_F(GenoObjectTest, AutonameNamesTheModel) {
  ExtValue g = fromString("abc");
  // The expected name is made from a Model built from the same Geno, so the test does not depend
  // on how names are formed.
  Model model(*genoIn(g), Model::SHAPETYPE_UNKNOWN);
  SString expected = makeAutoName(model);
  // A Model that could not be built might have an empty name on both sides, and the comparison
  // below would then prove nothing.
  EXPECT_GT(expected.len(), 0);
  EXPECT_EQ(member(g, "autoname"), ExtValue(expected));
}

TEST_F(GenoObjectTest, ViewsCountNothingAndExpireWithTheGeno) {
  // Declared outside the block so that it outlives the Geno it will refer to.
  ExtValue view;
  {
    Geno owned("X", "1", "n", "");
    // Wrapping makes a view that does not own the Geno: the count stays at 1, and the end of the
    // block destroys the object although the view still exists.
    view = ExtValue(GenoObject::wrapGeno(&owned));
    EXPECT_EQ(GenoObject::fromObject(view), &owned);
    EXPECT_EQ(member(view, "name"), ExtValue("n"));
    EXPECT_EQ(owned.getRefCount(), 1);
  }
  LogCapture log;
  // Reading through the expired view gives null and logs an error.
  EXPECT_EQ(member(view, "name").getType(), TypeNull);
  EXPECT_TRUE(log.has("Geno", "name", LOG_ERROR, "object was deleted")) << log.text();
}

TEST_F(GenoObjectTest, ScriptsSeeDeprecation) {
  CompiledScript script({&classParam});
  LogCapture log;
  // The deprecated property still gives the right answer; the warning is all that is added.
  EXPECT_EQ(script.run("var g = Geno.newFromString(\"X\"); return g.isValid;"), ExtValue(1)) << log.text();
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_WARN, "'Geno.isValid' is deprecated")) << log.text();
  // The same round trip from inside a script. The vector has no element for the format, so h can
  // know it is 4 only from the declaration in the genotype text.
  EXPECT_EQ(script.run("var g = Geno.newFromString(\"/*4*/X\"); var h = Geno.newFromVector(g.toVector);"
                       " return [h.format, h.rawgenotype, h.genotype];")
                .getString(),
            "[4,X,/*4*/X]");
}

}  // namespace
