// genetics/f4/geno_f4.h - Geno_f4, the genetic operators of the developmental encoding f4.
//
// Every operation parses the text into an f4_Node tree, works on the tree,
// judges the result by developing it (f4_Cells) and writes the tree back. A
// mutation inserts, deletes or changes one node of a copy of the tree and is
// kept only when the copy develops without any repair; a crossover swaps two
// subtrees of about the same size between copies of the parents.
#pragma once

#include "genetics/geno_operators.h"
#include <vector>

class f4_Node;
class NeuroClass;

class Geno_f4 : public GenoOperators {
 public:
  // The settings table "Genetics: f4" is bound to settings.
  struct Settings {
    double prob[3] = {};     // f4_mut_add, f4_mut_del, f4_mut_mod
    double probadd[5] = {};  // division, connection, neuron property, repetition, simple node
    SString excluded_modifiers;  // f4_mut_exmod
  };

  // Mutation kinds (settings.prob) and added nodes (settings.probadd).
  enum Kind { KIND_ADD, KIND_DELETE, KIND_MODIFY, KIND_COUNT };
  enum Addition { ADD_DIVISION, ADD_CONNECTION, ADD_PROPERTY, ADD_REPETITION, ADD_SIMPLE, ADD_COUNT };
  // Method numbers: the additions by their Addition value, then these.
  static constexpr int METHOD_DELETE = 5;
  static constexpr int METHOD_MODIFY = 6;

  Geno_f4();

  void setDefaults() override;
  // 0, or the 1-based position of the first problem (1 for the whole text).
  int checkValidity(const char* geno, const char* genoname) override;
  // Always GENOPER_OK; a genotype that develops after repairs is rewritten.
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "X"; }
  uint32_t style(const char* geno, int pos) override;

  // Develops the tree under root, repairing it up to `retries` more times:
  // 0 when it develops without repairs, GENOPER_REPAIR when it needed some
  // (the tree holds them), the 1-based position of a problem no repair fixes
  // (-1 when it has none).
  int validateAndRepair(f4_Node* root, int retries);
  // One mutation of the tree under root (a copy): 0 or GENOPER_OPFAIL.
  int mutateOnce(f4_Node* root, int& method);

  Geno_f4::Settings settings;

 private:
  int deleteNode(f4_Node* root, f4_Node* v);
  int modifyNode(f4_Node* root, f4_Node* v);
  int addNode(f4_Node* root, f4_Node* v, int& method);
  int addDivision(f4_Node* root, f4_Node* division);
  void setRandomLink(f4_Node* link, int reference, const std::vector<NeuroClass*>& classes);
  void mutateLink(f4_Node* link, int reference, const std::vector<NeuroClass*>& classes);
  void setRandomProperty(f4_Node* property);
  void mutateRepeatCount(f4_Node* repetition);
  // Swaps a subtree of a (rooted tree) with one of b of about the same size.
  void crossOverOne(f4_Node* a, f4_Node* b, float chg);
};
