// fuzz/genetics/f4_fuzz.cpp - the f4 reader, writer, development with repairs, the f4 converter and the approximate f1 writer on any text.
#include "fuzz/fuzz_support.h"
#include "genetics/f4/f4_cells.h"
#include "genetics/f4/f4_model.h"
#include "genetics/f4/f4_node.h"
#include "genetics/f4/f4_parser.h"
#include "genetics/f4/geno_conv_f40.h"
#include "genetics/geno_operators.h"
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

SString written(const f4_Node* first) {
  char* buffer = GenoOperators::newText("");
  first->writeGenotype(buffer);
  SString text(buffer);
  GenoOperators::freeText(buffer);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  SString text = fuzzText(data, size, 8192);

  std::unique_ptr<f4_Node> root(new f4_Node("?", nullptr, -1));
  int result = f4_parseRec(text.c_str(), 0, root.get());
  f4_Cells plain(text.c_str(), false);
  bool develops = plain.errorCode == 0 && plain.develop() == 0;
  if (result == 0 && root->child1) {
    root->child1->randomNodeWithSize(2, 4);
    std::unique_ptr<f4_Node> copy(root->child1->duplicate());
    if (copy->count() != root->child1->count() || written(copy.get()) != written(root->child1)) abort();
  }
  if (result == 0 && root->child1 && develops && !strchr(text.c_str(), '(')) {
    // A genotype that develops is written stably: the text reads back and is
    // written the same way. Texts with "(" need not be: the closing search
    // treats it as a group, hiding a ">" that ends a chain for the reader, so
    // once the writer closes the open groups at the end the search finds a
    // later ">" and the text between is skipped. Such a text can still
    // develop, as nothing after a repetition of count 0 is developed.
    SString once = written(root->child1);
    std::unique_ptr<f4_Node> again(new f4_Node("?", nullptr, -1));
    if (f4_parseRec(once.c_str(), 0, again.get()) != 0 || !again->child1 || written(again->child1) != once) abort();
  }

  // Development in repair mode, the repair applied, and the repaired tree developed again.
  f4_Cells cells(text.c_str(), true);
  if (cells.errorCode == 0 && cells.develop() == GENOPER_REPAIR) {
    cells.repairTree(cells.ownedTree);
    if (cells.ownedTree->child1) {
      f4_Cells repaired(cells.ownedTree->child1, true);
      repaired.develop();
    }
  }

  MultiMap map;
  GenoConv_f40 f40;
  f40.convert(text, &map, true);
  // What the tests' approximate f4 -> f1 converter does.
  f4_Model approximate;
  if (approximate.buildFromF4(text, false) == 0) {
    SString f1;
    approximate.toF1Genotype(f1);
  }
  return 0;
}
