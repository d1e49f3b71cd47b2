// foundation/value/value_serializer_hook.h - the hook through which the foundation writes "@Serialized:" value texts.
//
// The serializer proper (vectors, dictionaries, back references) lives in the
// script layer, above the foundation; it installs itself at start-up with
// setValueSerializer (foundation/process_hooks.h), as the deserializer does
// with setValueDeserializer. Until then plain values are still written in the
// serialized text form, and objects as the "unserializable" placeholder
// Class<address>.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/text/sstring.h"

// mode 0: serialized text, 1: JSON.
SString serializeValue(const ExtValue& value, int mode = 0);
