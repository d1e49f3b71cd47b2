// genetics/f4/geno_f4.cpp - f4 check, repair, mutation, crossover and colouring on the genotype tree.
#include "genetics/f4/geno_f4.h"

#include "foundation/param/member_offset.h"
#include "foundation/math/random_generator.h"
#include "genetics/f1/f1_reader.h"
#include "genetics/f4/f4_cells.h"
#include "genetics/f4/f4_node.h"
#include "genetics/f4/f4_parser.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {


// Checks, repairs, mutates, crosses and colours f4 genotypes. All but the colouring parse the text
// into an f4_Node tree under a "?" root, work on that tree and write any new text from
// root->child1. Mutation edits a duplicate and keeps it only if validateAndRepair finds nothing to
// repair, so the editing methods may fail halfway. This table ties the settings to parameters;
// prob and probadd are the weights that mutateOnce and addNode draw with.
constexpr ParamEntry f4SettingsTable[] = {
    {"Genetics: f4", 1, 9, "Genetics: f4", nullptr, 0, nullptr, nullptr, nullptr},
    {"f4_mut_add", 0, 0, "Add node", "f 0 100 50", MEMBER_OFFSET(Geno_f4::Settings, prob[0]), nullptr, nullptr,
     "mutation: probability of adding a node"},
    {"f4_mut_add_div", 0, 0, "- add division", "f 0 100 20", MEMBER_OFFSET(Geno_f4::Settings, probadd[0]), nullptr, nullptr,
     "add node mutation: probability of adding a division"},
    {"f4_mut_add_conn", 0, 0, "- add connection", "f 0 100 15", MEMBER_OFFSET(Geno_f4::Settings, probadd[1]), nullptr, nullptr,
     "add node mutation: probability of adding a neural connection"},
    {"f4_mut_add_neupar", 0, 0, "- add neuron property", "f 0 100 5", MEMBER_OFFSET(Geno_f4::Settings, probadd[2]), nullptr, nullptr,
     "add node mutation: probability of adding a neuron property/modifier"},
    {"f4_mut_add_rep", 0, 0, "- add repetition", "f 0 100 10", MEMBER_OFFSET(Geno_f4::Settings, probadd[3]), nullptr, nullptr,
     "add node mutation: probability of adding a repetition"},
    {"f4_mut_add_simp", 0, 0, "- add simple node", "f 0 100 50", MEMBER_OFFSET(Geno_f4::Settings, probadd[4]), nullptr, nullptr,
     "add node mutation: probability of adding a random, simple gene"},
    {"f4_mut_del", 0, 0, "Delete node", "f 0 100 20", MEMBER_OFFSET(Geno_f4::Settings, prob[1]), nullptr, nullptr,
     "mutation: probability of deleting a node"},
    {"f4_mut_mod", 0, 0, "Modify node", "f 0 100 30", MEMBER_OFFSET(Geno_f4::Settings, prob[2]), nullptr, nullptr,
     "mutation: probability of changing a node"},
    {"f4_mut_exmod", 0, 0, "Excluded modifiers", "s 0 30", MEMBER_OFFSET(Geno_f4::Settings, excluded_modifiers), nullptr, nullptr,
     "Modifiers that will not be added nor deleted during mutation\n(all: LlRrCcQqFfMmIiEeWwAaSsDdGgBb)"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 9 in the table's first row is the number of setting rows below it, so adding or removing a
// setting changes that number too.
static_assert(paramFieldCountMatches(f4SettingsTable));


// ORDER: Addition values, then METHOD_DELETE and METHOD_MODIFY.
const char* const METHOD_NAMES[] = {
    "added division",    "added neural connection", "added neuron property", "added repetition gene",
    "added a simple node", "deleted a node",        "modified a node",
};

constexpr int kMutationAttempts = 20;
constexpr int kRepairRetries = 20;
constexpr int kMutantRepairRetries = 10;
constexpr int kDeleteDraws = 10;
constexpr int kModifyDraws = 20;
constexpr int kMaxRepeatCount = 19;
const char kF4Alphabet[] = "LlRrCcQqFfMmIiEeWwAaSsDdGgBb,[]:+-/!=|@*0123456789.XN<># \t";
const std::string kSimpleNodes = std::string(F1_MODIFIERS) + ",";

double uniform() { return getRandomGenerator().nextUnit(); }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A parsed text under its own root; ok when the parse read the whole text
// into one chain.
struct ParsedTree {
  // root owns the tree before parsing starts, so nodes that f4_parseRec leaves behind on an error
  // are freed with it.
  explicit ParsedTree(const char* text) : root(new f4_Node("?", nullptr, -1)) {
    result = f4_parseRec(text, 0, root.get());
  }
  bool ok() const { return result == 0 && root->childCount() == 1; }
  std::unique_ptr<f4_Node> root;
  int result;
};

NeuroClass* classNamedBy(const f4_Node* node) {
  const char* cursor = node->name.c_str();
  return GenoOperators::matchNeuroClassPrefix(cursor);
}

// The classes named by the nodes under root in preorder; reference gets the
// index of the last one at or before that node (-1 when none). One walk, not
// one nodeAt per node.
std::vector<NeuroClass*> classesUpTo(f4_Node* root, const f4_Node* ref, int& reference) {
  std::vector<NeuroClass*> classes;
  reference = -1;
  std::vector<f4_Node*> pending{root};
  while (!pending.empty()) {
    f4_Node* n = pending.back();
    pending.pop_back();
    if (NeuroClass* cls = classNamedBy(n)) classes.push_back(cls);
    if (n == ref) reference = (int)classes.size() - 1;
    // The list is a stack, so child2 goes in first for child1 to come out first, which gives
    // preorder. For a "<" with an N in each branch, a ref right after the first N gets reference 0
    // and one after the second gets 1.
    if (n->child2) pending.push_back(n->child2);
    if (n->child1) pending.push_back(n->child1);
  }
  return classes;
}

// Puts node between v and v's parent: node takes v's slot, v becomes node's child1.
void insertAbove(f4_Node* v, f4_Node* node) {
  f4_Node* p = v->parent;
  // v must leave its slot first: addChild then puts node into that slot, while with both slots of
  // p taken it would refuse node.
  p->removeChild(v);
  node->position = p->position;
  p->addChild(node);
  node->addChild(v);
}

}  // namespace

Geno_f4::Geno_f4() {
  supported_format = "4";
  par.setup(f4SettingsTable, &settings);
  for (const char* m : METHOD_NAMES) mutation_method_names.push_back(m);
  par.setDefaults();
  // Runs after par.setDefaults so that the excluded modifiers set here are the ones that stand.
  setDefaults();
}

void Geno_f4::setDefaults() { settings.excluded_modifiers = "EeWwAaSsDdGgBb"; }

// Returns 0, or a 1-based error position: the parser's own, or errorPos + 1, so a fault at index 4
// gives 5. A genotype that merely needs repair counts as an error here.
int Geno_f4::checkValidity(const char* geno, const char*) {
  ParsedTree tree(geno);
  if (tree.result != 0) return tree.result;
  if (tree.root->childCount() != 1) return 1;
  f4_Cells cells(tree.root->child1, false);
  cells.develop();
  if (cells.errorCode == GENOPER_OPFAIL || cells.errorCode == GENOPER_REPAIR)
    return cells.errorPos >= 0 ? cells.errorPos + 1 : 1;
  return 0;
}

// Develops the tree afresh in each round and repairs it until a round finds no fault. The result
// is 0 only if the first round found none; after a repair it is GENOPER_REPAIR, even when the
// retries run out and the last repair was not developed again. With retries 20 there are at most
// 21 rounds.
int Geno_f4::validateAndRepair(f4_Node* root, int retries) {
  bool repaired = false;
  while (true) {
    if (!root->child1) return GENOPER_OPFAIL;  // a repair left nothing to develop
    f4_Cells cells(root->child1, true);
    int code = cells.develop();
    if (code == GENOPER_OPFAIL) return cells.errorPos >= 0 ? cells.errorPos + 1 : GENOPER_OPFAIL;
    if (code == 0) return repaired ? GENOPER_REPAIR : 0;
    cells.repairTree(root);
    repaired = true;
    if (retries-- <= 0) return GENOPER_REPAIR;
  }
}

// Rewrites geno only after a repair; a text that fails to parse or develop stays as it was, and
// the result is GENOPER_OK either way.
int Geno_f4::validate(char*& geno, const char*) {
  ParsedTree tree(geno);
  if (tree.ok() && validateAndRepair(tree.root.get(), kRepairRetries) == GENOPER_REPAIR && tree.root->child1)
    tree.root->child1->writeGenotype(geno);
  return GENOPER_OK;
}

int Geno_f4::mutate(char*& geno, float& chg, int& method) {
  ParsedTree tree(geno);
  if (!tree.ok()) return GENOPER_OPFAIL;
  // One node's share of the tree, ">" nodes included: "X" parses to X and ">", so chg is 0.5.
  chg = 1.0f / (float)tree.root->child1->count();
  for (int attempt = 0; attempt < kMutationAttempts; attempt++) {
    std::unique_ptr<f4_Node> copy(tree.root->duplicate());
    // Only 0 passes, so a copy that needed a repair counts as a failed attempt. geno is not
    // touched before an attempt succeeds.
    if (mutateOnce(copy.get(), method) == GENOPER_OK && validateAndRepair(copy.get(), kMutantRepairRetries) == 0) {
      copy->child1->writeGenotype(geno);
      return GENOPER_OK;
    }
  }
  return GENOPER_OPFAIL;
}

int Geno_f4::mutateOnce(f4_Node* root, int& method) {
  f4_Node* v = root->child1->randomNode();
  switch (pickWeightedIndex(settings.prob, KIND_COUNT)) {
    case KIND_ADD:
      return addNode(root, v, method);
    case KIND_DELETE:
      method = METHOD_DELETE;
      return deleteNode(root, v);
    case KIND_MODIFY:
      method = METHOD_MODIFY;
      return modifyNode(root, v);
    default:
      method = -1;
      return GENOPER_OPFAIL;
  }
}

// Takes v out and lets one of its subtrees fill the place. The genotype's first node is never
// removed. If the draws end on another node without children, the tree stays unchanged and the
// call still succeeds.
int Geno_f4::deleteNode(f4_Node* root, f4_Node* v) {
  auto removable = [root](const f4_Node* n) { return n->parent && n->parent != root; };
  for (int draw = 0; draw < kDeleteDraws && !(removable(v) && v->child1); draw++) v = root->child1->randomNode();
  if (!removable(v)) return GENOPER_OPFAIL;
  f4_Node* parent = v->parent;
  if (v->childCount() == 0) return GENOPER_OK;
  f4_Node* kept;
  if (v->childCount() == 1) {
    kept = v->child1 ? v->child1 : v->child2;
  } else {
    kept = randomIndex(2) == 0 ? v->child1 : v->child2;
  }
  // The kept subtree must be unhooked from v, because deleting v deletes both subtrees still
  // attached to it.
  if (kept == v->child1)
    v->child1 = nullptr;
  else
    v->child2 = nullptr;
  parent->removeChild(v);
  parent->addChild(kept);
  delete v;  // with the other subtree, if any
  return GENOPER_OK;
}

// Only "<", "[" and "#" nodes can change; others are drawn again, up to 20 nodes in all, counting
// the given v.
int Geno_f4::modifyNode(f4_Node* root, f4_Node* v) {
  for (int draw = 0; draw < kModifyDraws; draw++) {
    if (draw > 0) v = root->child1->randomNode();
    char c = v->name.empty() ? 0 : v->name[0];
    if (c == '<') {
      std::swap(v->child1, v->child2);
      return GENOPER_OK;
    }
    if (c == '[') {
      int reference;
      std::vector<NeuroClass*> classes = classesUpTo(root, v, reference);
      if (reference < 0) return GENOPER_OPFAIL;
      mutateLink(v, reference, classes);
      return GENOPER_OK;
    }
    if (c == '#') {
      mutateRepeatCount(v);
      return GENOPER_OK;
    }
  }
  return GENOPER_OPFAIL;
}

// The drawn index is both the case and the reported method. insertAbove makes v, with all below
// it, child1 of the new node.
int Geno_f4::addNode(f4_Node* root, f4_Node* v, int& method) {
  method = pickWeightedIndex(settings.probadd, ADD_COUNT);
  f4_Node* p = v->parent;
  switch (method) {
    case ADD_DIVISION: {
      f4_Node* division = new f4_Node('<', nullptr, -1);
      insertAbove(v, division);
      return addDivision(root, division);
    }
    case ADD_CONNECTION: {
      if (!classNamedBy(p)) return GENOPER_OK;
      f4_Node* link = new f4_Node('[', nullptr, -1);
      insertAbove(v, link);
      int reference;
      std::vector<NeuroClass*> classes = classesUpTo(root, p, reference);
      if (reference < 0) return GENOPER_OPFAIL;
      setRandomLink(link, reference, classes);
      return GENOPER_OK;
    }
    case ADD_PROPERTY: {
      f4_Node* property = new f4_Node(':', nullptr, -1);
      insertAbove(v, property);
      setRandomProperty(property);
      return GENOPER_OK;
    }
    case ADD_REPETITION: {
      f4_Node* repetition = new f4_Node('#', nullptr, -1);
      repetition->ivalue = 2;
      insertAbove(v, repetition);
      // v's chain with its own ">" is now the body in child1, so this ">" becomes child2, an empty
      // continuation.
      repetition->addChild(new f4_Node('>', nullptr, p->position));
      return GENOPER_OK;
    }
    case ADD_SIMPLE: {
      int i = getRandomCharNotIn(kSimpleNodes.c_str(), settings.excluded_modifiers.c_str());
      if (i < 0) return GENOPER_OPFAIL;  // every simple node is excluded
      insertAbove(v, new f4_Node(kSimpleNodes[(size_t)i], nullptr, -1));
      return GENOPER_OK;
    }
    default:
      method = -1;
      return GENOPER_OK;
  }
}

// division already holds the old chain in child1, so the new branch grows in child2: an X, or a
// random neuron with one link if its preferred inputs are not 0. The last swap puts the new branch
// first about half the time.
int Geno_f4::addDivision(f4_Node* root, f4_Node* division) {
  f4_Node* p = division->parent;
  f4_Node* last;
  if (uniform() < 0.5) {
    last = new f4_Node('X', division, p->position);
  } else {
    NeuroClass* cls = getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
    last = new f4_Node(cls ? cls->getName().c_str() : "X", division, p->position);
    if (cls && cls->getPreferredInputs() != 0) {
      int reference;
      std::vector<NeuroClass*> classes = classesUpTo(root, p, reference);
      // The new branch still lacks its ">" here; mutate discards the copy on failure, so the
      // half-built tree goes no further.
      if (reference < 0) return GENOPER_OPFAIL;
      last = new f4_Node('[', last, p->position);
      setRandomLink(last, reference, classes);
    }
  }
  new f4_Node('>', last, p->position);
  if (randomIndex(2) == 0) std::swap(division->child1, division->child2);
  return GENOPER_OK;
}

// A new link is relative by its default ivalue of 0, so the second branch sets only the offset; it
// also serves when no sensor class is found. Reference 3 and a drawn index of 1 give offset 2.
void Geno_f4::setRandomLink(f4_Node* link, int reference, const std::vector<NeuroClass*>& classes) {
  NeuroClass* sensor = nullptr;
  if ((float)uniform() < 0.35f) sensor = getRandomNeuroClassWithOutputNoInputs(Model::SHAPETYPE_BALL_AND_STICK);
  if (sensor) {
    link->ivalue = f4_Node::kLinkSensor;
    link->svalue = sensor->getName().c_str();
    link->ivalue2 = 0;
  } else {
    link->ivalue2 = reference - getRandomIndexWithOutput(classes);
  }
  link->fvalue = getMutatedNeuronConnectionWeight(link->fvalue);
}

// Turning into a sensor link takes the 0.1 case and then the 0.2 test, about 2 in 100, and nothing
// here turns it back. The offset case leaves a sensor link unchanged.
void Geno_f4::mutateLink(f4_Node* link, int reference, const std::vector<NeuroClass*>& classes) {
  static const double weights[] = {0.1, 0.3, 0.6};
  switch (pickWeightedIndex(weights, 3)) {
    case 0: {
      if ((float)uniform() >= 0.2f) break;
      if (NeuroClass* sensor = getRandomNeuroClassWithOutputNoInputs(Model::SHAPETYPE_BALL_AND_STICK)) {
        link->ivalue = f4_Node::kLinkSensor;
        link->svalue = sensor->getName().c_str();
        link->ivalue2 = 0;
      }
      break;
    }
    case 1:
      if (link->ivalue == f4_Node::kLinkRelative) link->ivalue2 = reference - getRandomIndexWithOutput(classes);
      break;
    case 2:
      link->fvalue = getMutatedNeuronConnectionWeight(link->fvalue);
      break;
  }
}

void Geno_f4::setRandomProperty(f4_Node* property) {
  property->ivalue2 = randomIndex(2);
  // The min keeps the index within the three characters, so the string's ending null is never
  // picked.
  property->ivalue = "!=/"[std::min(randomIndex(3), 2)];
}

void Geno_f4::mutateRepeatCount(f4_Node* repetition) {
  // Added in 64 bits because the largest int32_t plus 1 would overflow. The clamp holds a count of
  // 1 at 1 when lowered, and brings a parsed 50 straight down to 19.
  int64_t count = (int64_t)repetition->ivalue + ((float)uniform() < 0.5f ? 1 : -1);
  repetition->ivalue = (int32_t)std::clamp<int64_t>(count, 1, kMaxRepeatCount);
}

int Geno_f4::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  ParsedTree first(g1), second(g2);
  if (!first.ok() || !second.ok()) return GENOPER_OPFAIL;
  chg1 = (float)(uniform() * 0.8 + 0.1);
  chg2 = (float)(uniform() * 0.8 + 0.1);
  // The first child takes a subtree of the second parent; the second child
  // starts from the second parent as that exchange left it.
  std::unique_ptr<f4_Node> child1(first.root->duplicate());
  crossOverOne(child1.get(), second.root.get(), chg1);
  std::unique_ptr<f4_Node> child2(second.root->duplicate());
  crossOverOne(child2.get(), first.root.get(), chg2);
  replaceText(g1, "");
  replaceText(g2, "");
  if (child1->child1) child1->child1->writeGenotype(g1);
  if (child2->child1) child2->child1->writeGenotype(g2);
  return (*g1 || *g2) ? GENOPER_OK : GENOPER_OPFAIL;
}

// Swaps a subtree of a with one of b, both sought in a size window computed from a alone. With 25
// nodes in a and chg 0.5, n is 12.5 and the window is 10 to 14. When no draw fits, the last one is
// used, so other sizes can occur.
void Geno_f4::crossOverOne(f4_Node* a, f4_Node* b, float chg) {
  float n = (float)a->count() * (1 - chg);
  int minCount = (int)(0.9f * n - 1);
  int maxCount = (int)(1.1f * n + 1);
  f4_Node* x = a->child1->randomNodeWithSize(minCount, maxCount);
  f4_Node* y = b->child1->randomNodeWithSize(minCount, maxCount);
  f4_Node* px = x->parent;
  f4_Node* py = y->parent;
  // Both subtrees come out before either goes in, since addChild needs a free slot; it also resets
  // the parent, hence the saved px and py.
  px->removeChild(x);
  py->removeChild(y);
  px->addChild(y);
  py->addChild(x);
}

uint32_t Geno_f4::style(const char* geno, int pos) {
  // strnlen reads at most pos + 1 bytes, and a pos at or past the end gives 0. So c is never null
  // below, where strchr would match it.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return 0;
  char c = geno[pos];
  const uint32_t grey = genStyleRGB(100, 100, 100);
  uint32_t style;
  if (!isLetter(c) && !strchr(kF4Alphabet, c)) {
    style = GENSTYLE_UNDERLINE;
  } else if (c == 'X' || c == ' ') {
    style = 0;
  } else if (c == 'N') {
    style = genStyleRGB(0, 200, 0);
  } else if (c == '<') {
    style = genStyleRGB(0, 0, 200) | GENSTYLE_BOLD;
  } else if (c == '>') {
    style = genStyleRGB(0, 0, 100);
  } else if ((c >= '0' && c <= '9') || c == '.' || c == ',' || strchr(F1_MODIFIERS, c)) {
    style = grey;
  } else if (strchr("[]:+-/!=", c)) {
    style = genStyleRGB(0, 150, 0);
  } else {
    style = GENSTYLE_UNCLASSIFIED;
  }
  if (isLetter(c)) {
    // A letter inside a name: a class name after ":" or "[" when it starts upper case.
    int j = pos - 1;
    while (j >= 0 && isLetter(geno[j])) j--;
    // For the p in "[Gp:1]", j stops at "[" and the letter after it is G, so p gets the class name
    // colour. Letters that run back to the start of the text leave j at -1 and keep the colour
    // chosen above.
    if (j >= 0) {
      bool className = (geno[j] == ':' || geno[j] == '[') && geno[j + 1] >= 'A' && geno[j + 1] <= 'Z';
      style = className ? genStyleRGB(150, 0, 150) | GENSTYLE_ITALIC : grey;
    }
  }
  return style;
}
