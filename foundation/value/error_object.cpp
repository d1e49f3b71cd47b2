// foundation/value/error_object.cpp - ErrorObject: the script table of Error and its objects.
#include "foundation/value/error_object.h"

#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include <cstddef>

namespace {

// An array, not a pointer, so that sizeof counts the characters: 8 with the ending NUL, and 7 are
// stripped below.
const char errorPrefix[] = "Error: ";

void p_newFromString(ExtValue* arguments, ExtValue* result) {
  SString text = arguments[0].getString();
  // One prefix at most is removed: "Error: x" and "x" both give the message "x", while "Error:
  // Error: x" gives "Error: x". get_toString adds exactly one back.
  if (text.startsWith(errorPrefix)) text = text.substr(static_cast<int>(sizeof(errorPrefix) - 1));
  result->setObject(ErrorObject::makeDynamicObject(new ErrorObject(text)));
}

void get_toString(void* object, ExtValue* result) {
  SString text(errorPrefix);
  text += static_cast<ErrorObject*>(object)->message;
  result->setString(text);
}

constexpr ParamEntry errorTable[] = {
    {"Error", 1, 3, "Error", nullptr, 0, nullptr, nullptr, nullptr},
    {"message", 0, 0, "Message", "s", MEMBER_OFFSET(ErrorObject, message), nullptr, nullptr, nullptr},
    {"newFromString", 0, 0, "Create an error object", "p oError(s message)", 0, p_newFromString, nullptr, nullptr},
    {"toString", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Textual form", "s", 0, get_toString, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(errorTable));

// Error values must be readable back from serialized text.
[[maybe_unused]] const bool registered = (ExtValue::getSerializableClasses().push_back(&ErrorObject::getStaticParam()), true);

}  // namespace

const ParamEntry* ErrorObject::getParamTable() { return errorTable; }

Param& ErrorObject::getStaticParam() {
  // Built on the first call, so the registration above can use it during static initialization;
  // errorTable is constexpr and already in place by then.
  static Param param(errorTable);
  return param;
}

ExtObject ErrorObject::makeDynamicObject(ErrorObject* object) {
  // A new ErrorObject has count 0 and this reference makes it 1, so the caller must not delete it.
  return ExtObject::refCounted(object, &getStaticParam());
}
