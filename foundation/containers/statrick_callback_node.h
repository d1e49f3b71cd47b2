// foundation/containers/statrick_callback_node.h - a callback node calling a static member function with its object.
//
// Lets a class register one of its own static functions for an object,
// without a plain wrapper function per class.
#pragma once

#include "foundation/containers/callback_node.h"

class StatrickCallbackNode : public CallbackNode {
 public:
  using Function = void (*)(void* object, void* userData, intptr_t argument);

  StatrickCallbackNode(void* object, Function function, void* userData)
      : object(object), userData(userData), function(function) {}

  void action(intptr_t argument) override;
  // True for the same node, or another StatrickCallbackNode with the same object, function and data.
  bool equals(const CallbackNode* other) const override;

 private:
  void* object;
  void* userData;
  Function function;
};
