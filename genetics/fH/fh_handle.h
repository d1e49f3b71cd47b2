// genetics/fH/fh_handle.h - the handles of the fH encoding: sticks, neurons and connections as point pairs.
//
// Every handle holds two points x and y in the builder's N-dimensional space
// and a property object laid out by the builder's table for its kind (fields
// 0..N-1 are x, N..2N-1 are y, then the kind's own properties). Nearness
// decides what joins what: a stick's y meets another stick's x, a neuron's y
// meets a connection's x (its source), a connection's y meets a neuron's x
// (its target), and sticks and neurons meet by their centres.
#pragma once

#include "foundation/containers/multi_range.h"
#include <vector>

class Joint;
class Model;
class Neuro;
class ParamObject;
class Part;

class fH_Handle {
 public:
  enum Type { STICK = 0, NEURON = 1, CONNECTION = 2 };

  fH_Handle(int type, int dimensions, int begin, int end);
  virtual ~fH_Handle();
  fH_Handle(const fH_Handle&) = delete;
  fH_Handle& operator=(const fH_Handle&) = delete;

  // Distance to other by the rule of the two kinds; NaN for kinds never compared.
  virtual double distance(const fH_Handle& other) const = 0;

  // Reads x and y from the object's fields and takes the object as this
  // handle's properties (an earlier, different object is deleted).
  void loadProperties(ParamObject* object);
  // Takes the object as this handle's properties and writes x and y into it (clamped to the fields' range).
  void saveProperties(ParamObject* object);

  int dimensions;
  int type;
  std::vector<double> x, y;
  int begin, end;  // genotype positions the handle came from
  ParamObject* properties = nullptr;  // owned

 protected:
  // distance between the centres (x + y) / 2 of both handles.
  double centreDistance(const fH_Handle& other) const;
};

// Euclidean distance over the common coordinates.
double fH_vectorDistance(const std::vector<double>& a, const std::vector<double>& b);

class fH_StickHandle : public fH_Handle {
 public:
  fH_StickHandle(int dimensions, int begin, int end);
  double distance(const fH_Handle& other) const override;

  // A Part whose density, friction, ingestion and assimilation are the means
  // over this stick and the further ones; with mapping it maps to all their ranges.
  Part* createPart(const std::vector<fH_StickHandle*>& further, Model* model, bool createMapping);
  // The Joint between firstPart and secondPart with this stick's stiffness,
  // rotation stiffness and stamina; null when a Part is missing.
  Joint* createJoint(Model* model, bool createMapping);

  Part* firstPart = nullptr;   // owned by the Model
  Part* secondPart = nullptr;  // owned by the Model
  Joint* joint = nullptr;      // owned by the Model
  std::vector<double> firstPoint, secondPoint;
};

class fH_NeuronHandle : public fH_Handle {
 public:
  fH_NeuronHandle(int dimensions, int begin, int end);
  double distance(const fH_Handle& other) const override;

  Neuro* neuron = nullptr;  // owned by the Model
};

class fH_ConnectionHandle : public fH_Handle {
 public:
  fH_ConnectionHandle(int dimensions, int begin, int end);
  double distance(const fH_Handle& other) const override;
};
