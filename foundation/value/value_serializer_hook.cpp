// foundation/value/value_serializer_hook.cpp - the installed serializer, with the plain-value fallback.
#include "foundation/value/value_serializer_hook.h"

#include "foundation/process_hooks.h"
#include <atomic>

namespace {

std::atomic<ValueSerializerFunction> installedSerializer{nullptr};

SString serializePlain(const ExtValue& value, int mode) {
  switch (value.getType()) {
    case TypeInt: return SString::valueOf(value.asInt());
    case TypeFloat: return SString::valueOf(value.asDouble());
    case TypeString: {
      SString text = value.asString();
      text.escapeC();
      return SString("\"") + text + SString("\"");
    }
    case TypeObject: {
      const ExtObject& object = value.asObject();
      if (object.isEmpty()) return SString("null");
      SString text;
      text.sprintf("%s<%p>", object.getClassName(),
                   object.getObject() ? object.getObject() : static_cast<void*>(object.getParam()));
      return text;
    }
    case TypeInvalid: return SString(mode == 0 ? "invalid" : "null");
    case TypeNull: break;
  }
  return SString("null");
}

}  // namespace

void setValueSerializer(ValueSerializerFunction serializer) { installedSerializer.store(serializer); }

SString serializeValue(const ExtValue& value, int mode) {
  ValueSerializerFunction serializer = installedSerializer.load();
  return serializer ? serializer(value, mode) : serializePlain(value, mode);
}
