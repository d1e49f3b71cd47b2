// foundation/containers/callback_list.cpp - CallbackList, the nodes registered for one event.
#include "foundation/containers/callback_list.h"

CallbackList::~CallbackList() {
  if (innermost) {
    // Deleted by one of its own callbacks: the running passes stop, the outermost frees the nodes.
    Pass* outermost = innermost;
    for (Pass* p = innermost; p; p = p->outer) {
      p->listGone = true;
      outermost = p;
    }
    for (CallbackNode* node : nodes) outermost->orphans.push_back(node);
    for (CallbackNode* node : removed) outermost->orphans.push_back(node);
    return;
  }
  for (int i = nodes.size() - 1; i >= 0; i--) delete nodes[i];
  for (CallbackNode* node : removed) delete node;
}

CallbackNode* CallbackList::add(CallbackNode* node) {
  if (!node) return nullptr;
  if (nodes.push(node) < 0) {
    delete node;  // the list owns what it is given, even when it cannot keep it
    return nullptr;
  }
  return node;
}

void CallbackList::remove(CallbackNode* node) {
  if (!node) return;
  int index = nodes.find(node);
  if (index >= 0) nodes.remove(index);
  if (passDepth == 0) {
    delete node;
  } else if (!removedDuringPass(node) && removed.push(node) < 0) {
    // Cannot defer the deletion: leaking the node is safer than freeing one the pass may call.
    logPrintf("CallbackList", "remove", LOG_CRITICAL, "A node removed during a pass was not freed");
  }
}

void CallbackList::removeMatching(CallbackNode* pattern) {
  if (!pattern) return;
  for (CallbackNode* node : nodes) {
    if (!node) break;
    if (pattern->equals(node)) {
      if (node != pattern) remove(node);
      break;
    }
  }
  remove(pattern);
}

void CallbackList::runPass(intptr_t argument) {
  PtrListTempl<CallbackNode*> pass(nodes);
  Pass running{innermost, false, {}};
  innermost = &running;
  passDepth++;
  for (CallbackNode* node : pass) {
    if (removedDuringPass(node)) continue;
    node->action(argument);
    if (running.listGone) break;
  }
  if (running.listGone) {
    for (CallbackNode* node : running.orphans) delete node;
    return;
  }
  innermost = running.outer;
  passDepth--;
  if (passDepth == 0) {
    for (CallbackNode* node : removed) delete node;
    removed.clear();
  }
}
