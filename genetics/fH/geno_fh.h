// genetics/fH/geno_fh.h - Geno_fH, the genetic operators of the handle encoding fH.
//
// Every operation reads the genotype into its own fH_Builder, works on the
// handles and writes the text back (sticks, then neurons, then connections,
// default fields left out). A mutation adds, moves, changes or deletes one
// handle, never the only stick; crossover deals the handles of two parents of
// one dimension count out to two children.
#pragma once

#include "foundation/text/sstring.h"
#include "genetics/geno_operators.h"

class fH_Builder;
class fH_Handle;
class Param;

class Geno_fH : public GenoOperators {
 public:
  // The settings table "Genetics: fH" is bound to settings.
  struct Settings {
    // Relative weights of the mutation kinds; ORDER: addition, handle, property, deletion.
    double operations[4] = {0.3, 0.3, 0.3, 0.1};
    // Shares of an addition; ORDER: stick, neuron, connection.
    double additions[3] = {0.33, 0.33, 0.33};
  };

  enum Method { METHOD_HANDLE = 1, METHOD_PROPERTY = 2, METHOD_DELETION = 3, METHOD_ADD_STICK = 4 };

  Geno_fH();

  // 0 valid; the reader's result when it fails (1 for the first line or no
  // stick, else the 0-based start of the bad line); 1 when a neuron names no class.
  int checkValidity(const char* geno, const char* genoname) override;
  // Drops neurons of unknown classes and rewrites a text that read with
  // warnings; GENOPER_OPFAIL when it cannot be read.
  int validate(char*& geno, const char* genoname) override;
  // chg = 1 / the handle count; method as in Method (4, 5, 6 add a stick,
  // neuron, connection), -1 when every weight is 0. GENOPER_OPFAIL when the
  // text cannot be read or an addition has no kind to add (weights all 0).
  int mutate(char*& geno, float& chg, int& method) override;
  // GENOPER_OPFAIL for unreadable parents or different dimension counts.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "3\nj:"; }
  uint32_t style(const char* geno, int pos) override;

  // One random property of the neuron the details describe ("" is "N").
  static void mutateNeuronDetails(SString& details);

  Geno_fH::Settings settings;

 private:
  // A uniformly chosen handle; the only stick only when it is the only handle.
  static fH_Handle* getRandomHandle(fH_Builder& builder);
  // One coordinate (or, without coordinates, one own property) of the handle.
  static void mutateHandleValues(fH_Builder& builder, fH_Handle* handle, bool coordinates);
  // A Gaussian step in real field i; connection weights by the weight rule.
  static void changeDoubleProperty(int i, Param& view, int handleType);
  // Random points, then one property (a new class for a neuron).
  static void initNewHandle(fH_Builder& builder, fH_Handle* handle);
  static void mutateNeuronHandleDetails(fH_Builder& builder, fH_Handle* handle, bool newClass);
};
