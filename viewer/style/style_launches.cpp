// viewer/style/style_launches.cpp - StyleLaunches, the cached launches through which the viewer calls a style's functions.
#include "viewer/style/style_launches.h"

#include "script/vmachine.h"
#include "viewer/style/style_names.h"
#include "viewer/style/vm_variant_launch_code.h"

StyleLaunches::StyleLaunches(VMCode* code, VMachine* vm) : code(code), vm(vm) {}

StyleLaunches::~StyleLaunches() = default;

VMLaunchCode* StyleLaunches::variantLaunch(const SString& style, const SString& elementStyle, const char* action) {
  // Looking up a new key inserts an empty slot, which is filled below through the reference. Style
  // "a", element "b" and action "build" share the key "a_b_build" on every later call.
  std::unique_ptr<VMLaunchCode>& launch = variants[std::string((style + "_" + elementStyle + "_" + action).c_str())];
  if (!launch) {
    auto variant = std::make_unique<VMVariantLaunchCode>(code);
    for (const SString& name : styleFunctionNames(style, elementStyle, action)) variant->addName(name);
    launch = std::move(variant);
  }
  return launch.get();
}

VMLaunchCode* StyleLaunches::namedLaunch(const SString& functionName) {
  std::unique_ptr<VMLaunchCode>& launch = named[std::string(functionName.c_str())];
  // The launch is made once per name and stays owned by the map; callers get a plain pointer and
  // must not delete it.
  if (!launch) launch = std::make_unique<VMLaunchCode>(code, functionName);
  return launch.get();
}

bool StyleLaunches::callLaunch(VMLaunchCode* launch) {
  if (!launch->isDefined()) return false;
  vm->execute(launch);
  return true;
}

bool StyleLaunches::callLaunch(VMLaunchCode* launch, const ExtValue* arguments, int count) {
  if (!launch->isDefined()) return false;
  // The stack grows downwards. With the pointer at 100 and 3 arguments, sp becomes 97, argument 0
  // goes to cell 99 and argument 2 to cell 97.
  const int32_t sp = vm->getStackPointer() - count;
  vm->setStackPointer(sp);
  // The first argument lies deepest.
  for (int i = 0; i < count; i++) *vm->stackCell(sp + count - 1 - i) = arguments[i];
  vm->execute(launch);
  // The cells are set to null so they do not hold on to the arguments; the pointer then returns to
  // 100.
  for (int i = 0; i < count; i++) vm->stackCell(sp + i)->setNull();
  vm->setStackPointer(sp + count);
  return true;
}

bool StyleLaunches::runLaunch(VMLaunchCode* launch) {
  if (!launch->isDefined()) return false;
  vm->invoke(launch);
  return true;
}
