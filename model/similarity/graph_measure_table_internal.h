// model/similarity/graph_measure_table_internal.h - the property table that both graph measures share but for their ids.
#pragma once

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "model/similarity/simil_measure_mds_based.h"
#include <array>

namespace graph_measure_table {

// Reached through the evaluateDistance row below, so object must be the GraphMeasureSettings the
// table's offsets refer to. Its measure pointer is followed unchecked and has to be set before a
// script can make this call. The arguments go on untouched, and reading them is left to
// callEvaluateDistance.
inline void p_evaluateDistance(void* object, ExtValue* arguments, ExtValue* result) {
  static_cast<GraphMeasureSettings*>(object)->measure->callEvaluateDistance(arguments, result);
}

// The pointers are copied into the table as they are, so the strings must live as long as the
// table does; string literals do.
struct Ids {
  // Goes into the name column of the group row, unlike the six property ids from parts on, which
  // open their own rows.
  const char* className;
  const char* group;
  const char* help;
  const char* parts;
  const char* degree;
  const char* neuron;
  const char* geometry;
  const char* fixedZaxis;
  const char* weightedMDS;
};

// The rows over GraphMeasureSettings, with the given ids.
constexpr std::array<ParamEntry, 9> make(const Ids& ids) {
  // Nine rows: the group row, six settings, the evaluateDistance procedure and the null row that
  // ends the table. The 7 in the group row counts the rows between it and the null row, so a new
  // property changes both that number and the array size. In a type text such as "f 0 100 0.1" the
  // numbers are the minimum, the maximum and the default.
  return {{
      {ids.group, 1, 7, ids.className, ids.help, 0, nullptr, nullptr, nullptr},
      {ids.parts, 0, 0, "Weight of parts count", "f 0 100 0", MEMBER_OFFSET(GraphMeasureSettings, partsWeight),
       nullptr, nullptr, "Differing number of parts is also handled by the 'part degree' similarity component."},
      {ids.degree, 0, 0, "Weight of parts' degree", "f 0 100 1",
       MEMBER_OFFSET(GraphMeasureSettings, degreeWeight), nullptr, nullptr, nullptr},
      {ids.neuron, 0, 0, "Weight of neurons count", "f 0 100 0.1",
       MEMBER_OFFSET(GraphMeasureSettings, neuronWeight), nullptr, nullptr, nullptr},
      {ids.geometry, 0, 0, "Weight of parts' geometric distances", "f 0 100 0",
       MEMBER_OFFSET(GraphMeasureSettings, geometryWeight), nullptr, nullptr, nullptr},
      {ids.fixedZaxis, 0, 0, "Fix 'z' (vertical) axis?", "d 0 1 0", MEMBER_OFFSET(GraphMeasureSettings, fixedZaxis),
       nullptr, nullptr, nullptr},
      {ids.weightedMDS, 0, 0, "Should weighted MDS be used?", "d 0 1 0",
       MEMBER_OFFSET(GraphMeasureSettings, weightedMDS), nullptr, nullptr,
       "If activated, weighted MDS with vertex (i.e., Part) degrees as weights is used for 3D alignment of body "
       "structure."},
      {"evaluateDistance", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Evaluate model dissimilarity", "p f(oGeno,oGeno)", 0,
       p_evaluateDistance, nullptr, "Calculates dissimilarity between two models created from Geno objects."},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  }};
}

// The works the graph measures rest on, ending their class help.
#define GRAPH_MEASURE_REFERENCES                                                                                \
  "\n- H. W. Kuhn, The Hungarian method for the assignment problem, Naval Research Logistics Quarterly 2 (1955)" \
  "\n- J. Munkres, Algorithms for the assignment and transportation problems, Journal of SIAM 5 (1957)"       \
  "\n- W. S. Torgerson, Multidimensional scaling: I. Theory and method, Psychometrika 17 (1952)"

}  // namespace graph_measure_table
