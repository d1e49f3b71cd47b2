// foundation/containers/statrick_callback_node.cpp - a callback node calling a static member function with its object.
#include "foundation/containers/statrick_callback_node.h"

void StatrickCallbackNode::action(intptr_t argument) {
  if (function) function(object, userData, argument);
}

bool StatrickCallbackNode::equals(const CallbackNode* other) const {
  if (other == this) return true;
  auto* same = dynamic_cast<const StatrickCallbackNode*>(other);
  return same && same->object == object && same->userData == userData &&
         same->function == function;
}
