// foundation/value/error_object.h - ErrorObject, the script class Error that failed script-visible operations return.
//
// "toString" gives "Error: " + message and "newFromString" strips that prefix,
// so an Error survives serialization.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/text/sstring.h"

class Param;
struct ParamEntry;

class ErrorObject : public DestrBase {
 public:
  ErrorObject() = default;
  explicit ErrorObject(const SString& message) : message(message) {}

  SString message;

  static const ParamEntry* getParamTable();
  // The process-wide Param of the class, made on first use.
  static Param& getStaticParam();
  // A counted, class-bound reference to a new object (takes it over).
  static ExtObject makeDynamicObject(ErrorObject* object);
};
