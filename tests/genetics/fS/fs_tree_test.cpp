// tests/genetics/fS/fs_tree_test.cpp - tests of fS_Tree: reading, writing and building fS genotypes.
#include "genetics/fS/fs_tree.h"

#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tables.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <set>
#include <string>
#include <thread>

namespace {

// The header is 10 characters long, so the first node of a text built from it lies at position 10.
// The positions expected further down count from there.
const std::string kParams = "1.1,0,0.4:";

// A text that starts with no digit and no ":" is a node text after the default genotype parameters.
SString genotype(const std::string& text) {
  // Empty text does not count as whole, so it becomes the bare header. The cast matters because
  // isdigit is undefined for negative char values.
  bool whole = !text.empty() && (isdigit((unsigned char)text[0]) || text[0] == ':');
  return SString((whole ? text : kParams + text).c_str());
}

struct Fault {
  std::string message;
  // Stays -1 when nothing was thrown, which keeps "no fault" apart from a fault reported at
  // position 0.
  int position = -1;
};

// Runs the constructor alone, so it sees what reading a text reports, not what writing it does. A
// text that parses gives an empty message and -1, which no row of a fault table expects.
Fault faultOf(const std::string& text) {
  try {
    fS_Tree tree(genotype(text));
  } catch (const fS_Exception& e) {
    return {e.what(), e.position};
  }
  return {};
}

// Runs body on a new thread with a 256 KiB stack and waits for it.
}  // namespace

TEST(FsTree, WritesBackInItsOwnForm) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {":C", "1.1,0,0.4:C"},
      {"1.1,7,0.4:C", "1.1,1,0.4:C"},
      {"1.1,,0.4:C", "1.1,0,0.4:C"},
      {"1.1:C", "1.1,0,0.4:C"},
      {"2.5,1,0.25,junk:C", "2.5,1,0.25:C"},
      {"C{x=0.80599}", "1.1,0,0.4:C{x=0.806}"},
      {"CE", "1.1,0,0.4:CE"},
      {"C(E)", "1.1,0,0.4:CE"},
      {"C(E,R)", "1.1,0,0.4:C(E,R)"},
      {"C(E(R,R),E)", "1.1,0,0.4:C(E(R,R),E)"},
      {"iIC", "1.1,0,0.4:C"},
      {"sC", "1.1,0,0.4:sC"},
      {"BC", "1.1,0,0.4:bC"},
      {"bcC", "1.1,0,0.4:cC"},
      {"SfIFFC", "1.1,0,0.4:FISC"},
      {"ssfC", "1.1,0,0.4:fssC"},
      {"C[]", "1.1,0,0.4:C[N]"},
      {"C[N;]", "1.1,0,0.4:C[N;N]"},
      {"C[N,0:1.0,0:2]", "1.1,0,0.4:C[N,0:2.0]"},
      {"C[N,1:-0.5,0;N]", "1.1,0,0.4:C[N,0,1:-0.5;N]"},
      {"C[N:in=0.5,0;N]", "1.1,0,0.4:C[N:in=0.5,0;N]"},
      {"C{x=1,x=2}", "1.1,0,0.4:C{x=2}"},
      {"C{x=1.5abc}", "1.1,0,0.4:C{x=1.5}"},
      {"C{z=1,tz=-0.5,f=2,s=1e9}", "1.1,0,0.4:C{f=2,s=1e+09,tz=-0.5,z=1}"},
      {"C(E{x=1}", "1.1,0,0.4:C"},
      {"1.1,0,0.4:FFE[N,1:2.5;N]{s=1.2}(bC{x=0.5},cR)", "1.1,0,0.4:FFE[N,1:2.5;N]{s=1.2}(bC{x=0.5},cR)"},
  };
  for (const Case& c : cases) {
    try {
      fS_Tree tree(genotype(c.text));
      EXPECT_STREQ(tree.toString().c_str(), c.written) << c.text;
    } catch (const fS_Exception& e) {
      // Catching inside the loop names the failing row and lets the remaining rows run.
      ADD_FAILURE() << c.text << ": " << e.what() << " at " << e.position;
    }
  }
}

TEST(FsTree, FaultsAndTheirPositions) {
  const std::string branches = "The number of branch start signs does not equal the number of branch end signs";
  struct Case {
    const char* text;
    std::string message;
    int position;
  };
  // Positions are absolute, header included, and each kind of fault has its own anchor. A bad key
  // is reported at the sign before it: in "C{x=1,q=1}" that is the comma at 15. A bad value is
  // reported at its "=", so "C{tx=inf}" gives 14. A bad neuron is reported at its first character,
  // and an input index without a neuron at 0.
  const Case cases[] = {
      {"1.1,0,0.4", "Genotype parameters missing", 0},
      {"1", "Genotype parameters missing", 0},
      {"1.1,0,0.4:", "Part type missing", 10},
      {"C(E,E)E", branches, 11},
      {"C(E))E", branches, 15},
      {"C(E))", branches, 11},
      {"C((E)", branches, 11},
      {"C(E,(R,R)", branches, 11},
      {"C{}", "Parameter separator expected", 11},
      {"C{x}", "Parameter separator expected", 11},
      {"C{x=1,}", "Parameter separator expected", 11},
      {"C{x=1,q=1}", "Invalid parameter key", 15},
      {"C{q=1}", "Invalid parameter key", 11},
      {"C{x=0}", "Invalid value of radius parameter", 13},
      {"C{y=-1}", "Invalid value of radius parameter", 13},
      {"C{s=0}", "Invalid value of radius parameter", 13},
      {"C{x=}", "Invalid numeric value", 13},
      {"C{x=nan}", "Invalid numeric value", 13},
      {"C{tx=inf}", "Invalid numeric value", 14},
      {"C{x=1e999}", "Invalid numeric value; out of range", 13},
      {"C{x=1", "Lacking param end sign", 11},
      {"C[N", "Lacking neuro end sign", 11},
      {"C[Q]", "Invalid numeric value", 12},
      {"C[N;N,0:x]", "Invalid numeric value", 14},
      {"C[N,0:nan]", "Invalid numeric value", 12},
      {"C[N,1]", "Invalid neuron input", 0},
      {"C[N,-1]", "Invalid numeric value", 12},  // no digit after the ",": all of it is read as inputs
      {"C[N,1e10]", "Invalid neuron input", 0},
      {"C[N,0;N,2]", "Invalid neuron input", 0},
      {"C ", "Part type missing", 11},
      {"C\n", "Part type missing", 11},
      {"aC", "Invalid modifier", 10},
      {"bxC", "Invalid modifier", 11},
      {"C(E,x)", "Part type missing", 14},
      {"1,0,nan:C", "Invalid numeric value", 0},
      {"1.1,0,x:C", "Invalid numeric value", 0},
      {"1e999:C", "Invalid numeric value; out of range", 0},
  };
  LogCapture log;
  for (const Case& c : cases) {
    Fault f = faultOf(c.text);
    EXPECT_EQ(f.message, c.message) << c.text;
    EXPECT_EQ(f.position, c.position) << c.text;
  }
}

TEST(FsTree, NodesNeuronsAndTheirOrder) {
  // Node order is depth first: E, then bC, its child R, then cR. Neurons are numbered through the
  // whole tree in that order, so the "0" in the last branch means the root's first neuron, and "G"
  // has index 2.
  fS_Tree tree(genotype("1.1,0,0.4:FFiE[N,1:2.5;N]{s=1.2}(bC[G]{x=0.5}R,cR[N,0])"));
  std::vector<fS_Node*> nodes = tree.getAllNodes();
  ASSERT_EQ(tree.getNodeCount(), 4);
  ASSERT_EQ(nodes.size(), 4u);
  const fS_Node& root = *nodes[0];
  EXPECT_EQ(root.parent, nullptr);
  EXPECT_EQ(root.partType, 1);
  EXPECT_EQ(root.joint, 'a');
  // Modifiers are stored under the capital letter as a net count: "FF" gives 2 and the lower case
  // "i" gives -1.
  EXPECT_EQ(root.modifiers.at('F'), 2);
  EXPECT_EQ(root.modifiers.at('I'), -1);
  EXPECT_EQ(root.textRange.start, 10);
  EXPECT_EQ(root.textRange.length, 22);  // "FFiE[N,1:2.5;N]{s=1.2}", up to the "("
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(nodes[1]->joint, 'b');
  EXPECT_EQ(nodes[1]->partType, 2);
  EXPECT_EQ(nodes[1]->parent, nodes[0]);
  EXPECT_EQ(nodes[2]->partType, 3);
  EXPECT_EQ(nodes[2]->parent, nodes[1]);
  EXPECT_EQ(nodes[3]->joint, 'c');
  EXPECT_EQ(nodes[3]->parent, nodes[0]);
  EXPECT_EQ(root.getNodeCount(), 4);
  EXPECT_EQ(nodes[1]->getNodeCount(), 2);

  std::vector<fS_NeuronSpec*> neurons = tree.getAllNeurons();
  ASSERT_EQ(neurons.size(), 4u);
  // The range is half open: "N,1:2.5" fills positions 15 to 21, and end is one past it.
  EXPECT_EQ(neurons[0]->start, 15);
  EXPECT_EQ(neurons[0]->end, 22);  // the ";"
  // The extra parentheses keep the macro from splitting the braced map at its commas.
  EXPECT_EQ(neurons[0]->inputs, (std::map<int, double>{{1, 2.5}}));
  EXPECT_EQ(neurons[2]->getClassName(), "G");
  EXPECT_EQ(neurons[3]->inputs, (std::map<int, double>{{0, 1.0}}));
  EXPECT_EQ(nodes[1]->getAllNeurons().size(), 1u);
}

// An unknown class name is read as inputs, and so is the rest of the text.
TEST(FsTree, NeuronTextWithoutAClassIsAnInputList) {
  // Input 2 needs a third neuron to exist, hence the two plain ones at the end. The first comes
  // back with its class "N" written out and without its weight of 1.
  fS_Tree tree(genotype("C[0:1,2:3;N;N]"));
  std::vector<fS_NeuronSpec*> neurons = tree.getAllNeurons();
  EXPECT_EQ(neurons[0]->getClassName(), "N");
  EXPECT_EQ(neurons[0]->inputs, (std::map<int, double>{{0, 1.0}, {2, 3.0}}));
  EXPECT_STREQ(tree.toString().c_str(), "1.1,0,0.4:C[N,0,2:3.0;N;N]");
}

TEST(FsTree, ParamsFallBackToDefaults) {
  fS_Tree tree(genotype("C{x=2,tz=1}"));
  const fS_Node& root = *tree.root;
  EXPECT_EQ(root.getParam("x"), 2);
  EXPECT_EQ(root.getParam("y"), 1.0);
  EXPECT_EQ(root.getParam("f"), 0.4);
  EXPECT_EQ(root.getParam("i"), 0.25);
  EXPECT_EQ(root.getParam("s"), 1.0);
  EXPECT_EQ(root.getParam("rx"), 0.0);
  try {
    // An unknown key has neither a value in the node nor a default, so the call has to throw;
    // reaching the next line is the failure.
    root.getParam("q");
    ADD_FAILURE() << "no fault for an unknown key";
  } catch (const fS_Exception& e) {
    EXPECT_STREQ(e.what(), "Default value missing");
    EXPECT_EQ(e.position, 0);
  }
  const fS_ValueTables& t = fS_valueTables();
  EXPECT_EQ(t.minimums.at("x"), 0.05);
  EXPECT_EQ(t.maximums.at("x"), 5.0);
  EXPECT_EQ(t.maximums.at("f"), 4.0);
  EXPECT_EQ(t.minimums.at("s"), 0.01);
  EXPECT_EQ(t.maximums.at("tz"), 3.141592653589793);
  EXPECT_EQ(t.defaults.size(), (size_t)fS_paramKeyCount);
}

TEST(FsTree, NeuronInputsFollowInsertionAndRemoval) {
  struct Case {
    int first, last, change;
    const char* written;
  };
  // Neurons 0..3; neuron 3 takes inputs from 0, 1, 2 and 3.
  const Case cases[] = {
      {1, 1, 1, "C[N;N;N;N,0,2,3:2.0,4:3.0]"},
      {1, 1, -1, "C[N;N;N;N,0,1:2.0,2:3.0]"},
      {1, 2, -1, "C[N;N;N;N,0,1:3.0]"},
      {0, 1, 1, "C[N;N;N;N,2,3,4:2.0,5:3.0]"},
      {-1, 2, -1, "C[N;N;N;N,0,1,2:2.0,3:3.0]"},
  };
  // The width of the range is last - first + 1. With change 1, inputs at or above first move up by
  // that width: for 0..1, input 0 becomes 2. With change -1, inputs inside the range are dropped
  // and those above it move down: for 1..2, input 3 becomes 1. A range that starts at -1 changes
  // nothing.
  for (const Case& c : cases) {
    // The shift edits the tree in place, so each row needs a fresh one.
    fS_Tree tree(genotype("C[N;N;N;N,0,1,2:2,3:3]"));
    tree.shiftNeuronInputs(c.first, c.last, c.change);
    // Some results name index 4 or 5 although there are four neurons. The shift alone does not add
    // the neurons, so the text is compared and not parsed again.
    EXPECT_EQ(std::string(tree.toString().c_str()), kParams + c.written) << c.first << ".." << c.last;
  }
  fS_Tree tree(genotype("C[N;N,0,1]"));
  // Adjusts the inputs as if neuron 0 were gone: input 0 is dropped and input 1 becomes 0. The
  // neuron itself stays in the tree, so the text still shows two.
  tree.rearrangeNeuronConnections(tree.getAllNeurons()[0], -1);
  EXPECT_STREQ(tree.toString().c_str(), "1.1,0,0.4:C[N;N,0]");
}

TEST(FsTree, RandomNodesComeFromTheAskedRange) {
  fS_Tree tree(genotype("C(E,R,C)"));
  std::vector<fS_Node*> nodes = tree.getAllNodes();
  std::set<fS_Node*> seen;
  // With even draws among three nodes, the chance of missing one in 200 tries is negligible, so
  // the set must end with all three.
  for (int i = 0; i < 200; i++) {
    fS_Node* n = tree.getRandomNode(1);
    ASSERT_NE(n, nullptr);
    EXPECT_NE(n, tree.root.get());
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 3u);
  fS_Tree single(genotype("C"));
  EXPECT_EQ(single.getRandomNode(0), single.root.get());
  // Skipping the root of a one-node tree leaves an empty range, which gives null and not the root.
  EXPECT_EQ(single.getRandomNode(1), nullptr);
}

// Long chains and deep nesting must not nest native calls per node: they are
// parsed, written, listed and freed on a thread with a small stack.
TEST(FsTree, LongAndDeepTreesOnASmallStack) {
  // At this count a call frame of only 50 bytes per node would already need 5 MB of stack.
  const int count = 100000;
  std::string chain = kParams + std::string(count, 'C');
  std::string nested = kParams;
  // Each round adds a C and its leaf E and leaves a group open for the next round. With the final
  // C that makes 2 * count + 1 nodes.
  for (int i = 0; i < count; i++) nested += "C(E,";
  nested += "C";
  nested += std::string(count, ')');
  // The lambda only fills these locals; the expectations run later on the test's own thread.
  int chainNodes = 0, nestedNodes = 0;
  bool chainSame = false, nestedSame = false;
  runOnSmallStack([&] {
    // Both trees are local to the lambda, so their destructors run on the small stack too.
    fS_Tree a(SString(chain.c_str()));
    chainNodes = a.getNodeCount();
    a.getState(false);
    chainSame = std::string(a.toString().c_str()) == chain;
    fS_Tree b(SString(nested.c_str()));
    nestedNodes = (int)b.getAllNodes().size();
    nestedSame = std::string(b.toString().c_str()) == nested;
  });
  EXPECT_EQ(chainNodes, count);
  EXPECT_TRUE(chainSame);
  EXPECT_EQ(nestedNodes, 2 * count + 1);
  EXPECT_TRUE(nestedSame);
  // A fault deep down frees the partly built tree on the same stack.
  Fault deep;
  runOnSmallStack([&] { deep = faultOf(chain + "[Q]"); });
  EXPECT_EQ(deep.message, "Invalid numeric value");
  // The "[" lies at chain.size() and the bad class name one further.
  EXPECT_EQ(deep.position, (int)chain.size() + 1);
}

// The value tables are made once, also when the first parses run on several threads.
TEST(FsTree, ParsesOnSeveralThreadsAtOnce) {
  std::vector<std::thread> threads;
  // Sized before any thread starts: each thread writes its own element and the vector never
  // reallocates under them.
  std::vector<std::string> written(8);
  for (int t = 0; t < 8; t++)
    threads.emplace_back([&written, t] {
      for (int i = 0; i < 50; i++) {
        fS_Tree tree(genotype("SE{x=2}(bC[N,0],R)"));
        tree.checkValidityOfPartSizes();
        written[(size_t)t] = tree.toString().c_str();
      }
    });
  // Joining first makes the strings written by the threads visible here and ends all writes to
  // them.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& w : written) EXPECT_EQ(w, "1.1,0,0.4:SE{x=2}(bC[N,0],R)");
}
