// model/builtin_neuro_classes.cpp - the built-in neuron classes that every library starts with.
#include "model/builtin_neuro_classes_internal.h"

#include "model/neuro_class_library.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Describes the built-in neuron classes as static data and hands them to a library. field and
// classTable assemble each property table at compile time, and builtinClasses joins a table with a
// description, input and output numbers, drawing hints and an optional icon.
// addBuiltinNeuroClasses then walks those rows in order and creates one new NeuroClass for each.
// Every call makes its own class objects, but the tables and icons passed to them are the same
// static arrays for the whole process.
constexpr ParamEntry field(const char* id, int group, const char* name, const char* type) {
  return ParamEntry{id, group, 0, name, type, 0, nullptr, nullptr, nullptr};
}
// Closes each class table; it is the one row with a null id, so the end can be found without
// knowing the length.
constexpr ParamEntry tableEnd = {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr};

// The header counts the fields given. Not const: NeuroClass keeps its table writable.
template <std::size_t N>
constexpr std::array<ParamEntry, N + 2> classTable(const char* longName, const char* name,
                                                   const ParamEntry (&fields)[N]) {
  // N is deduced from the braced list, and the two additional rows are the header and the end row.
  // The neuron table has N = 4, so it gets 6 rows and its header says 4 fields; adding a field
  // line needs no count changed by hand.
  std::array<ParamEntry, N + 2> table{};
  table[0] = {longName, 1, static_cast<int32_t>(N), name, nullptr, 0, nullptr, nullptr, nullptr};
  for (std::size_t i = 0; i < N; i++) table[i + 1] = fields[i];
  table[N + 1] = tableEnd;
  return table;
}
// Classes without properties need this overload, because N cannot be deduced as 0 from an empty
// list. The result is just the header, with a field count of 0, and the end row.
constexpr std::array<ParamEntry, 2> classTable(const char* longName, const char* name) {
  return {{{longName, 1, 0, name, nullptr, 0, nullptr, nullptr, nullptr}, tableEnd}};
}

// --- Property tables: one group named after the long name, class named after the short name ---

constinit auto neuronTable = classTable("Neuron", "N", {
    field("in", 1, "Inertia", "f 0.0 1.0 0.8"),
    field("fo", 1, "Force", "f 0.0 999.0 0.04"),
    field("si", 1, "Sigmoid", "f -99999.0 99999.0 2.0"),
    field("s", 2, "State", "f -1.0 1.0 0.0"),
});
// The same four fields as the N table, with equal ranges and defaults; the two classes differ here
// only in their names. A change to a range that should hold for both has to be made in both
// tables.
constinit auto unipolarNeuronTable = classTable("Unipolar neuron [EXPERIMENTAL!]", "Nu", {
    field("in", 1, "Inertia", "f 0.0 1.0 0.8"),
    field("fo", 1, "Force", "f 0.0 999.0 0.04"),
    field("si", 1, "Sigmoid", "f -99999.0 99999.0 2.0"),
    field("s", 2, "State", "f -1.0 1.0 0.0"),
});
// No fields: the tilt is measured on the stick itself, while Gpart below measures the X axis of a
// Part and has two rotation angles to set.
constinit auto gyroTable = classTable("Gyroscope", "G");
constinit auto partGyroTable = classTable("Part Gyroscope", "Gpart", {
    field("ry", 1, "rotation.y", "f -6.282 6.282 0"),
    field("rz", 1, "rotation.z", "f -6.282 6.282 0"),
});
// In a type string such as "f 0.0 1.0 1.0" the numbers are minimum, maximum and default, so the
// range starts at its largest value. The rotation limits of 6.282 lie just under a full turn in
// radians.
constinit auto touchTable = classTable("Touch", "T", {
    field("r", 1, "Range", "f 0.0 1.0 1.0"),
    field("ry", 1, "rotation.y", "f -6.282 6.282 0"),
    field("rz", 1, "rotation.z", "f -6.282 6.282 0"),
});
constinit auto touchContactTable = classTable("Touch contact", "Tcontact");
// Holds the same three fields as the T table, since T combines this sensor with Tcontact. Tcontact
// has none of them, as it reports contact and not distance.
constinit auto touchProximityTable = classTable("Touch proximity", "Tproximity", {
    field("r", 1, "Range", "f 0.0 1.0 1.0"),
    field("ry", 1, "rotation.y", "f -6.282 6.282 0"),
    field("rz", 1, "rotation.z", "f -6.282 6.282 0"),
});
constinit auto smellTable = classTable("Smell", "S");
constinit auto constantTable = classTable("Constant", "*");
// Power starts at 0.25 here but at 1.0 for the other three muscle classes, so the default must not
// be copied from one to the other.
constinit auto bendMuscleTable = classTable("Bend muscle", "|", {
    field("p", 0, "power", "f 0.0 1.0 0.25"),
    field("r", 0, "bending range", "f 0.0 1.0 1.0"),
});
constinit auto rotationMuscleTable = classTable("Rotation muscle", "@", {
    field("p", 0, "power", "f 0.0 1.0 1.0"),
});
// The axis is an integer of 0 or 1 and starts at 0, so it chooses between two axes and is not an
// angle.
constinit auto solidMuscleTable = classTable("Muscle for solids", "M", {
    field("p", 0, "power", "f 0.0 1.0 1.0"),
    field("a", 0, "axis", "d 0 1 0"),
});
constinit auto differentiateTable = classTable("Differentiate", "D");
constinit auto fuzzyTable = classTable("Fuzzy system [EXPERIMENTAL!]", "Fuzzy", {
    field("ns", 0, "number of fuzzy sets", "d 1"),
    field("nr", 0, "number of rules", "d 1"),
    field("fs", 0, "fuzzy sets", "s 0 -1"),
    field("fr", 0, "fuzzy rules", "s 0 -1"),
});
// Field ids need to differ only within one table: "s" is the scale here and the state in the N
// table, "p" the perspective here and the power in the muscles. With four channels to a line, the
// limit of 99 output lines comes to 396 channels.
constinit auto vectorEyeTable = classTable("Vector Eye [EXPERIMENTAL!]", "VEye", {
    field("tx", 0, "target.x", "f"),
    field("ty", 0, "target.y", "f"),
    field("tz", 0, "target.z", "f"),
    field("ts", 0, "target shape", "s 0 -1"),
    field("p", 0, "perspective", "f 0.1 10.0 1.0"),
    field("s", 0, "scale", "f 0.1 100.0 1.0"),
    field("h", 0, "show hidden lines", "d 0 1 0"),
    field("o", 0, "output lines count (each line needs four channels)", "d 0 99 0"),
    field("d", 0, "debug", "d 0 1 0"),
});
// These type strings give only the kind of value, so no minimum, maximum or default is stated for
// the three fields.
constinit auto visualMotorTable = classTable("Visual-Motor Cortex [EXPERIMENTAL!]", "VMotor", {
    field("noIF", 0, "number of basic features", "d"),
    field("noDim", 0, "number of degrees of freedom", "d"),
    field("params", 0, "parameters", "s"),
});
constinit auto stickyTable = classTable("Sticky [EXPERIMENTAL!]", "Sti");
// The minimum power is 0.01, not 0 as in the other muscle tables, so the range leaves out a muscle
// with no power at all.
constinit auto linearMuscleTable = classTable("Linear muscle [EXPERIMENTAL!]", "LMu", {
    field("p", 0, "power", "f 0.01 1.0 1.0"),
});
constinit auto waterTable = classTable("Water detector", "Water");
constinit auto energyTable = classTable("Energy level", "Energy");
constinit auto channelizeTable = classTable("Channelize", "Ch");
constinit auto channelMuxTable = classTable("Channel multiplexer", "ChMux");
// The channel number has no range in its type string, since the number of channels depends on the
// input that is connected.
constinit auto channelSelectTable = classTable("Channel selector", "ChSel", {
    field("ch", 0, "channel", "d"),
});
constinit auto randomTable = classTable("Random noise", "Rnd");
// The time runs over one full period, 0 to 6.283185307. The default base frequency is one
// hundredth of that, 6.283185307 / 100 = 0.06283185307.
constinit auto sinusTable = classTable("Sinus generator", "Sin", {
    field("f0", 0, "base frequency", "f -1.0 1.0 0.06283185307"),
    field("t", 0, "time", "f 0 6.283185307 0"),
});

// --- Icons (see neuro_class.h for the format) ---

int32_t gyroIcon[] = {
    83, 6, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 12, 68, 50, 66, 41, 59,
    34, 50, 32, 41, 34, 34, 41, 32, 50, 34, 59, 41, 66, 50, 68, 59, 66, 66, 59, 68, 50, 1, 32, 50,
    68, 50, 12, 68, 50, 66, 46, 59, 44, 50, 43, 41, 44, 34, 46, 32, 50, 34, 54, 41, 56, 50, 57, 59,
    56, 66, 54, 68, 50, 2, 44, 30, 50, 24, 56, 30};
// Shared by T, Tcontact and Tproximity, so an edit changes the picture of all three. The icon
// arrays are not const because BuiltinClass holds them through a plain int32_t pointer.
int32_t touchIcon[] = {
    43, 4, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 6, 30, 66, 37, 58, 43,
    66, 50, 58, 57, 66, 63, 58, 70, 66, 4, 42, 30, 58, 30, 58, 50, 42, 50, 42, 30};
int32_t smellIcon[] = {
    64, 5, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 6, 32, 35, 38, 32, 44,
    32, 50, 35, 56, 38, 62, 38, 68, 35, 6, 32, 50, 38, 47, 44, 47, 50, 50, 56, 53, 62, 53, 68, 50,
    7, 32, 65, 37, 62, 42, 61, 47, 63, 53, 67, 58, 69, 63, 68, 68, 65};
int32_t constantIcon[] = {
    29, 4, 4, 26, 27, 26, 73, 73, 73, 73, 27, 26, 27, 1, 73, 50, 100, 50, 1, 56, 68, 46, 68, 2, 41,
    47, 51, 32, 51, 68};
// Used by both the bend muscle and the muscle for solids; the rotation muscle has its own.
int32_t bendMuscleIcon[] = {
    63, 4, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 0, 50, 25, 50, 10, 30, 55, 31, 49, 34, 43,
    38, 39, 44, 36, 50, 35, 56, 36, 62, 39, 66, 43, 69, 49, 70, 55, 10, 30, 55, 31, 53, 34, 50, 38,
    49, 44, 47, 50, 47, 56, 47, 62, 49, 66, 50, 69, 53, 70, 55};
int32_t rotationMuscleIcon[] = {
    62, 5, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 0, 50, 25, 50, 15, 50, 33, 45, 34, 40, 36,
    36, 40, 34, 45, 33, 50, 34, 55, 36, 60, 40, 64, 45, 66, 50, 67, 55, 66, 60, 64, 64, 60, 66, 55,
    67, 50, 2, 61, 44, 67, 50, 73, 44, 1, 50, 30, 50, 70};
int32_t differentiateIcon[] = {
    24, 3, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 2, 40, 65, 50, 35, 60,
    65};
int32_t fuzzyIcon[] = {
    44, 3, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 12, 28, 65, 35, 65, 42,
    35, 49, 65, 51, 65, 58, 35, 65, 65, 72, 65, 65, 65, 58, 35, 51, 65, 49, 65, 42, 35};
int32_t vectorEyeIcon[] = {
    122, 7, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 12, 30, 50, 31, 47, 33,
    44, 36, 42, 40, 40, 45, 38, 50, 38, 55, 38, 60, 40, 64, 42, 67, 44, 69, 47, 70, 50, 12, 30, 50,
    31, 53, 33, 56, 36, 58, 40, 60, 45, 62, 50, 62, 55, 62, 60, 60, 64, 58, 67, 56, 69, 53, 70, 50,
    16, 59, 50, 58, 47, 56, 44, 53, 42, 50, 41, 47, 42, 44, 44, 42, 47, 41, 50, 42, 53, 44, 56, 47,
    58, 50, 59, 53, 58, 56, 56, 58, 53, 59, 50, 4, 47, 47, 53, 47, 53, 53, 47, 53, 47, 47, 1, 59,
    50, 75, 50};
int32_t channelizeIcon[] = {
    57, 6, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 2, 30, 35, 45, 35, 60,
    50, 2, 30, 50, 45, 50, 60, 50, 2, 30, 65, 45, 65, 60, 50, 8, 60, 46, 62, 54, 64, 46, 66, 54,
    68, 46, 69, 54, 71, 46, 73, 54, 75, 46};
int32_t channelMuxIcon[] = {
    52, 5, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 4, 40, 35, 60, 42, 60,
    58, 40, 65, 40, 35, 1, 50, 25, 50, 38, 8, 28, 46, 30, 54, 31, 46, 32, 54, 34, 46, 36, 54, 37,
    46, 38, 54, 40, 46};
int32_t channelSelectIcon[] = {
    41, 4, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 4, 40, 35, 60, 42, 60,
    58, 40, 65, 40, 35, 5, 28, 46, 30, 54, 33, 46, 35, 54, 38, 46, 40, 54};
int32_t sinusIcon[] = {
    46, 3, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25, 1, 75, 50, 100, 50, 13, 30, 50, 33, 43, 36,
    38, 39, 35, 42, 36, 45, 40, 48, 46, 52, 54, 55, 60, 58, 64, 61, 65, 64, 62, 67, 57, 70, 50};

// One row of builtinClasses, filled by position. The six numbers are all plain ints, so two
// swapped values still compile; check a new row against this order. An input number of -1 is used
// by classes such as D and Ch that take several inputs together. Visual hints are added up: the
// bend muscle's 2 + 4 + 16 + 64 = 86 means no label, drawn at the first part of the joint,
// effector colour and bend. A null icon means that the class brings no picture of its own.
struct BuiltinClass {
  ParamEntry* table;
  const char* description;
  int inputs, output, location, visualHints, shapeTypes, jointShapes;
  int32_t* icon;
};

// Visual hints: 1 invisible, 2 no label, 4 and 8 drawn at the first / second
// part of a joint, 16 effector and 32 sensor colour; 64 bend, 128 rotation and
// 256 linear muscles get their motorised joints in ODE, 512 muscle for solids.
const BuiltinClass builtinClasses[] = {
    {neuronTable.data(), "Standard neuron", -1, 1, 0, 2, 3, 15, nullptr},
    {unipolarNeuronTable.data(),
     "Works like N, but the output value is scaled to 0...+1 instead of -1...+1.\n"
     "Helpful in gate circuits.",
     -1, 1, 0, 0, 3, 15, nullptr},
    {gyroTable.data(),
     "Tilt sensor.\nSignal is proportional to sin(angle) of the stick:\n"
     "0 when the stick is horizontal, +1/-1 when it is vertical.",
     0, 1, 2, 32, 1, 15, gyroIcon},
    {partGyroTable.data(),
     "Tilt sensor.\nSignal is directly proportional to the tilt angle:\n"
     "0 when the X axis of the Part is horizontal, +1/-1 when it is vertical.",
     0, 1, 1, 32, 3, 15, gyroIcon},
    {touchTable.data(),
     "Touch and proximity sensor (Tcontact and Tproximity combined).\n"
     "-1=no contact\n0=just touching\n>0=pressing, the value depends on the force applied "
     "(not in ODE mode)",
     0, 1, 1, 32, 3, 15, touchIcon},
    {touchContactTable.data(),
     "Touch sensor.\n-1=no contact\n0=touching\n>0=pressing (not in ODE mode)",
     0, 1, 1, 32, 3, 15, touchIcon},
    {touchProximityTable.data(),
     "Proximity sensor detecting objects along the X axis.\n"
     "-1=distance is \"r\" or more\n0=zero distance",
     0, 1, 1, 32, 3, 15, touchIcon},
    {smellTable.data(),
     "Smell sensor. Aggregated \"smell of energy\" of all energy objects (creatures and food).\n"
     "Each energy source contributes energy/(distance^2).",
     0, 1, 1, 32, 3, 15, smellIcon},
    {constantTable.data(), "Constant value", 0, 1, 0, 1, 3, 15, constantIcon},
    {bendMuscleTable.data(), "", 1, 0, 2, 2 + 4 + 16 + 64, 1, 15, bendMuscleIcon},
    {rotationMuscleTable.data(), "", 1, 0, 2, 2 + 4 + 16 + 128, 1, 15, rotationMuscleIcon},
    {solidMuscleTable.data(), "", 1, 0, 2, 4 + 16 + 512, 2, 12, bendMuscleIcon},
    {differentiateTable.data(),
     "Calculate the difference between the current and previous input value. "
     "Multiple inputs are aggregated with respect to their weights",
     -1, 1, 0, 0, 3, 15, differentiateIcon},
    {fuzzyTable.data(), "Refer to publications to learn more about this neuron.", -1, 1, 0, 0, 3, 15, fuzzyIcon},
    {vectorEyeTable.data(), "Refer to publications to learn more about this neuron.", 1, 1, 1, 0, 3, 15,
     vectorEyeIcon},
    {visualMotorTable.data(),
     "Must be connected to the VEye and properly set up. Refer to publications to learn more about this "
     "neuron.",
     -1, 1, 0, 0, 3, 15, nullptr},
    {stickyTable.data(), "", 1, 0, 1, 16, 1, 15, nullptr},
    {linearMuscleTable.data(), "", 1, 0, 2, 16 + 256, 1, 15, nullptr},
    {waterTable.data(),
     "Output signal:\n0=on or above the water surface\n1=deeper than 1 below the water surface\n"
     "0..1=in the transient layer",
     0, 1, 1, 32, 3, 15, nullptr},
    {energyTable.data(),
     "The current energy level divided by the initial energy level.\n"
     "Usually falls from 1.0 down to 0.0 (then the creature dies); can rise above 1.0 by eating.",
     0, 1, 0, 32, 3, 15, nullptr},
    {channelizeTable.data(),
     "Combines all input signals into a single multichannel output.\n"
     "ChSel and ChMux are the only neurons that read multiple channels; the others use only the first.",
     -1, 1, 0, 0, 3, 15, channelizeIcon},
    {channelMuxTable.data(),
     "Outputs the channel of the second (multichannel) input selected by the first input "
     "(-1=first channel .. 1=last channel)",
     2, 1, 0, 0, 3, 15, channelMuxIcon},
    {channelSelectTable.data(), "Outputs a single channel (selected by the \"ch\" parameter) from multichannel input",
     1, 1, 0, 0, 3, 15, channelSelectIcon},
    {randomTable.data(), "Generates random noise (subsequent random values in the range of -1..+1)", 0, 1, 0, 0, 3,
     15, nullptr},
    {sinusTable.data(), "Output frequency = f0+input", 1, 1, 0, 0, 3, 15, sinusIcon},
};

}  // namespace

// Lists classes by their short names, which must be spelled exactly as in the tables above;
// renaming a class means changing it here too. The nullptr ends the list, so a loop over it stops
// there and needs no length. Nine of the built-in classes are named; a class added to
// builtinClasses does not get in by itself.
const char* const NeuroClassLibrary::defaultGenActive[] = {"N", "G", "Gpart", "T", "S", "*", "|", "@", "M",
                                                           nullptr};

// Calling this for a second library is fine as far as the data goes: the loop only reads
// builtinClasses and makes new objects.
void addBuiltinNeuroClasses(NeuroClassLibrary& library) {
  // The row order is the order of the addClass calls, so moving a row changes the order in which
  // the library receives the classes. The constructor takes the icon before the visual hints,
  // unlike BuiltinClass, where it comes last. No pointer to the new object is kept here; the
  // library is the only one to receive it.
  for (const BuiltinClass& b : builtinClasses)
    library.addClass(new NeuroClass(b.table, SString(b.description), b.inputs, b.output, b.location, b.icon,
                                    false, b.visualHints, b.shapeTypes, b.jointShapes),
                     true);
}
