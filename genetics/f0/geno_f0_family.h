// genetics/f0/geno_f0_family.h - Geno_f0Family, the operator slots that f0 and f0s share.
//
// f0 and f0s differ only in their format, shape type, repair, settings and
// choice of mutation methods; each slot reads the text into a Model, works on
// the Model and writes it back through the f0 writer (the model check decides
// validity). The methods of a member are the kinds of f0MutationKinds that it
// has; the family runs every kind but the Part kinds whose work differs, which
// the member runs through the virtual functions below with its settings.
#pragma once

#include "genetics/f0/f0_mutation_kinds.h"
#include "genetics/f0/f0_mutations.h"
#include "genetics/geno_operators.h"
#include "model/model.h"
#include <cstdint>
#include <vector>

class Geno_f0Family : public GenoOperators {
 public:
  // What tells one member of the family from another.
  struct Family {
    f0_Encoding encoding;          // which methods of f0MutationKinds the member has
    const char* format;            // "0" or "0s"
    Model::ShapeType shapeType;
    void (*repair)(Model& m);      // on the open Model before it is closed, and after a mutation that moved Parts
    const char* simplest;          // the getSimplest text
  };

  // GENOPER_OK, or the 1-based position of the first error.
  int checkValidity(const char* geno, const char* genoname) override;
  // Repairs, drops invalid connections and rewrites the text; always
  // GENOPER_OK, quiet about the broken input; an unrepairable text becomes "".
  int validate(char*& geno, const char* genoname) override;
  // The text is replaced only when the mutated Model closes valid.
  int mutate(char*& geno, float& chg, int& method) override;
  // One child: g1 := the child, g2 := ""; chg2 is not written.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override;
  uint32_t style(const char* geno, int pos) override;

  // One mutation of the open Model m in place. method is set as soon as it is
  // drawn (-1 when every weight is 0), also when the method then fails. An
  // empty Model always gets method 0, which adds a Part in every member.
  bool mutateModel(Model& m, float& chg, int& method);

  // The number of the member's method of that kind, or -1 when it has none.
  int methodOf(f0_MutationKind kind) const;

 protected:
  explicit Geno_f0Family(const Family& family);

  // The switches and weights the shared mutation methods read.
  virtual f0_MutationContext context() const = 0;
  // The relative weights of the mutation methods, by method number.
  virtual const double* methodWeights() const = 0;
  // F0_ADD_PART, F0_PART_POSITION and the member's own Part kinds on the open
  // Model; false when there was nothing to work on.
  virtual bool mutatePart(Model& m, f0_MutationKind kind, int& change) = 0;
  // The shape given to the Joints that addJoint makes.
  virtual int newJointShape() = 0;

 private:
  // The kind on the open Model; false when it found nothing to work on.
  bool runKind(Model& m, f0_MutationKind kind, int& change);
  // Joins two random Parts that have no Joint yet; fails with fewer than 2
  // Parts or when the drawn pair is joined already.
  bool addJoint(Model& m, int& change);

  const Family& family;
  std::vector<f0_MutationKind> methods;  // the kind of each method, by method number
};
