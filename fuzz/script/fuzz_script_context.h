// fuzz/script/fuzz_script_context.h - FuzzScriptContext, a sandbox in which fuzz inputs are compiled and run as scripts.
//
// Scripts see the standard classes and the genotype and model classes, with
// the standard converters and the model validator on this thread, but no
// Simulator, File or Loader: nothing they run can sleep, start other
// simulators, call a URL or write a file.
#pragma once

#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include "model/geno_object.h"
#include "model/joint_object.h"
#include "model/model_object.h"
#include "model/neuro_class_lib_object.h"
#include "model/neuro_def_object.h"
#include "model/part_object.h"
#include "script/classes/function_reference_object.h"
#include "script/value_hooks.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "sim/simulator/standard_script_objects.h"

class FuzzScriptContext {
 public:
  // Runs stop after this many steps; a step does a bounded amount of work.
  static constexpr int STEP_LIMIT = 20000;
  static constexpr double TIME_LIMIT_SECONDS = 2;

  FuzzScriptContext() {
    installValueHooks();
    registerStandardConverters(converters);
    validators.push(&ModelGenoValidator::global());
    Geno::setThreadConvManager(&converters);
    Geno::setThreadValidators(&validators);
    addClasses(code);
    code.compiler = &compiler;  // the parent compiles (to nothing) before its children
    vm.limits.stepLimit = STEP_LIMIT;
    // Steps that copy huge texts are legal but slow: the run stops well
    // before the runner's 10-second limit for one input.
    vm.limits.timeoutSeconds = TIME_LIMIT_SECONDS;
  }
  FuzzScriptContext(const FuzzScriptContext&) = delete;
  FuzzScriptContext& operator=(const FuzzScriptContext&) = delete;

  // Shows the sandbox's classes to the scripts of code.
  static void addClasses(VMCode& target) {
    registerStandardScriptObjects(target);
    target.addObject(&VMachine::JumpTargetObject::getStaticParam());
    target.addObject(&GenoObject::getStaticParamInterface());
    target.addObject(&ModelObject::getStaticParamInterface());
    target.addObject(&NeuroClassLibObject::getStaticClassParam());
    target.addObject(&PartObject::getStaticParam());
    target.addObject(&JointObject::getStaticParam());
    target.addObject(&NeuroDefObject::getStaticParam());
  }

  GenConvManager converters;
  GenoValidatorList validators;
  ZyloScriptCompiler compiler;
  VMCode code;  // the sandbox's classes; inputs compile as its children
  VMachine vm;
};
