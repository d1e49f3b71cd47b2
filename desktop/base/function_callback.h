// desktop/base/function_callback.h - tasks::FunctionCallbackA, a counted callback that calls a plain function.
#pragma once

namespace tasks {

// Base is a CallbackBaseArg<A>; two are equal when they call the same function.
template <class Base, class A>
class FunctionCallbackA : public Base {
 public:
  using Function = void (*)(A);
  explicit FunctionCallbackA(Function f) : function(f) {}

  void call(A argument) override { function(argument); }
  bool equals(const Base* other) const override {
    auto* same = dynamic_cast<const FunctionCallbackA*>(other);
    return same && same->function == function;
  }

 private:
  Function function;
};

}  // namespace tasks
