// desktop/base/method_callback.h - tasks::MethodCallbackA, a counted callback that calls a member function.
#pragma once

namespace tasks {

// Base is a CallbackBaseArg<A>. The object is not kept alive: its owner
// removes the callback before the object goes. Two are equal when they name
// the same object and method.
template <class Base, class Object, class A>
class MethodCallbackA : public Base {
 public:
  using Method = void (Object::*)(A);
  MethodCallbackA(Object* o, Method m) : object(o), method(m) {}

  void call(A argument) override { (object->*method)(argument); }
  bool equals(const Base* other) const override {
    auto* same = dynamic_cast<const MethodCallbackA*>(other);
    return same && same->object == object && same->method == method;
  }

 private:
  Object* object;
  Method method;
};

}  // namespace tasks
