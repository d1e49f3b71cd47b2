// tests/script/value_serializer_test.cpp - tests of ValueSerializer, the one-line serialized text of values, and its JSON mode.
#include "script/value_serializer.h"

#include "script/serialization_thread_state_internal.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using ValueSerializerTest = ScriptValuesTest;

ExtValue i(int v) { return ExtValue(v); }

std::string text(const ExtValue& value, int mode = ValueSerializer::Serialization) {
  return ValueSerializer::serialize(value, mode).c_str();
}

TEST_F(ValueSerializerTest, PlainValues) {
  // The two columns differ only for the invalid value, which JSON has no word for. 5.0 keeps its
  // decimal in both, so that it is not read back as an int.
  struct Case {
    ExtValue value;
    const char* serialized;
    const char* json;
  };
  const Case cases[] = {
      {ExtValue(), "null", "null"},
      {i(5), "5", "5"},
      {ExtValue(5.0), "5.0", "5.0"},
      {ExtValue("a\nb"), "\"a\\nb\"", "\"a\\nb\""},
      {ExtValue("q\"\\t"), "\"q\\\"\\\\t\"", "\"q\\\"\\\\t\""},
      {ExtValue::invalid(), "invalid", "null"},
      {ExtValue(ExtObject()), "null", "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.value), c.serialized);
    EXPECT_EQ(text(c.value, ValueSerializer::Json), c.json);
  }
}

TEST_F(ValueSerializerTest, SharedObjectIsWrittenOnceThenReferred) {
  ExtValue shared = dictionaryOf({{"a", i(1)}});
  ExtValue v = vectorOf({shared, shared});
  EXPECT_EQ(text(v), "[{\"a\":1},^1]");
  EXPECT_EQ(text(v, ValueSerializer::Json), "[{\"a\":1},{\"a\":1}]");
  // Numbers follow the first time an object is met: the outer vector is 0, v is 1 and shared, met
  // inside v, is 2. The later elements v and shared are then just ^1 and ^2.
  EXPECT_EQ(text(vectorOf({v, v, shared})), "[[{\"a\":1},^2],^1,^2]");
}

TEST_F(ValueSerializerTest, CycleIsAReferenceOrJsonNull) {
  ExtValue v = vectorOf({});
  member(v, "add", {v});
  EXPECT_EQ(text(v), "[^0]");
  // JSON has no references, so an object met inside itself can only become null. An object that is
  // merely shared is written out again instead.
  EXPECT_EQ(text(v, ValueSerializer::Json), "[null]");
  ExtValue d = dictionaryOf({});
  member(d, "set", {ExtValue("me"), d});
  EXPECT_EQ(text(d), "{\"me\":^0}");
  EXPECT_EQ(text(d, ValueSerializer::Json), "{\"me\":null}");
  // Both containers hold themselves and would keep their counts above zero for good, so they are
  // emptied before v and d go.
  member(v, "clear");
  member(d, "clear");
}

TEST_F(ValueSerializerTest, ObjectListIsEmptiedAfterEachCall) {
  ExtValue v = vectorOf({vectorOf({})});
  text(v);
  EXPECT_EQ(SerializationThreadState::get().size(), 0);
  // Only the outer vector's slot still refers to v's target through v itself: the writer's object
  // list may not keep a reference once the call is over.
  EXPECT_EQ(vectorIn(v)->getRefCount(), 1);
  EXPECT_EQ(text(v), "[[]]");  // numbering starts again
  EXPECT_EQ(vectorIn(v)->serialize(ValueSerializer::Serialization), "[[]]");
}

// Classes met by the writer: one without any text form, one with toString,
// one that converts to a vector.
struct Thing : DestrBase {
  int value = 0;
};

// Undoes the conversion to void through DestrBase, the type the pointer was made from, before
// going down to Thing.
Thing* thingIn(void* object) { return static_cast<Thing*>(static_cast<DestrBase*>(object)); }

void get_thingText(void* object, ExtValue* result) {
  SString t;
  // The quotes are there on purpose, to show that the writer escapes text it gets from a class.
  t.sprintf("thing \"%d\"", thingIn(object)->value);
  result->setString(t);
}

// Builds a new vector on each call, so a second conversion would give an object that the writer
// has not numbered yet.
void get_thingVector(void* object, ExtValue* result) { *result = vectorOf({ExtValue(thingIn(object)->value)}); }

const ParamEntry plainTable[] = {
    {"Plain", 1, 0, "Plain", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
const ParamEntry textyTable[] = {
    {"Texty", 1, 1, "Texty", nullptr, 0, nullptr, nullptr, nullptr},
    {"toString", 0, PARAM_READONLY, "text", "s", 0, get_thingText, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
const ParamEntry vectoryTable[] = {
    {"Vectory", 1, 1, "Vectory", nullptr, 0, nullptr, nullptr, nullptr},
    {"toVector", 0, PARAM_READONLY, "as vector", "oVector", 0, get_thingVector, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class ObjectWritingTest : public ValueSerializerTest {
 protected:
  // The returned value owns the Thing through its count but only points to param, which therefore
  // has to outlive it.
  ExtValue make(Param& param, int value) {
    Thing* thing = new Thing;
    thing->value = value;
    return ExtValue(ExtObject::refCounted(thing, &param));
  }
  // Fixture members outlive the locals of a test body, so the objects from make never see their
  // class description go first.
  Param plain{plainTable}, texty{textyTable}, vectory{vectoryTable};
};

TEST_F(ObjectWritingTest, ClassWithoutTextFormWritesItsAddressAndTakesNoNumber) {
  ExtValue p = make(plain, 1);
  char expected[64];
  // The expected text is built at run time with the same object address, as that differs from run
  // to run.
  snprintf(expected, sizeof expected, "Plain<%p>", p.asObject().getObject());
  EXPECT_EQ(text(p), expected);
  EXPECT_EQ(text(p, ValueSerializer::Json), "{\"class\":\"Plain\"}");
  ExtValue v = vectorOf({});
  ExtValue v2 = vectorOf({v, p, v});
  EXPECT_EQ(text(v2), std::string("[[],") + expected + ",^1]");
}

TEST_F(ObjectWritingTest, ClassWithTextOrVectorForm) {
  ExtValue t = make(texty, 7);
  EXPECT_EQ(text(t), "Texty\"thing \\\"7\\\"\"");
  EXPECT_EQ(text(t, ValueSerializer::Json), "{\"class\":\"Texty\",\"data\":\"thing \\\"7\\\"\"}");
  ExtValue x = make(vectory, 3);
  EXPECT_EQ(text(x), "Vectory[3]");
  EXPECT_EQ(text(x, ValueSerializer::Json), "{\"class\":\"Vectory\",\"data\":[3]}");
  // The object takes a number and so does its vector form.
  ExtValue shared = vectorOf({});
  // The outer vector is 0, x is 1, its vector form 2 and shared 3. The second x is written as ^1
  // without converting it again.
  EXPECT_EQ(text(vectorOf({x, shared, shared, x})), "[Vectory[3],[],^3,^1]");
}

TEST_F(ValueSerializerTest, TooDeepIsWrittenAsNullWithOneError) {
  ExtValue v = vectorOf({i(1)});
  // Each level holds the one below twice, so the error could come up once for each element; the
  // test wants a single entry.
  for (int k = 0; k < 1500; k++) v = vectorOf({v, v});
  LogCapture log;
  std::string serialized = text(v);
  EXPECT_TRUE(log.has("ExtValue", "serialize", LOG_ERROR, "Nesting deeper than 1000 levels")) << log.text();
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(serialized.substr(0, 1000), std::string(1000, '['));
  // The 1000th bracket opens vector 999, as the outermost is 0. Both its elements would be too
  // deep and become null, and the level above then refers to it as ^999.
  EXPECT_EQ(serialized.substr(1000, 16), "null,null],^999]");
  EXPECT_EQ(SerializationThreadState::get().getDepth(), 0);
}

// Each level holds the one below twice: JSON would write 2^60 copies of
// the bottom. The text stops growing at the limit, with one error, and a
// second call starts with a fresh budget.
TEST_F(ValueSerializerTest, SharedReferencesExpandJsonOnlyUpToTheLimit) {
  ExtValue v = vectorOf({ExtValue("bottom")});
  for (int k = 0; k < 60; k++) v = vectorOf({v, v});
  for (int call = 0; call < 2; call++) {
    LogCapture log;
    std::string json = text(v, ValueSerializer::Json);
    EXPECT_TRUE(log.has("ExtValue", "serialize", LOG_ERROR, "Shared objects expand the JSON text")) << log.text();
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_GT(json.size(), (size_t)ValueSerializer::kMaxJsonRepeatBytes);
    // The limit is not a sharp cut: brackets still have to be closed and the levels already open
    // finished, so some text follows it.
    EXPECT_LT(json.size(), (size_t)ValueSerializer::kMaxJsonRepeatBytes * 2);
    // The bottom vector and the 60 around it give 61 opening brackets before the first text.
    EXPECT_EQ(json.substr(0, 61), std::string(61, '['));
  }
  // The bottom takes 10 characters and each of the 60 levels adds 5 or 6, such as "[", ",^12" and
  // "]", about 360 in all.
  EXPECT_LT(text(v).size(), 1000u);  // the serialized form refers to each level once
}

}  // namespace
