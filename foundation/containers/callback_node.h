// foundation/containers/callback_node.h - CallbackNode, one registration in a CallbackList.
//
// Native code registers a function with its data; the script layer derives
// its own node kind. `equals` lets a list unregister by value: callers build a
// node like the one they added and pass it to CallbackList::removeMatching.
#pragma once

#include <cstdint>

class CallbackNode {
 public:
  virtual ~CallbackNode() = default;
  virtual void action(intptr_t argument) = 0;
  virtual bool equals(const CallbackNode* other) const = 0;
};
