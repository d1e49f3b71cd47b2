// tests/sim/lambda_callback.h - LambdaCallback, a callback node that runs a test's lambda.
#pragma once

#include "foundation/containers/callback_node.h"
#include <functional>
#include <utility>

class LambdaCallback : public CallbackNode {
 public:
  explicit LambdaCallback(std::function<void(intptr_t)> function) : function(std::move(function)) {}
  void action(intptr_t argument) override { function(argument); }
  bool equals(const CallbackNode* other) const override { return other == this; }

 private:
  std::function<void(intptr_t)> function;
};
