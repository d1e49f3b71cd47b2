// genetics/f4/f4_model.h - f4_Model, the Model built from a developed f4 organism.
//
// Each stick cell becomes one Joint and the Part at its far end (the first
// stick also makes the Part it starts from), each neuron cell one Neuro, with
// extra Neuros for its muscle and its sensor inputs. A Part shared by a stick
// and its stick children ends with mass 1 plus the number of those children.
// Every element maps back to the genotype positions that formed its cell.
#pragma once

#include "foundation/text/sstring.h"
#include "model/model.h"
#include <cstdint>

class f4_Cell;
class f4_Cells;

class f4_Model : public Model {
 public:
  // Build codes (errorCode), besides the development codes -1 and -2.
  enum BuildError {
    BUILD_FIRST_PART = -1,          // the first Part of the first stick was not added
    BUILD_SECOND_PART = -2,         // a stick's second Part was not added
    BUILD_JOINT_FIRST_PART = -11,   // the stick's first Part index is out of range
    BUILD_JOINT_SECOND_PART = -12,  // the stick's second Part index is out of range
    BUILD_JOINT = -13,              // the stick's Joint was not added
    BUILD_NEURON_PART = -21,        // the Part index for a neuron is out of range
    BUILD_NEURON = -22,             // a neuron was not added
    BUILD_JOINT_NEURON = -32,       // a Joint-located neuron or a muscle was not added
    BUILD_MUSCLE_INPUT = -33,       // the muscle's input was not added
    BUILD_SENSOR = -34,             // a sensor neuron was not added
    BUILD_CONNECTION = -35,         // a connection was not added
    BUILD_INVALID = -10,            // the Model was not valid when closed
  };

  f4_Model();
  ~f4_Model() override;
  f4_Model(const f4_Model&) = delete;
  f4_Model& operator=(const f4_Model&) = delete;

  // Develops the genotype and builds the Model from its cells; returns
  // errorCode (0 when the Model is valid).
  int buildFromF4(const SString& genotype, bool useCheckpoints);
  // Builds the elements of cell after those of the cells it depends on; 0 or a build code.
  int buildModelRec(f4_Cell* cell);
  // The nearest stick among cell and its ancestors, else the organism's first
  // stick; null (logged) when there is no stick at all.
  f4_Cell* getStick(f4_Cell* cell);
  // The approximate f1 genotype of the cells of the last build.
  void toF1Genotype(SString& out);

  f4_Cells* cells = nullptr;  // owned
  int32_t errorCode = 0;
  int32_t errorPos = -1;

 private:
  int buildStick(f4_Cell* cell);
  int buildNeuron(f4_Cell* cell);
  int buildInputs(f4_Cell* cell);
};
