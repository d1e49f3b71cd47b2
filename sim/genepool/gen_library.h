// sim/genepool/gen_library.h - GenLibrary, the gene pools of one Simulator (script class GenePools); runs fitness formulas.
//
// Old select-then-call scripts: the library keeps a selected pool and a
// current record, which the objects GenePool and Genotype follow. The current
// record is the static record or the selected pool's selected record; it is
// held by a reference, so a script removing it by other means (Genotype.delete,
// GenePool.clear) never leaves the view on a freed record.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/ext_object.h"
#include "sim/genepool/genotype.h"
#include "sim/population/the_library.h"
#include <cstdint>
#include <memory>

class GenGroup;
class Genotype;
class VMachine;
class VMCode;

class GenLibrary : public TheLibrary {
 public:
  GenLibrary(Simulator* simulator, VMachine* vm, VMCode* formulaParent);
  ~GenLibrary() override;

  GenGroup* newGroup();
  GenGroup* getPool(int i) const;
  void selectGroup(int index);
  // False when the index is outside the selected pool (logged).
  bool selectGenotype(int index);
  void removeGroup(int index);
  void clearAll();
  void resetToInitial();
  // Pools from the last down to 1 removed, pool 0 selected.
  void removeAllButFirst();
  // Empties a pool; the selection falls back to the static record when it was selected.
  void clearGroup(int index);
  // Makes the static record current (the selected pool's index -1).
  void selectStatic();
  // The current record; the static one when the selected record has left its pool.
  Genotype* getCurrent();

  double calcBaseFitness(Genotype* genotype);

  void* memberTarget(GroupMember* member) override;

  int32_t getSelectedGroupIndex() const { return selectedGroupIndex; }
  GenGroup* getSelectedGroup() const { return selectedGroup; }
  Genotype& getStaticRecord() { return *staticRecord; }

  Param& getGenePoolsParam() { return genePoolsParam; }
  Param& getGenePoolParam() { return genePoolParam; }
  Param& getGenotypeGroupParam() { return genotypeGroupParam; }
  GenParam& getGenotypeParam() { return genotypeParam; }

  static const ParamEntry* getGenePoolsTable();
  static Param& getIteratorParam();

 private:
  void setCurrent(Genotype* genotype);
  void retarget();

  VMachine* vm;
  VMCode* formulaParent;
  int32_t selectedGroupIndex = -1;
  GenGroup* selectedGroup = nullptr;
  Genotype* staticRecord;
  ExtObject staticHold;   // the static record lives as long as the library
  ExtObject currentHold;  // one counted reference on the current record
  Genotype* current = nullptr;
  Param genePoolsParam;
  Param genePoolParam;
  Param genotypeGroupParam;
  Param thisParam;
  GenParam genotypeParam;
  bool evaluating = false;
};
