// genetics/fH/fh_builder.h - fH_Builder, the handles of one fH genotype: reading, writing and building a Model.
//
// An fH genotype's first line is the number of dimensions N (1 to
// kMaxDimensions); every further non-empty line is one handle, "j:" a stick,
// "n:" a neuron, "c:" a connection, followed by its fields in the single-line
// property form. The first 2N fields are the coordinates x0.., y0.. (names
// optional), then the kind's own properties: for sticks "dn", "fr", "ing",
// "as", "stif", "rotstif", "stam" (as in f0) and "l" (length), for neurons the
// details "d" (empty stands for "N"), for connections the weight "w".
//
// The property tables are built per builder for its N (prepareParams), from
// three run-time property sets; every handle's property object is laid out by
// its kind's table, so the tables outlive the handles that a builder holds.
//
// Building: the sticks are joined into a tree (each stick's y end to the x end
// of its nearest placed stick), each stick becomes a Joint between two Parts
// laid out in 3D by the lengths; neurons sit on their nearest Part or Joint
// and connections join the neurons nearest to their ends.
//
// A builder is used once: filled (parseGenotype, or prepareParams and
// addHandle), then built or written, then destroyed with its handles.
#pragma once

#include "foundation/param/mutable_param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "genetics/fH/fh_connection_handle.h"
#include "genetics/fH/fh_neuron_handle.h"
#include "genetics/fH/fh_stick_handle.h"
#include <memory>
#include <utility>
#include <vector>

class Model;

class fH_Builder {
 public:
  // Larger first lines are refused like a bad one: every table and every
  // handle carries 2N coordinates.
  static constexpr int kMaxDimensions = 100;

  explicit fH_Builder(int dimensions = 0, bool createMapping = false);
  ~fH_Builder();
  fH_Builder(const fH_Builder&) = delete;
  fH_Builder& operator=(const fH_Builder&) = delete;

  // Reads a whole genotype into this empty builder. 0 on success; 1 for a bad
  // first line or no stick; otherwise processLine's result for the first line
  // that fails (the handles before it stay). Logs why.
  int parseGenotype(const SString& genotype);
  // Reads one handle line (without its "\n"); 0, or begin when it cannot be read (logged).
  int processLine(const SString& line, int lineNumber, int begin, int end);
  // Builds the three property tables for dimensions.
  void prepareParams();
  // Appends the handle to the list of its kind; the builder takes it.
  void addHandle(fH_Handle* handle);
  // 0 sticks, 1 neurons, anything else connections.
  const ParamEntry* getParamTab(int type) const;
  // A property object of the kind's table with every field at its default.
  ParamObject* newProperties(int type) const;
  // N, then one line per stick, neuron and connection, default fields left out.
  SString toString();
  // Deletes the neurons whose non-empty details name no active class; returns how many.
  int removeInvalidNeurons();
  // A first line as N: a strict integer from 1 to kMaxDimensions; otherwise false, logged as className.method.
  static bool parseDimensions(const SString& line, int& dimensions, const char* className, const char* method);

  // --- Building (the caller owns the Model; null after logging why) ---
  Model* buildModel(bool usingCheckpoints);
  void buildStickTree();
  // 0, or -1 (logged) when a neuron's class does not exist.
  int developBrain(Model* model, bool createMapping);

  int dimensions;
  bool createMapping;
  std::vector<std::unique_ptr<fH_StickHandle>> sticks;
  std::vector<std::unique_ptr<fH_NeuronHandle>> neurons;
  std::vector<std::unique_ptr<fH_ConnectionHandle>> connections;
  // (parent index or -1, child index) into sticks, one per stick; and the order sticks are placed in.
  std::vector<std::pair<int, int>> stickConnections;
  std::vector<int> stickOrder;

  int handleCount() const { return (int)(sticks.size() + neurons.size() + connections.size()); }

 private:
  // The f0 rows reused in the property sets, copied without their storage;
  // they must outlive the sets.
  ParamEntry copiedRows[9] = {};
  MutableParam stickSet{"Stick handle", "Properties", 1};
  MutableParam neuronSet{"Neuron handle", "Properties", 1};
  MutableParam connectionSet{"Connection handle", "Properties", 1};
  ParamEntry* stickTable = nullptr;  // owned, built by prepareParams
  ParamEntry* neuronTable = nullptr;
  ParamEntry* connectionTable = nullptr;
};
