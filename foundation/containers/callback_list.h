// foundation/containers/callback_list.h - CallbackList, the nodes registered for one event.
//
// The list owns its nodes. `action` calls the nodes present when the pass
// starts, in order; a callback may add nodes (they wait for the next pass) and
// may remove any node, itself included. A node removed during a pass is taken
// out of the list at once but deleted only when the outermost pass ends, and
// the pass skips it, so no callback ever runs on a freed node. A callback may
// even delete the list: the running passes then end after that callback, and
// the outermost one frees the nodes.
#pragma once

#include "foundation/containers/callback_node.h"
#include "foundation/containers/slist.h"
#include <vector>

class CallbackList {
 public:
  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;
  ~CallbackList();

  // Takes ownership; returns node (null is refused and answered with null).
  CallbackNode* add(CallbackNode* node);
  // Takes node out of the list if it is there, and deletes it in any case.
  void remove(CallbackNode* node);
  // Removes and deletes the first node that pattern equals, then deletes pattern.
  void removeMatching(CallbackNode* pattern);
  // Inline: most lists are empty, and some are asked every simulation step.
  void action(intptr_t argument) {
    if (nodes.size()) runPass(argument);
  }

  int size() const { return nodes.size(); }
  CallbackNode* get(int index) const { return nodes.get(index); }

 private:
  void runPass(intptr_t argument);
  bool removedDuringPass(CallbackNode* node) const { return removed.find(node) >= 0; }

  // One running action, on its caller's stack.
  struct Pass {
    Pass* outer;
    bool listGone = false;
    std::vector<CallbackNode*> orphans;  // the nodes of a deleted list, freed by the outermost pass
  };

  PtrListTempl<CallbackNode*> nodes;
  PtrListTempl<CallbackNode*> removed;  // taken out during a pass, deleted after it
  int passDepth = 0;                    // > 0 while action runs (nested passes count)
  Pass* innermost = nullptr;
};
