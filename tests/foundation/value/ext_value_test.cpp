// tests/foundation/value/ext_value_test.cpp - tests of ExtValue: conversions, parsing, equality, objects, serialized texts, types, times.
#include "foundation/value/ext_value.h"

#include "foundation/value/error_object.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/process_hooks.h"
#include "tests/test_support.h"
#include <cstring>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <string>

namespace {

struct Holder : DestrBase {
  // Counts destroyed Holders for the whole process. Tests that check it set it to 0 first, since
  // other tests delete Holders too.
  static int deleted;
  ~Holder() override { deleted++; }
};
int Holder::deleted = 0;

// A class with a name and no members, enough to give objects a description.
const ParamEntry holderTable[] = {
    {"Holder", 1, 0, "Holder", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
Param holderParam(holderTable);

TEST(ExtValueConversion, IntFromFloatClampsWithOverflowError) {
  LogCapture log;
  // 3e9 and -3e9 lie outside the 32-bit range and are clamped to its ends, each with a log entry.
  // -2.9 is in range and simply loses its fraction, toward zero and without a message, hence two
  // entries below.
  EXPECT_EQ(ExtValue(3e9).getInt(), INT_MAX);
  EXPECT_EQ(ExtValue(-3e9).getInt(), INT_MIN);
  EXPECT_EQ(ExtValue(-2.9).getInt(), -2);
  // An ASSERT, because the next check indexes the first entry and must not run on an empty list.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text,
            "Overflow when converting floating point value to integer; using maximal allowed integer "
            "'2147483647' instead of '3000000000.0'");
  EXPECT_TRUE(log.has("ExtValue", "getInt", LOG_ERROR, "using minimal allowed integer '-2147483648'"));
}

TEST(ExtValueConversion, IntFromNanIsZeroWithoutTrap) {
  LogCapture log;
  // Converting NaN to an int is undefined in C++, so getInt has to catch it before the cast and
  // answer 0. Infinity goes the way of any value that is too large.
  EXPECT_EQ(ExtValue(std::nan("")).getInt(), 0);
  EXPECT_EQ(ExtValue(INFINITY).getInt(), INT_MAX);
}

TEST(ExtValueConversion, FromStringsNullAndInvalid) {
  LogCapture log;
  // A text is read as a number and then truncated, so 12.7 is a valid source for an int and logs
  // nothing.
  EXPECT_EQ(ExtValue("12.7").getInt(), 12);
  EXPECT_DOUBLE_EQ(ExtValue("2.5").getDouble(), 2.5);
  EXPECT_EQ(log.entries().size(), 0u);
  // Text that is no number, null and invalid all read as 0, and only the log tells them from a
  // real 0.
  EXPECT_EQ(ExtValue("abc").getInt(), 0);
  EXPECT_TRUE(log.has("ExtValue", "parseInt", LOG_ERROR, "Could not parse 'abc'"));
  EXPECT_EQ(ExtValue().getInt(), 0);
  EXPECT_TRUE(log.has("ExtValue", "getInt", LOG_ERROR, "Getting integer value from null"));
  EXPECT_EQ(ExtValue::invalid().getDouble(), 0.0);
  EXPECT_TRUE(log.has("ExtValue", "getDouble", LOG_ERROR, "Getting floating point value from invalid"));
}

TEST(ExtValueConversion, Strings) {
  // A whole float keeps its ".0", so the text still shows that it was not an int.
  EXPECT_EQ(ExtValue(2.0).getString(), "2.0");
  EXPECT_EQ(ExtValue(-5).getString(), "-5");
  EXPECT_EQ(ExtValue().getString(), "null");
  EXPECT_EQ(ExtValue::invalid().getString(), "invalid");
  Holder* h = new Holder;
  ExtValue v(ExtObject::refCounted(h, &holderParam));
  std::string text = v.getString().c_str();
  // The address differs from run to run, so only the ends of the text are checked. rfind with
  // position 0 looks at the start alone and therefore means "begins with".
  EXPECT_EQ(text.rfind("<Holder object at 0x", 0), 0u) << text;
  EXPECT_EQ(text.back(), '>');
}

TEST(ExtValueConversion, ObjectToNumberLogs) {
  LogCapture log;
  Holder* h = new Holder;
  ExtValue v(ExtObject::refCounted(h, &holderParam));
  v.getInt();
  v.getDouble();
  EXPECT_TRUE(log.has("ExtValue", "getInt", LOG_ERROR, "Getting integer value from object reference (<Holder"));
  EXPECT_TRUE(log.has("ExtValue", "getDouble", LOG_ERROR, "Getting floating point value from object reference (<Holder"));
}

TEST(ExtValueConversion, ObjectsGiveBothGettersOneNumber) {
  LogCapture log;
  ExtValue error;
  error.setError("no such file");
  ExtValue holder(ExtObject::refCounted(new Holder, &holderParam));
  for (const ExtValue* v : {&error, &holder}) {
    // The number itself is not prescribed. What must hold is that both getters agree and that a
    // repeated call gives the same; every int32 converts to double exactly, so the comparison
    // loses nothing.
    const int32_t asInt = v->getInt();
    EXPECT_EQ(v->getDouble(), double(asInt)) << v->getString().c_str();
    EXPECT_EQ(v->getInt(), asInt) << "stable";
  }
  EXPECT_TRUE(log.has("ExtValue", "getDouble", LOG_ERROR, "object reference (Error: no such file)"));
}

// A vector of millions converted to a number made a message of megabytes.
TEST(ExtValueConversion, AnObjectsLongTextIsShownShortened) {
  LogCapture log;
  ExtValue error;
  // The message holds 5000 characters, while each log entry has to stay under 300 and mark the cut
  // with "...". Both getters are tried, as each writes an entry of its own.
  error.setError(std::string(5000, 'x').c_str());
  error.getInt();
  error.getDouble();
  ASSERT_EQ(log.entries().size(), 2u);
  for (const auto& entry : log.entries()) {
    const std::string& text = entry.text;
    EXPECT_NE(text.find("(Error: xxx"), std::string::npos) << text;
    EXPECT_NE(text.find("...)"), std::string::npos) << text;
    EXPECT_LT(text.size(), 300u) << text;
  }
}

TEST(ExtValueParse, NumberKinds) {
  // kind is the type asked for, with TypeNull accepting either number type. consumed counts from
  // the start of the text, leading blank included, so " 42" gives 3.
  struct Case {
    const char* text;
    ExtValueType kind;
    bool ok;
    ExtValueType type;
    double value;
    int consumed;
  };
  // 3000000000 is too large for an int: it becomes a float when any type will do and is refused
  // when an int is demanded. Hex fills 32 bits, so 0xFFFFFFFF is -1 as an int but 4294967295 as a
  // float, and 0x100000000 needs a 33rd bit and fails. Parsing stops at the first character that
  // does not belong: "12abc" gives 12 after 2 characters.
  const Case cases[] = {
      {" 42", TypeNull, true, TypeInt, 42, 3},
      {"42.0", TypeNull, true, TypeFloat, 42, 4},
      {"4e1", TypeNull, true, TypeFloat, 40, 3},
      {"3000000000", TypeNull, true, TypeFloat, 3e9, 10},
      {"3000000000", TypeInt, false, TypeNull, 0, 0},
      {"0x1F", TypeNull, true, TypeInt, 31, 4},
      {"-0x10", TypeNull, true, TypeInt, -16, 5},
      {"0xFFFFFFFF", TypeNull, true, TypeInt, -1, 10},
      {"0xFFFFFFFF", TypeFloat, true, TypeFloat, 4294967295.0, 10},
      {"0x100000000", TypeNull, false, TypeNull, 0, 0},
      {"0x 5", TypeNull, false, TypeNull, 0, 0},
      {"0x-5", TypeNull, false, TypeNull, 0, 0},
      {"12abc", TypeNull, true, TypeInt, 12, 2},
      {"7", TypeFloat, true, TypeFloat, 7, 1},
      {"abc", TypeNull, false, TypeNull, 0, 0},
      {"", TypeNull, false, TypeNull, 0, 0},
      {"-2147483648", TypeInt, true, TypeInt, INT_MIN, 11},
  };
  for (const Case& c : cases) {
    ExtValue v;
    const char* end = v.parseNumber(c.text, c.kind);
    EXPECT_EQ(end != nullptr, c.ok) << c.text;
    // A refused text has no end and no value to compare, so the remaining checks apply to accepted
    // rows only.
    if (!end) continue;
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
    EXPECT_EQ(v.getType(), c.type) << c.text;
    EXPECT_EQ(v.getDouble(), c.value) << c.text;
  }
  EXPECT_EQ(ExtValue().parseNumber(nullptr), nullptr);
}

// Every decimal text reads to the very double strtod gives, and ends where strtod ends.
TEST(ExtValueParse, DecimalsReadAsStrtodReadsThem) {
  // Many of these are incomplete or have a tail. In "1e" or "1e+" the exponent has no digits, so
  // the number ends after the 1; "+-5" and "-" hold no number at all.
  std::vector<std::string> texts = {"1e",   "1e+",  "1e-5x", ".5",    "5.",     "-0",    "+.5",   "+-5",  "-",
                                    "1.5.2", "2e3e4", "-.e1", "00012", "1E+308", "4.9e-324", "+", "1,5", "7e-",
                                    "0.1000000000000000055511151231257827021181583404541015625",
                                    // the limits of the short form: 2^53, 19 digits, 22 decimals
                                    "9007199254740992", "9007199254740993", "-900719925474099.3", "0.9007199254740993",
                                    "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
                                    "0.00000000000000000000001", "-0.000", "00000000000000000000.5", "12.e3", "0.7853"};
  // Every count of digits around the limits, the point at every place.
  for (int count = 14; count <= 20; count++)
    for (int point = 0; point <= count; point++) {
      // With count 14 and point 2 the two texts are "98.765432109876" and "-0.00987". When point
      // equals count, the first one is written without a point.
      std::string digits = std::string("98765432109876543210").substr(0, (size_t)count);
      texts.push_back(point == count ? digits : digits.substr(0, (size_t)point) + "." + digits.substr((size_t)point));
      texts.push_back("-0." + std::string((size_t)point, '0') + digits.substr(0, 3));
    }
  // A fixed start makes the generated texts the same in each run, so a failure can be repeated.
  // The xorshift steps below need a state other than zero, since zero would stay zero.
  uint64_t state = 88172645463325252ull;
  const char* formats[] = {"%.17g", "%g", "%.3f", "%e", "%.0f", "%.25g"};
  for (int k = 0; k < 3000; k++) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double x;
    uint64_t bits = state;
    // Reads the random bits as a double, which spreads the samples over all exponents, tiny and
    // huge. memcpy does this without breaking the aliasing rules.
    memcpy(&x, &bits, sizeof x);
    // The state has already advanced at this point, so skipping an infinity or NaN cannot stall
    // the sequence.
    if (!std::isfinite(x)) continue;
    // Odd rounds replace the random bits by a quotient between 0 and 99999. Because the format is
    // chosen by k % 6, these rounds meet %g, %e and %.25g, and the even ones %.17g, %.3f and %.0f.
    if (k % 2) x = (double)(state % 100000) / (1 + state % 977);  // everyday sizes
    // Large enough for the longest case: the biggest double printed with %.3f takes 309 digits, a
    // point, 3 decimals, a sign and the closing zero.
    char text[400];
    snprintf(text, sizeof text, formats[k % 6], x);
    texts.push_back(text);
  }
  for (const std::string& t : texts) {
    char* strtodEnd = nullptr;
    double expected = strtod(t.c_str(), &strtodEnd);
    ExtValue v;
    const char* end = v.parseNumber(t.c_str(), TypeFloat);
    // An end equal to the start is how strtod says it read nothing; parseNumber says the same with
    // a null pointer.
    if (strtodEnd == t.c_str()) {
      EXPECT_EQ(end, nullptr) << t;
      continue;
    }
    ASSERT_NE(end, nullptr) << t;
    EXPECT_EQ(end, strtodEnd) << t;
    double got = v.asDouble();
    // Compares the bits, not the values: == would accept 0.0 for -0.0, and the texts include "-0"
    // and "-0.000".
    EXPECT_EQ(memcmp(&got, &expected, sizeof got), 0) << t;
  }
}

TEST(ExtValueParse, OutOfRangeDecimals) {
  LogCapture log;
  ExtValue big;
  // Too large and too small are treated differently: 1e999 is refused with a warning, while 1e-400
  // is accepted as a float 0. Both add an entry, which makes the two counted at the end.
  EXPECT_EQ(big.parseNumber("1e999"), nullptr);
  EXPECT_TRUE(log.has("ExtValue", "parseNumber", LOG_WARN,
                      "Unrepresentable number and strtod() signalled ERANGE: parsed 5 chars of '1e999' and returned 'inf'"));
  ExtValue tiny;
  EXPECT_NE(tiny.parseNumber("1e-400"), nullptr);
  EXPECT_EQ(tiny.getType(), TypeFloat);
  EXPECT_EQ(tiny.asDouble(), 0.0);
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST(ExtValueParse, WholeText) {
  LogCapture log;
  int32_t n = 0;
  // The third argument asks for strict reading. Without it 3.7 is cut to 3, with it the fraction
  // makes the text fail.
  EXPECT_TRUE(ExtValue::parseInt("3.7", n, false, true));
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(ExtValue::parseInt("3.7", n, true, true));
  EXPECT_TRUE(log.has("ExtValue", "parseInt", LOG_ERROR, "Could not parse '3.7' (strict)"));
  // The whole text must be used up: a trailing blank fails even when the reading is not strict,
  // unlike parseNumber, which would stop after the 12.
  EXPECT_FALSE(ExtValue::parseInt("12 ", n, false, false));
  double d = 0;
  EXPECT_FALSE(ExtValue::parseDouble("12 ", d, true));
  EXPECT_TRUE(log.has("ExtValue", "parseDouble", LOG_ERROR, "Could not parse '12 '"));
  // These forms return the number directly and have only 0 to give on failure, here because strict
  // reading rejects the fraction.
  EXPECT_EQ(ExtValue::textToInt("12.7", true), 0);
  EXPECT_EQ(ExtValue::textToDouble("0x10"), 16.0);
  EXPECT_FALSE(ExtValue::parseInt(nullptr, n, false, true));
}

TEST(ExtValueTypes, NamesAndDescriptions) {
  EXPECT_EQ(ExtValue().typeName(), "null");
  EXPECT_EQ(ExtValue(1).typeName(), "int");
  EXPECT_EQ(ExtValue(1.0).typeName(), "float");
  EXPECT_EQ(ExtValue("a").typeName(), "string");
  EXPECT_EQ(ExtValue::invalid().typeName(), "invalid");
  // The tag says object, but there is no class to name. typeName then answers "null" and typeOf an
  // empty text, so the two are not interchangeable.
  ExtValue noClass(ExtObject::uncounted(nullptr, nullptr));
  EXPECT_EQ(noClass.typeName(), "null");
  EXPECT_EQ(noClass.typeOf().getString(), "");
  EXPECT_EQ(ExtValue(1).typeOf().getString(), "int");

  EXPECT_EQ(ExtValue(5).typeDescription(), "int '5'");
  EXPECT_EQ(ExtValue("abc").typeDescription(), "string \"abc\"");
  EXPECT_EQ(ExtValue().typeDescription(), "null");
  // The line break is shown as an escape, which keeps a description on one line of the log.
  EXPECT_EQ(ExtValue("a\nb").typeDescription(), "string \"a\\nb\"");
  // Of the 60 characters the first 25 (the A and 24 x) and the last 25 remain, the 10 between them
  // become "...", and the full length is added. The A shows that the start of the text is kept.
  std::string longText(60, 'x');
  longText[0] = 'A';
  std::string expected = "string \"A" + std::string(24, 'x') + "..." + std::string(25, 'x') + "\" (length 60)";
  EXPECT_EQ(ExtValue(longText.c_str()).typeDescription(), expected.c_str());
}

TEST(ExtValueEquality, ByTagAndValue) {
  EXPECT_EQ(ExtValue(1), ExtValue(1));
  // Equality looks at the type tag first, so int 1 and float 1.0 differ, although compare would
  // order them as numbers.
  EXPECT_NE(ExtValue(1), ExtValue(1.0));
  EXPECT_EQ(ExtValue("ab"), ExtValue("ab"));
  EXPECT_NE(ExtValue("ab"), ExtValue("abc"));
  EXPECT_EQ(ExtValue(), ExtValue());
  EXPECT_EQ(ExtValue::invalid(), ExtValue::invalid());
  // NaN is unequal to itself here, as floating-point rules have it, whereas compare reports
  // CompareEqual for it.
  EXPECT_NE(ExtValue(std::nan("")), ExtValue(std::nan("")));
}

TEST(ExtValueObjects, ReferenceCounting) {
  // The values live in the inner block, so they are all gone when the final check expects exactly
  // one deletion.
  Holder::deleted = 0;
  {
    Holder* h = new Holder;
    ExtValue a(ExtObject::refCounted(h, &holderParam));
    EXPECT_EQ(h->getRefCount(), 1);
    ExtValue b(a);
    EXPECT_EQ(h->getRefCount(), 2);
    const ExtValue& same = a;  // through a reference: the compiler warns on `a = a`
    a = same;  // self-assignment keeps the object
    // Sets b to the object it already holds; the count has to stay at 2, with no reference lost or
    // gained.
    b.setObject(b.asObject());
    EXPECT_EQ(h->getRefCount(), 2);
    a.setInt(3);
    EXPECT_EQ(h->getRefCount(), 1);
    EXPECT_EQ(Holder::deleted, 0);
    // The move hands b's reference on, so the count stays at 1 and b's destructor has nothing to
    // release.
    ExtValue moved(std::move(b));
    EXPECT_EQ(h->getRefCount(), 1);
    // Assigned over numbers, null and texts: each copy holds one unit.
    ExtValue cells[] = {ExtValue(7), ExtValue(), ExtValue(2.5), ExtValue("text")};
    // Four cells plus moved make 5. When the texts replace the objects below, each cell gives back
    // exactly one and moved is the last holder.
    for (ExtValue& cell : cells) cell = moved;
    EXPECT_EQ(h->getRefCount(), 5);
    for (ExtValue& cell : cells) EXPECT_EQ(cell, moved);
    for (ExtValue& cell : cells) cell = ExtValue("again");
    EXPECT_EQ(h->getRefCount(), 1);
  }
  EXPECT_EQ(Holder::deleted, 1);
}

// A reference handed over (as a procedure returns a made one): over every
// kind of value, the same object and another, each cell ends up with one unit.
TEST(ExtValueObjects, SettingAnObjectHandedOverTakesItsReference) {
  Holder::deleted = 0;
  {
    Holder* h = new Holder;
    ExtObject object = ExtObject::refCounted(h, &holderParam);
    // The six cells start as each kind of value that setting can meet, including h itself and a
    // second Holder. h is counted by object and by the fifth cell, hence 2.
    ExtValue cells[] = {ExtValue(7),      ExtValue(),
                        ExtValue(2.5),    ExtValue("text"),
                        ExtValue(object), ExtValue(ExtObject::refCounted(new Holder, &holderParam))};
    EXPECT_EQ(h->getRefCount(), 2);
    // The temporary is a reference of its own that the cell takes over: object and six cells make
    // 7. A cell that counted again without using up the temporary's reference would push the
    // number higher.
    for (ExtValue& cell : cells) cell.setObject(ExtObject(object));
    EXPECT_EQ(h->getRefCount(), 7);
    EXPECT_EQ(Holder::deleted, 1);  // the other object, released once
    for (ExtValue& cell : cells) EXPECT_EQ(cell, ExtValue(object));
    for (ExtValue& cell : cells) cell.setNull();
    EXPECT_EQ(h->getRefCount(), 1);
  }
  EXPECT_EQ(Holder::deleted, 2);
}

// Numbers are set null inline, payloads through their release: every kind ends null.
TEST(ExtValueObjects, SetNullEmptiesEveryKind) {
  Holder::deleted = 0;
  {
    ExtObject object = ExtObject::refCounted(new Holder, &holderParam);
    ExtValue cells[] = {ExtValue(7), ExtValue(2.5), ExtValue::invalid(), ExtValue("text"), ExtValue(object), ExtValue()};
    // The object cell shares its Holder with object, so setNull takes the count from 2 to 1 and
    // deletes nothing; the Holder goes when the block ends.
    for (ExtValue& cell : cells) {
      cell.setNull();
      EXPECT_TRUE(cell.isNull());
    }
    EXPECT_EQ(static_cast<Holder*>(static_cast<DestrBase*>(object.getObject()))->getRefCount(), 1);
  }
  EXPECT_EQ(Holder::deleted, 1);
}

TEST(ExtValueObjects, AssigningAValueHeldByTheReleasedObject) {
  // The new value lives inside the object the assignment releases.
  struct Box : DestrBase {
    ExtValue inside{"kept text"};
  };
  Box* box = new Box;
  ExtValue v(ExtObject::refCounted(box, &holderParam));
  // v holds the only reference to box, so this assignment destroys box and the text inside it. The
  // new value must be secured before the old one is released, or it would be read from freed
  // memory.
  v = box->inside;
  EXPECT_EQ(v.getString(), "kept text");
}

// Assignment that may not delete: refused, the destination unchanged, only
// where it holds a counted object's last reference that the source does not
// share; every other pair of kinds ends with the source's value and each
// object counting exactly the cells that hold it.
TEST(ExtValueObjects, AssignUnlessLastRefusesOnlyALastReference) {
  // KINDS is the number of kinds and must stay last, because both loops run up to it and so try
  // each pair of destination and source.
  enum Kind { Null, Int, Float, Text, Shared, Last, Uncounted, KINDS };
  Holder::deleted = 0;
  Holder* shared = new Holder;
  ExtValue keeper(ExtObject::refCounted(shared, &holderParam));
  // Lives on the stack and is reached by uncounted references only, so no cell may delete it. Its
  // destructor also raises Holder::deleted, but only at the end of the test, after the checks.
  Holder plain;  // not counted by its references
  // For Last each call creates a new Holder. Two cells made as Last therefore never share an
  // object, which is why a Last destination is refused for every source, Last included.
  auto make = [&](int kind) {
    switch (kind) {
      case Int: return ExtValue(7);
      case Float: return ExtValue(2.5);
      case Text: return ExtValue("text");
      case Shared: return keeper;
      case Last: return ExtValue(ExtObject::refCounted(new Holder, &holderParam));
      case Uncounted: return ExtValue(ExtObject::uncounted(&plain, &holderParam));
      default: return ExtValue();
    }
  };
  for (int to = 0; to < KINDS; to++) {
    for (int from = 0; from < KINDS; from++) {
      int deletedBefore = Holder::deleted;
      {
        ExtValue destination = make(to);
        ExtValue source = make(from);
        bool refused = to == Last;
        // A last reference is known by its object: a copy would share it.
        void* last = refused ? destination.asObject().getObject() : nullptr;
        EXPECT_EQ(destination.assignUnlessLast(source), !refused) << to << " " << from;
        if (refused) {
          ASSERT_EQ(destination.getType(), TypeObject);
          EXPECT_EQ(destination.asObject().getObject(), last);
          EXPECT_EQ(static_cast<DestrBase*>(last)->getRefCount(), 1);
        } else {
          EXPECT_EQ(destination, source) << to << " " << from;
        }
        // keeper is the first 1, a Shared source adds one, and a destination that took it adds
        // another, so at most 3. A Shared destination given something else has already dropped its
        // reference.
        EXPECT_EQ(shared->getRefCount(), 1 + (from == Shared) + (from == Shared && !refused)) << to << " " << from;
        if (from == Last) {
          // The source's object counts the source alone after a refusal, and source and
          // destination after an assignment.
          EXPECT_EQ(static_cast<DestrBase*>(source.asObject().getObject())->getRefCount(), refused ? 1 : 2);
        }
        // The point of the operation: whatever the pair, the assignment itself has deleted
        // nothing.
        EXPECT_EQ(Holder::deleted, deletedBefore) << to << " " << from;
        // Onto itself: always done, nothing counted twice.
        const ExtValue copy = source;
        // copy holds a reference too, so even a source made as Last is shared at this moment and
        // the assignment onto itself is not refused.
        EXPECT_TRUE(source.assignUnlessLast(source)) << from;
        EXPECT_EQ(source, copy) << from;
      }
      // Deletions happen only when the cells go out of scope, one for each cell that was made as
      // Last: none, one or two per pair.
      EXPECT_EQ(Holder::deleted, deletedBefore + (to == Last) + (from == Last)) << to << " " << from;
      EXPECT_EQ(shared->getRefCount(), 1);
    }
  }
}

// A release that may not delete: refused, the value unchanged, only for a
// counted object's last reference; a text or any other object ends null (a
// shared object counting one reference less, nothing deleted), a number stays.
TEST(ExtValueObjects, ReleaseUnlessLastRefusesOnlyALastReference) {
  // The order matters: the deletion check below uses kind > Last, so a kind placed after Last runs
  // when the one Holder is already gone.
  enum Kind { Null, Int, Text, Shared, Last, Uncounted, KINDS };
  Holder::deleted = 0;
  Holder* shared = new Holder;
  ExtValue keeper(ExtObject::refCounted(shared, &holderParam));
  Holder plain;
  for (int kind = 0; kind < KINDS; kind++) {
    ExtValue value;
    if (kind == Int) value.setInt(7);
    if (kind == Text) value = ExtValue("text");
    if (kind == Shared) value = keeper;
    if (kind == Last) value = ExtValue(ExtObject::refCounted(new Holder, &holderParam));
    if (kind == Uncounted) value = ExtValue(ExtObject::uncounted(&plain, &holderParam));
    // A copy would share the last reference: that one is known by its object.
    const ExtValue before = kind == Last ? ExtValue() : value;
    void* last = kind == Last ? value.asObject().getObject() : nullptr;
    // True means that no last reference stood in the way, not that the value is now null: an int
    // also answers true and keeps its 7.
    EXPECT_EQ(value.releaseUnlessLast(), kind != Last) << kind;
    if (kind == Last) {
      ASSERT_EQ(value.getType(), TypeObject);
      EXPECT_EQ(value.asObject().getObject(), last);
      EXPECT_EQ(static_cast<DestrBase*>(last)->getRefCount(), 1);
    } else if (kind == Int) {
      EXPECT_EQ(value, ExtValue(7));
    } else {
      EXPECT_TRUE(value.isNull()) << kind;
    }
    // For Shared, value has given its reference back, which leaves keeper and before, so 2; every
    // other kind leaves keeper alone.
    EXPECT_EQ(shared->getRefCount(), 1 + (kind == Shared)) << kind;  // keeper, and before
    // During the Last round the object is still held by value and nothing has been deleted. It
    // goes at the end of that round, so only the round after it sees 1.
    EXPECT_EQ(Holder::deleted, kind > Last ? 1 : 0) << kind;
  }
  EXPECT_EQ(Holder::deleted, 1);  // the last reference's object, once, when its cell went
}

TEST(ExtValueObjects, TargetByClass) {
  LogCapture log;
  Holder* h = new Holder;
  ExtValue v(ExtObject::refCounted(h, &holderParam));
  EXPECT_EQ(v.getObjectTarget("Holder", true), h);
  EXPECT_EQ(v.getObjectTarget("Vector", true), nullptr);
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Vector object expected, Holder found"));
  std::string forty(40, 'q');
  // A value that is not an object fails in the same way, and the message shows the text itself,
  // cut from 40 to 30 characters.
  EXPECT_EQ(ExtValue(forty.c_str()).getObjectTarget("Vector", true), nullptr);
  std::string expected = "Vector object expected, \"" + std::string(30, 'q') + "...\" found";
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, expected.c_str()));
  // The second argument turns the warning on; with false the mismatch only returns null, which
  // leaves two entries in total.
  EXPECT_EQ(ExtValue(5).getObjectTarget("Vector", false), nullptr);
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST(ExtValueTimes, Texts) {
  // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds. 90061.25 is 86400 + 3600 + 60 + 1.25, so
  // a day, an hour, a minute and 1.25 seconds. Hours and days are left out when they are zero, as
  // in 00:05.000.
  EXPECT_EQ(ExtValue::formatTime('i', 3725.5), "1:02:05.500");
  EXPECT_EQ(ExtValue::formatTime('i', 90061.25), "1d 1:01:01.250");
  EXPECT_EQ(ExtValue::formatTime('i', 5.0), "00:05.000");
  // A kind that is not known gives the empty text.
  EXPECT_EQ(ExtValue::formatTime('q', 5.0), "");
  // For dates only the length is checked, which holds in any time zone, while the digits need not.
  EXPECT_EQ(ExtValue::formatTime('t', 0).len(), 24);
  EXPECT_EQ(ExtValue::formatTime('y', 1e9).len(), 10);
  EXPECT_EQ(ExtValue::formatTime('T', 1e9).len(), 19);
  std::string m = ExtValue::formatTime('m', 1e9 + 0.25).c_str();
  // A quarter of a second is exact in a double even next to 1e9, so the three decimals can be
  // compared as text.
  EXPECT_EQ(m.substr(m.size() - 4), ".250");
  EXPECT_EQ(ExtValue::formatTime('i', 1e300), ExtValue::formatTime('i', 2147483647.0));
}


// Times that are no date (infinite, NaN, beyond any calendar) are the empty
// text; "%m" of 1e308*10 once printed "1970-01-01 00:00:00.-2147483648".
TEST(ExtValue, TimesBeyondAnyDateAreEmpty) {
  // The last two lie just above 2^63, about 9.22e18, and would overflow a conversion to a signed
  // 64-bit count of seconds; the range has to be tested before the cast.
  const double noDates[] = {HUGE_VAL, -HUGE_VAL, NAN, 1e300, -1e300, 1e19, 9.3e18};
  for (char kind : {'t', 'y', 'T', 'm'})
    for (double seconds : noDates) EXPECT_EQ(ExtValue::formatTime(kind, seconds), "") << kind << " " << seconds;
  // An ordinary time still works: 19 characters of date and time, a point and 3 decimals.
  EXPECT_EQ(ExtValue::formatTime('m', 1.25).len(), 23);
  // Durations clamp to the int range instead.
  EXPECT_EQ(ExtValue::formatTime('i', NAN), "00:00.000");
  // The clamp is 2147483647 seconds: 24855 days take 2147472000, and the remaining 11647 are 3
  // hours, 14 minutes and 7 seconds.
  EXPECT_EQ(ExtValue::formatTime('i', HUGE_VAL), "24855d 3:14:07.000");
}

TEST(ExtValueSerialized, DeserializerHook) {
  ExtValue v;
  // Relies on no hook being installed at this point; deserialize then returns null, which stands
  // for failure.
  EXPECT_EQ(v.deserialize("[1]"), nullptr);  // nothing installed
  // The hook writes its value into out and returns where it stopped reading. This one ignores the
  // text and gives 7, so getInt shows that deserialize passed the caller's own value through.
  setValueDeserializer([](const char* text, ExtValue& out) -> const char* {
    out.setInt(7);
    return text + 1;
  });
  EXPECT_NE(v.deserialize("x"), nullptr);
  EXPECT_EQ(v.getInt(), 7);
  // The hook is shared by the process, so it is removed again; otherwise other tests would
  // deserialize every text to 7.
  setValueDeserializer(nullptr);
}

TEST(ExtValueSerialized, ErrorClassRegistered) {
  // Compares addresses: the lookup must give the class's one static Param, not an equal copy. An
  // unknown name gives null.
  EXPECT_EQ(ExtValue::findSerializableClass("Error"), &ErrorObject::getStaticParam());
  EXPECT_EQ(ExtValue::findSerializableClass("Nothing"), nullptr);
}

}  // namespace
