// foundation/containers/function_callback_node.cpp - a callback node calling a plain function with user data.
#include "foundation/containers/function_callback_node.h"

void FunctionCallbackNode::action(intptr_t argument) {
  if (function) function(userData, argument);
}

bool FunctionCallbackNode::equals(const CallbackNode* other) const {
  if (other == this) return true;
  auto* same = dynamic_cast<const FunctionCallbackNode*>(other);
  return same && same->userData == userData && same->function == function;
}
