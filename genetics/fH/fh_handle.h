// genetics/fH/fh_handle.h - the handles of the fH encoding: sticks, neurons and connections as point pairs.
//
// Every handle holds two points x and y in the builder's N-dimensional space
// and a property object laid out by the builder's table for its kind (fields
// 0..N-1 are x, N..2N-1 are y, then the kind's own properties). Nearness
// decides what joins what: a stick's y meets another stick's x, a neuron's y
// meets a connection's x (its source), a connection's y meets a neuron's x
// (its target), and sticks and neurons meet by their centres.
#pragma once

#include <vector>

class ParamObject;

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
