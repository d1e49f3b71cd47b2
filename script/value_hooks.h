// script/value_hooks.h - installValueHooks, which connects foundation's value hooks to the script layer.
//
// foundation cannot see Vector or the serialized-text writer and reader, so it
// calls them through hooks: vector arithmetic and makeUnique
// (VectorValueOperations), the "@Serialized:" writer of ParamInterface::save
// (ValueSerializer) and the reader of ParamInterface::set (ValueDeserializer).
// Program start-up calls this once, before scripts or objects are loaded;
// calling it again changes nothing.
#pragma once

void installValueHooks();
