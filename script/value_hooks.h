// script/value_hooks.h - installValueHooks, which connects foundation's value hooks to the script layer.
//
// foundation cannot see Vector or the serialized-text writer and reader, so it
// calls them through hooks (foundation/process_hooks.h): vector arithmetic and
// makeUnique (VectorValueOperations), the "@Serialized:" writer of
// ParamInterface::save (ValueSerializer) and the reader of ParamInterface::set
// (ValueDeserializer).
// Every VMachine calls this when it is built, so a program or a test that runs
// scripts cannot forget it; code that loads values without a machine calls it
// itself. The hooks are set once, whoever calls first.
#pragma once

void installValueHooks();
