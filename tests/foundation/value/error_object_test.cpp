// tests/foundation/value/error_object_test.cpp - tests of ErrorObject, the script class Error that failed script- visible operations return.
#include "foundation/value/error_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include <gtest/gtest.h>

namespace {

// Goes through the class's Param the way a by-name caller would: findId turns the name into an
// index and call writes the returned value into result. The single text is passed as an array
// because call takes its arguments by pointer.
ExtValue newFromString(const char* text) {
  Param& param = ErrorObject::getStaticParam();
  ExtValue arguments[1] = {ExtValue(text)};
  ExtValue result;
  param.call(param.findId("newFromString"), arguments, &result);
  return result;
}

TEST(ErrorObject, MessageAndText) {
  ExtValue v;
  v.setError("boom");
  EXPECT_EQ(v.typeName(), "Error");
  EXPECT_EQ(v.getString(), "Error: boom");
  // The pointer is borrowed and adds no reference, so it is good only while v holds the error and
  // the count below stays 1.
  ErrorObject* error = static_cast<ErrorObject*>(v.getObjectTarget("Error", false));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message, "boom");
  EXPECT_EQ(error->getRefCount(), 1);
}

TEST(ErrorObject, NewFromStringDropsThePrefix) {
  // Both spellings must end in the same message. If the prefix were kept, the first text would
  // read back as "Error: Error: x".
  for (const char* text : {"Error: x", "x"}) {
    ExtValue v = newFromString(text);
    ErrorObject* error = static_cast<ErrorObject*>(v.getObjectTarget("Error", false));
    ASSERT_NE(error, nullptr) << text;
    EXPECT_EQ(error->message, "x") << text;
    EXPECT_EQ(v.getString(), "Error: x") << text;
  }
}

TEST(ErrorObject, MessageFieldIsWritableAndToStringIsNot) {
  ExtValue v;
  v.setError("a");
  Param temp;
  ParamInterface* access = v.asObject().getParamInterface(temp);
  ASSERT_EQ(access, &temp);
  EXPECT_EQ(access->setStringById("message", "b"), PSET_CHANGED);
  // The text is built from the current message on each read, so the "b" written just before shows
  // up here.
  EXPECT_EQ(access->getStringById("toString"), "Error: b");
  EXPECT_EQ(access->setStringById("toString", "c"), PSET_READONLY);
  EXPECT_EQ(access->getName(), std::string("Error"));
  EXPECT_EQ(access->getGroupName(0), std::string("Error"));
}

}  // namespace
