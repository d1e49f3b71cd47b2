// tests/script/compiled_script.h - CompiledScript, which compiles and runs short ZyloScript texts in tests.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/param/param_interface.h"
#include "script/classes/vector_object.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include <initializer_list>

// Knows Vector and the classes given, and what parent code knows (may be
// null); run() answers what the script returns, or invalid when it does not
// compile or run.
class CompiledScript {
 public:
  explicit CompiledScript(std::initializer_list<ParamInterface*> classes, VMCode* parent = nullptr) {
    code.setParent(parent);
    code.compiler = &compiler;
    code.name = "main";
    code.addObject(&VectorObject::getStaticParam());
    for (ParamInterface* c : classes) code.addObject(c);
  }

  ExtValue run(const char* src) {
    code.setSource(SString(src));
    if (code.ensureCompiled() != VMCode::COMPILED) return ExtValue::invalid();
    if (!vm.invoke(&code)) return ExtValue::invalid();
    return *vm.stackCell(510);
  }

  // For limits and state the tests set or read around run().
  VMachine& machine() { return vm; }

 private:
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
};
