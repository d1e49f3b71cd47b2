// genetics/f2/f2_elements.h - the records an f2 genotype is read into: joints, neurons, connections and the parts built from them.
//
// Elements refer to one another by index into the converter's lists, so the
// lists may grow while they are filled.
#pragma once

#include "foundation/text/sstring.h"
#include <cfloat>
#include <vector>

class NeuroClass;

// A property that the genotype did not give.
constexpr double F2_UNSET = DBL_MAX;

struct f2_Element {
  int index = 0;  // among the elements of its kind, in text order
  char kind = 0;  // 'j', 'n' or 'c'
  std::vector<double> centre, handle1, handle2;
  int rangeBegin = 0, rangeEnd = 0;  // the line's first offset and the offset of its newline

  f2_Element(int index, char kind, int dimensions)
      : index(index), kind(kind), centre(dimensions), handle1(dimensions), handle2(dimensions) {}
};

struct f2_Joint : f2_Element {
  enum Property { L, DN, FR, ING, AS, STIF, ROTSTIF, STAM, PROPERTY_COUNT };
  static constexpr const char* kPropertyIds[PROPERTY_COUNT] = {"l", "dn", "fr", "ing", "as", "stif", "rotstif", "stam"};

  int firstEnd = -1, secondEnd = -1;  // part indices
  double properties[PROPERTY_COUNT] = {1.0, F2_UNSET, F2_UNSET, F2_UNSET, F2_UNSET, F2_UNSET, F2_UNSET, F2_UNSET};

  using f2_Element::f2_Element;
  int otherEnd(int part) const { return part == firstEnd ? secondEnd : firstEnd; }
};

struct f2_Neuron : f2_Element {
  char attachedKind = 0;  // 'p' or 'j' once attached
  int attachedIndex = -1;
  NeuroClass* neuroClass = nullptr;
  SString classProperties;  // the f0 text after the class name's colon
  int freeInputs = 0;       // 2147483647: any number
  int providesOutput = 0;

  using f2_Element::f2_Element;
};

struct f2_Connection : f2_Element {
  int source = -1, target = -1;  // neuron indices
  double weight = F2_UNSET;

  using f2_Element::f2_Element;
};

struct f2_Part {
  int index = 0;
  std::vector<double> coordinates;
  std::vector<int> joints;  // joint indices, in attaching order
  double x = 0, y = 0, z = 0;

  f2_Part(int index, int dimensions) : index(index), coordinates(dimensions) {}
  // Each coordinate: the mean of the joints' handles at this part.
  void updateCoordinates(const std::vector<f2_Joint>& allJoints);
};
