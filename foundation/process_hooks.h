// foundation/process_hooks.h - the foundation's process-wide hooks: what the layers above plug in, who sets each and when.
//
// The foundation cannot name the layers above it, so they hand it functions and
// objects through these hooks. Each is one pointer for the whole process, not
// owned; null means the fallback its user documents. They are set at start-up
// and only read afterwards; the ones declared here are stored atomically, so a
// late set is safe too.
#pragma once

class ExtValue;
class SString;
class VectorOperations;

// --- Values: set by the script layer's installValueHooks (script/value_hooks.h), once
// per process, when the first VMachine is made or a program calls it at start-up ---

// Writes the serialized text of a value (mode 0: serialized text, 1: JSON) for
// serializeValue (foundation/value/value_serializer_hook.h); without it only
// plain values are written as such.
using ValueSerializerFunction = SString (*)(const ExtValue& value, int mode);
void setValueSerializer(ValueSerializerFunction serializer);

// Reads a serialized value at text into result for ExtValue::deserialize;
// returns the position after it, or null. Without it nothing is read.
using ValueDeserializerFunction = const char* (*)(const char* text, ExtValue& result);
void setValueDeserializer(ValueDeserializerFunction deserializer);

// The script Vector's operations for value arithmetic (foundation/value/vector_operations.h).
void setVectorOperations(const VectorOperations* operations);

// --- Time: set by the desktop program's application clock (installAppClock) at start-up ---

// Seconds, as getWallTime reads them (foundation/platform/clock.h); null goes
// back to the system's clock. getTimeSinceStart starts counting afresh from
// the next call.
using TimeSource = double (*)();
void setTimeSource(TimeSource source);

// --- Features: set by the program's start-up (zylos: runZylos) before the banner ---

// Answers the physics library's configuration items for the feature string
// (foundation/param/feature_string.h).
using PhysicsConfigurationCheck = bool (*)(const char* item);
void setPhysicsConfigurationCheck(PhysicsConfigurationCheck check);

// --- Files: static members of VirtFILE (foundation/files/virt_file.h), used everywhere by that name ---
// VirtFILE::selectFileSystem: the file system every open goes through; set by
//   AppFilesystem::setup at start-up, before other threads exist.
// VirtFILE::setVstdin, setVstdout, setVstderr: the standard streams; set by
//   initStdioVirtualFiles at start-up.
//
// Per thread rather than per process: ThreadSingleton::set
// (foundation/platform/thread_singleton.h), a logger stack the calling thread
// uses instead of its own; set by whoever owns that stack, put back before the
// thread ends. Plain switches stay with their users: colorConsole
// (foundation/log/log.h, set by start-up) and geometryWarningsEnabled (per thread,
// foundation/math/pt3d.h); setThreadRandomGenerator (foundation/math/random_generator.h), set
// by a slave simulator's thread to its simulator's generator.
