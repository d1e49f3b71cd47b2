// tests/script/value_deserializer_test.cpp - tests of ValueDeserializer, the serialized text of values read back.
#include "script/value_deserializer.h"

#include "foundation/param/param.h"
#include "foundation/files/string_file.h"
#include "foundation/value/value_serializer_hook.h"
#include "script/serialization_thread_state_internal.h"
#include "script/value_serializer.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ValueDeserializerTest = ScriptValuesTest;

// Reads text completely; empty optional-like flag when it failed.
bool read(const char* text, ExtValue& value) {
  // deserialize returns the place where it stopped, or null on failure, so a read is complete only
  // when that place is the terminating zero. For "trueX" it stops at the X: the value is set, yet
  // read gives false.
  const char* end = ValueDeserializer::deserialize(text, value);
  return end && !*end;
}

// A failed read is reported with its text but does not end the function, which then writes
// whatever value holds, so the caller's comparison still runs. The result is copied into a
// std::string because the SString it comes from is a temporary.
std::string roundTrip(const char* text) {
  ExtValue value;
  EXPECT_TRUE(read(text, value)) << text;
  return ValueSerializer::serialize(value, ValueSerializer::Serialization).c_str();
}

TEST_F(ValueDeserializerTest, ReadsWhatTheWriterWrites) {
  // These texts are already in the writer's own form, so they must come back character for
  // character. References count objects in the order they open: in "[[],^1,[^1]]" the outer vector
  // is 0 and the empty one 1, so both ^1 name the empty one.
  const char* texts[] = {
      "5", "-3", "2.5", "5.0", "null", "invalid", "\"a\\nb\\\"c\\\\\"", "[]", "{}",
      "{\"a\":1,\"b\":[2]}", "[1,\"a\",2.5,[null,[]]]", "[{\"a\":1},^1]", "[[],^1,[^1]]",
  };
  for (const char* text : texts) EXPECT_EQ(roundTrip(text), text);
  // Accepted spellings that the writer does not use come back in its form: blanks go, hexadecimal
  // 0x1F becomes 1*16+15 = 31, and true and false become the ints 1 and 0.
  EXPECT_EQ(roundTrip(" [ 1 , 2 ] "), "[1,2]");
  EXPECT_EQ(roundTrip("0x1F"), "31");
  EXPECT_EQ(roundTrip("[true,false]"), "[1,0]");
}

TEST_F(ValueDeserializerTest, SelfReferenceMakesACycle) {
  ExtValue v;
  // The vector must have its number before its elements are read, or ^0 inside it would have
  // nothing to refer to yet.
  ASSERT_TRUE(read("[^0]", v));
  VectorObject* vector = vectorIn(v);
  ASSERT_NE(vector, nullptr);
  ASSERT_EQ(vector->size(), 1);
  EXPECT_EQ(vectorIn(*vector->element(0)), vector);
  // The per-thread object list has to be empty after a read, so that the next one numbers its
  // objects from 0 again.
  EXPECT_EQ(SerializationThreadState::get().size(), 0);
  // The vector holds a counted reference to itself, so its count could not reach zero when v goes.
  // Emptying it breaks the cycle.
  vector->clear();
}

TEST_F(ValueDeserializerTest, StopsAfterAWordAndTheBlanksAfterIt) {
  ExtValue v;
  const char* text = "trueX";
  // The word needs no delimiter after it: the four characters of "true" are taken and the X is
  // left to the caller.
  EXPECT_EQ(ValueDeserializer::deserialize(text, v), text + 4);
  EXPECT_EQ(v.getType(), TypeInt);
  EXPECT_EQ(v.getInt(), 1);
  const char* spaced = "7  ,";
  // One digit and two blanks are consumed, which leaves the pointer on the comma, where a caller
  // reading a list can look for its separator.
  EXPECT_EQ(ValueDeserializer::deserialize(spaced, v), spaced + 3);
}

TEST_F(ValueDeserializerTest, ErrorsNameTheProblem) {
  struct Case {
    const char* text;
    const char* message;  // null: fails without a message of its own
  };
  // Most messages quote the text from where the reader stood to its end. For "[1 2]" that is the
  // element before the gap, '1 2]', while for a missing ':' it is what stands in the colon's
  // place, '1}'.
  const Case cases[] = {
      {"[1,]", "No element after ',' in Vector"},
      {"[1 2]", "Missing ',' in Vector: '1 2]'"},
      {"[1", "Missing ']' in Vector"},
      {"[1,,2]", "Bad syntax: ',2]'"},
      {"{1:2}", nullptr},
      {"{\"a\" 1}", "Missing ':' in Dictionary: '1}'"},
      {"{\"a\":1 \"b\":2}", "Missing ',' in Dictionary: '\"a\":1 \"b\":2}'"},
      {"{\"a\":1,}", "No element after ',' in Dictionary"},
      {"{\"a\":1", "Missing '}' in Dictionary"},
      {"\"abc", "Missing '\"' in string: 'abc'"},
      {"\"ab\\\"cd", "Missing '\"' in string: 'cd'"},
      {"<abc", "Missing '>'"},
      {"[^3]", "Invalid reference: '^3]'"},
      {"^x", "Invalid reference: '^x'"},
      {"?", "Bad syntax: '?'"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ExtValue v;
    EXPECT_EQ(ValueDeserializer::deserialize(c.text, v), nullptr) << c.text;
    if (c.message) {
      EXPECT_TRUE(log.has("ExtValue", "deserialize", LOG_ERROR, c.message)) << c.text << ": " << log.text();
      // One entry per failure: the levels around the faulty spot pass the failure on without
      // logging it again.
      EXPECT_EQ(log.entries().size(), 1u) << c.text << ": " << log.text();
    } else {
      EXPECT_EQ(log.entries().size(), 0u) << c.text << ": " << log.text();
    }
    // A failed read must also leave every level it entered, since depth left over would count
    // against the nesting limit of later reads on this thread.
    EXPECT_EQ(SerializationThreadState::get().getDepth(), 0);
  }
}

TEST_F(ValueDeserializerTest, TooDeepFailsWithAnError) {
  // The brackets balance, so depth is the only thing that can make this text fail.
  std::string deep = std::string(5000, '[') + std::string(5000, ']');
  LogCapture log;
  ExtValue v;
  EXPECT_EQ(ValueDeserializer::deserialize(deep.c_str(), v), nullptr);
  EXPECT_TRUE(log.has("ExtValue", "deserialize", LOG_ERROR, "Nesting deeper than 1000 levels")) << log.text();
  // 900 levels stay below the limit of 1000. Reading them right after the failure also shows that
  // no depth was carried over.
  std::string fine = std::string(900, '[') + std::string(900, ']');
  EXPECT_TRUE(read(fine.c_str(), v));
}

TEST_F(ValueDeserializerTest, UnknownClassGivesNullWithAWarning) {
  LogCapture log;
  ExtValue v;
  // The read itself succeeds: the bracketed data of the unknown class is consumed up to the end of
  // the text, and only the value is lost.
  ASSERT_TRUE(read("Foo[1]", v));
  EXPECT_TRUE(v.isNull());
  EXPECT_TRUE(log.has("ExtValue", "deserialize", LOG_WARN, "object of class \"Foo\" could not be deserialized"));
}

TEST_F(ValueDeserializerTest, PlaceholderTakesNoReferenceNumber) {
  LogCapture log;
  ExtValue v;
  // Outer vector 0; Foo's reservation is given back, so [1] is 1.
  ASSERT_TRUE(read("[Foo<0x1234>,[1],^1]", v));
  VectorObject* vector = vectorIn(v);
  ASSERT_NE(vector, nullptr);
  ASSERT_EQ(vector->size(), 3);
  EXPECT_TRUE(vector->element(0)->isNull());
  // Targets are compared, not texts, because two separate vectors holding 1 would print alike. If
  // Foo had kept number 1, ^1 could not name this vector.
  EXPECT_EQ(vectorIn(*vector->element(1)), vectorIn(*vector->element(2)));
  // A bare placeholder is an Error value.
  ASSERT_TRUE(read("<Foo at 1>", v));
  // The text between the angle brackets is kept as it stands behind a fixed prefix, so the message
  // still tells which object was written.
  EXPECT_EQ(v.getString(), "Error: Unserializable class: Foo at 1");
}

TEST_F(ValueDeserializerTest, ErrorSurvivesARoundTrip) {
  ExtValue error;
  error.setError("boom \"x\"");
  SString text = ValueSerializer::serialize(error, ValueSerializer::Serialization);
  // An error is written as its class name followed by its text as a quoted string, with the inner
  // quotes escaped.
  EXPECT_EQ(text, "Error\"Error: boom \\\"x\\\"\"");
  ExtValue back;
  ASSERT_TRUE(read(text.c_str(), back));
  EXPECT_EQ(back.typeName(), "Error");
  // setError put the "Error: " in front. It must be there once, so reading the text back may not
  // add a second one.
  EXPECT_EQ(back.getString(), "Error: boom \"x\"");
}

// A registered class rebuilt from its vector form keeps the numbering of the
// objects after it: Pair is 1, its data 2, the shared vector 3.
struct Pair : DestrBase {
  // The vector this object was rebuilt from. toVector hands out this same value, which lets the
  // writer number one vector as the reader did.
  ExtValue data;
};
// Declared ahead because p_newFromVector names the class of its objects through it, while its own
// table refers to p_newFromVector.
Param& pairClass();

// A void pointer may only be cast back to the type it was made from, hence the step through
// DestrBase before going down to Pair.
void get_toVector(void* object, ExtValue* result) {
  *result = static_cast<Pair*>(static_cast<DestrBase*>(object))->data;
}
void p_newFromVector(ExtValue* arguments, ExtValue* result) {
  Pair* pair = new Pair;
  pair->data = arguments[0];
  result->setObject(ExtObject::refCounted(pair, &pairClass()));
}
// A row with a null name ends the table. toVector is the form the writer asks for and
// newFromVector the way back, so a class needs both to survive a round trip.
const ParamEntry pairTable[] = {
    {"Pair", 1, 2, "Pair", nullptr, 0, nullptr, nullptr, nullptr},
    {"toVector", 0, PARAM_READONLY, "as vector", "oVector", 0, get_toVector, nullptr, nullptr},
    {"newFromVector", 0, 0, "from vector", "p oPair(oVector)", 0, p_newFromVector, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The static is built on the first call and its address stays the same, so the test can find and
// erase the very pointer it registered.
Param& pairClass() {
  static Param param(pairTable);
  return param;
}

TEST_F(ValueDeserializerTest, RegisteredClassIsRebuiltAndNumbered) {
  std::vector<ParamInterface*>& classes = ExtValue::getSerializableClasses();
  // The list is shared by the whole process, so the class is taken out again at the end of the
  // test.
  classes.push_back(&pairClass());
  ExtValue v;
  // The outer vector is 0, so ^3 must find [3] and ^1 the Pair. Without a number for the data
  // [1,2], [3] would be 2 and ^3 would fail.
  ASSERT_TRUE(read("[Pair[1,2],[3],^3,^1]", v));
  VectorObject* vector = vectorIn(v);
  ASSERT_EQ(vector->size(), 4);
  EXPECT_EQ(vector->element(0)->typeName(), "Pair");
  EXPECT_EQ(vectorIn(*vector->element(1)), vectorIn(*vector->element(2)));
  EXPECT_EQ(vector->element(0)->asObject(), vector->element(3)->asObject());
  EXPECT_EQ(ValueSerializer::serialize(v, ValueSerializer::Serialization), "[Pair[1,2],[3],^3,^1]");
  classes.erase(std::find(classes.begin(), classes.end(), &pairClass()));
}

// Infinities and NaNs read back as what the writer wrote them from; a value
// holding one once could not be read back at all.
TEST_F(ValueDeserializerTest, NonFiniteNumbersReadBack) {
  const double values[] = {HUGE_VAL, -HUGE_VAL, NAN, -NAN};
  for (double d : values) {
    for (ValueSerializer::Mode mode : {ValueSerializer::Serialization, ValueSerializer::Json}) {
      SString written = ValueSerializer::serialize(ExtValue(d), mode);
      // Inside a vector the number is followed by a comma, so this also checks that the reader
      // stops right behind it and goes on to the 1.
      std::string inVector = std::string("[") + written.c_str() + ",1]";
      ExtValue value, vector;
      ASSERT_TRUE(read(written.c_str(), value)) << written.c_str();
      ASSERT_EQ(value.getType(), TypeFloat);
      // A NaN compares unequal even to itself, so it needs its own check.
      if (std::isnan(d))
        EXPECT_TRUE(std::isnan(value.asDouble())) << written.c_str();
      else
        EXPECT_EQ(value.asDouble(), d) << written.c_str();
      ASSERT_TRUE(read(inVector.c_str(), vector)) << inVector;
      EXPECT_EQ(vectorIn(vector)->size(), 2);
    }
  }
  // The words alone, or as class names, are not numbers.
  LogCapture log;
  ExtValue value;
  // Followed by a bracket the word is taken as the name of a class, which nobody registered, so
  // the read succeeds with null.
  EXPECT_TRUE(read("Inf[1]", value));
  EXPECT_EQ(value.getType(), TypeNull);
  EXPECT_FALSE(read("Infinity", value));
}

// A registered class counting its live objects, to see whether the values a
// read drops are freed: counted references alone never free a cycle.
struct Tracked : DestrBase {
  // Raised by the constructor and lowered by the destructor, so it is 0 exactly when each Tracked
  // made so far is gone.
  static int live;
  Tracked() { live++; }
  ~Tracked() override { live--; }
};
int Tracked::live = 0;
Param& trackedClass();
// The vector argument is ignored. The object holds no reference to it and only serves to be
// counted.
void p_trackedFromVector(ExtValue*, ExtValue* result) {
  result->setObject(ExtObject::refCounted(new Tracked, &trackedClass()));
}
const ParamEntry trackedTable[] = {
    {"Tracked", 1, 1, "Tracked", nullptr, 0, nullptr, nullptr, nullptr},
    {"newFromVector", 0, 0, "from vector", "p oTracked(oVector)", 0, p_trackedFromVector, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
Param& trackedClass() {
  static Param param(trackedTable);
  return param;
}

TEST_F(ValueDeserializerTest, DroppedCyclicValuesAreFreed) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Each holds a Tracked object inside a vector that holds itself, and drops it.
  const Case cases[] = {
      {"[[^1,Tracked[]]x]", false},           // the read fails after the cycle was built
      {"X[^1,Tracked[]", false},               // unfinished
      {"{[^1,Tracked[]]:1}", false},           // a key that is no text
      {"{\"a\":[^1,Tracked[]],\"a\":1}", true},  // replaced under a repeated key
      {"{\"n\":null,\"a\":[^1,Tracked[]],\"a\":1}", true},  // beside a null, which is not stored
      {"Unknown[^1,Tracked[]]", true},        // a class nobody rebuilds
  };
  // In each text below, whatever opens first takes number 0, be it a vector, a dictionary or an
  // unknown class. The vector that starts with ^1 is therefore number 1 and holds itself.
  std::vector<ParamInterface*>& classes = ExtValue::getSerializableClasses();
  classes.push_back(&trackedClass());
  for (const Case& c : cases) {
    LogCapture log;
    {
      // The value has to be destroyed before the count is looked at, otherwise an object it still
      // held would be taken for one left behind.
      ExtValue value;
      EXPECT_EQ(read(c.text, value), c.ok) << c.text;
    }
    EXPECT_EQ(Tracked::live, 0) << c.text;
    // Starting from 0 again keeps one failing case from failing those after it.
    Tracked::live = 0;
  }
  // What the result keeps stays whole: a cycle, and a vector only a rebuilt object holds.
  {
    ExtValue kept;
    ASSERT_TRUE(read("[[^1,Tracked[]],^1]", kept));
    VectorObject* inner = vectorIn(*vectorIn(kept)->element(0));
    ASSERT_EQ(inner->size(), 2);
    EXPECT_EQ(vectorIn(*inner->element(0)), inner);
    EXPECT_EQ(Tracked::live, 1);
    // Breaks the self-reference and releases the Tracked object. The rest goes with kept at the
    // end of the block.
    inner->clear();
  }
  EXPECT_EQ(Tracked::live, 0);
  classes.erase(std::find(classes.begin(), classes.end(), &trackedClass()));
}

// "@Serialized:" texts of property tables go through the installed reader.
struct Holder {
  ExtValue value;
};
// The offset in the value row tells Param where the field lies in the Holder it is given, so it
// must follow the struct.
const ParamEntry holderTable[] = {
    {"Holder", 1, 1, "Holder", nullptr, 0, nullptr, nullptr, nullptr},
    {"value", 0, 0, "value", "x", static_cast<intptr_t>(offsetof(Holder, value)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

TEST_F(ValueDeserializerTest, ParamFieldReadsSerializedText) {
  Holder holder;
  Param param(holderTable, &holder);
  param.set(0, SString("@Serialized:[1,{\"k\":\"v\"}]"), false);
  // getString shows texts without quotes, unlike the serialized form, hence k:v here.
  EXPECT_EQ(holder.value.getString(), "[1,{k:v}]");
  LogCapture log;
  param.set(0, SString("@Serialized:[1,2"), false);
  // A text that can't be read replaces the earlier value with null instead of leaving it in place.
  EXPECT_TRUE(holder.value.isNull());
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "serialization format mismatch in Holder.value"))
      << log.text();
}

TEST_F(ValueDeserializerTest, ParamFieldWritesSerializedTextThatReadsBack) {
  Holder holder;
  holder.value = vectorOf({ExtValue(1), dictionaryOf({{"k", ExtValue("v")}})});
  EXPECT_EQ(serializeValue(holder.value, ValueSerializer::Json), "[1,{\"k\":\"v\"}]");
  Param param(holderTable, &holder);
  std::string saved;
  StringFILE file(saved);
  // save returns false here although the text is written, as the next check shows, so false must
  // not be taken for a failure.
  EXPECT_FALSE(param.save(&file));
  EXPECT_NE(saved.find("value:@Serialized:[1,{\"k\":\"v\"}]\n"), std::string::npos) << saved;
  size_t at = saved.find('@');
  ASSERT_NE(at, std::string::npos);
  Holder back;
  Param backParam(holderTable, &back);
  // Only the part from '@' to just before the line end is handed over: set wants the value alone,
  // without the "value:" in front and the newline behind.
  backParam.set(0, SString(saved.c_str() + at, (int)(saved.find('\n', at) - at)), false);
  EXPECT_EQ(back.value.getString(), "[1,{k:v}]");
}

}  // namespace
