// model/neuro_class.cpp - NeuroClass, the descriptor of one kind of neuron.
#include "model/neuro_class.h"

#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include <array>
#include <iterator>

namespace {

constexpr ParamEntry emptyClassRows[] = {
    {"Empty", 1, 0, "Empty", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The header row announces 0 fields and the null row closes the table; the assertion ties that
// number to the rows present, so a field added here without raising it stops the build.
static_assert(paramFieldCountMatches(emptyClassRows));
// Not const: a NeuroClass keeps its table writable.
constinit std::array<ParamEntry, std::size(emptyClassRows)> emptyClassTable = std::to_array(emptyClassRows);

}  // namespace

// Default-built classes all point at the one shared table above, so ownsProperties has to stay
// false for them: freeing it in one destructor would pull it from under the others. The name is
// set by hand and differs from the table's own "Empty".
NeuroClass::NeuroClass()
    : ownsIcon(false),
      name("Invalid"),
      properties(emptyClassTable.data()),
      preferredInputs(0),
      preferredOutput(0),
      preferredLocation(0),
      supportedShapeTypes(0),
      supportedJointShapes(0),
      icon(nullptr),
      visualHints(0) {}

NeuroClass::NeuroClass(ParamEntry* properties, const SString& description, int preferredInputs,
                       int preferredOutput, int preferredLocation, int32_t* icon, bool ownsIcon, int visualHints,
                       int supportedShapeTypes, int supportedJointShapes)
    : ownsIcon(ownsIcon),
      name(properties ? properties[0].name : nullptr),
      longName(properties ? properties[0].id : nullptr),
      description(description),
      properties(properties),
      preferredInputs(preferredInputs),
      preferredOutput(preferredOutput),
      preferredLocation(preferredLocation),
      supportedShapeTypes(supportedShapeTypes),
      supportedJointShapes(supportedJointShapes),
      icon(icon),
      visualHints(visualHints) {}

NeuroClass::~NeuroClass() {
  if (ownsIcon) delete[] icon;
  if (ownsProperties) ParamObject::freeTable(properties);
}

void NeuroClass::setIcon(int32_t* newIcon, bool owned) {
  // Comparing the pointers lets a caller pass the current icon again just to change its ownership,
  // without the array being freed first.
  if (ownsIcon && icon != newIcon) delete[] icon;
  icon = newIcon;
  ownsIcon = owned;
}

void NeuroClass::release() {
  // With two holders at retirement, the first release leaves 1 and the second reaches 0 and
  // deletes. A class that is not retired survives at 0, because its library still owns it. After
  // this call the caller must not touch the class unless it has another hold.
  if (--holders <= 0 && retired) delete this;
}

void NeuroClass::retire(NeuroClass* neuroClass) {
  if (!neuroClass) return;
  if (neuroClass->holders <= 0)
    delete neuroClass;
  else
    neuroClass->retired = true;
}

SString NeuroClass::getSummary() const {
  SString text = description;
  if (text.len() > 0) text += "\n\n";
  text += "Characteristics:\n";
  if (preferredInputs == 0) {
    text += "   does not use inputs\n";
  } else if (preferredInputs < 0) {
    text += "   supports any number of inputs\n";
  } else if (preferredInputs == 1) {
    text += "   uses single input\n";
  } else {
    SString line;
    line.sprintf("   uses %d inputs\n", (int)preferredInputs);
    text += line;
  }
  text += preferredOutput ? "   provides output value\n" : "   does not provide output value\n";
  // A location outside 0 to 2 adds no line to the text.
  switch (preferredLocation) {
    case 0: text += "   does not require location in body\n"; break;
    case 1: text += "   should be located on a Part\n"; break;
    case 2: text += "   should be located on a Joint\n"; break;
    default: break;
  }
  // No target object is given, since only the descriptions in the rows are read here, not property
  // values.
  Param table(properties);
  int count = table.getPropCount();
  if (count > 0) {
    text += "\n\nProperties:\n";
    for (int i = 0; i < count; i++) {
      if (i > 0) text += "\n";
      text += "   ";
      text += table.getFieldName(i);
      text += " (";
      text += table.getId(i);
      text += ") ";
      text += ParamInterface::describeType(table.getType(i));
      const char* help = table.getHelp(i);
      if (help && help[0]) {
        text += " - ";
        text += help;
      }
    }
  }
  return text;
}
