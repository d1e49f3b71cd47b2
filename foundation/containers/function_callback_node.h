// foundation/containers/function_callback_node.h - a callback node calling a plain function with user data.
#pragma once

#include "foundation/containers/callback_node.h"

class FunctionCallbackNode : public CallbackNode {
 public:
  using Function = void (*)(void* userData, intptr_t argument);

  FunctionCallbackNode(Function function, void* userData) : userData(userData), function(function) {}

  void action(intptr_t argument) override;
  // True for the same node, or another FunctionCallbackNode with the same function and data.
  bool equals(const CallbackNode* other) const override;

 private:
  void* userData;
  Function function;
};
