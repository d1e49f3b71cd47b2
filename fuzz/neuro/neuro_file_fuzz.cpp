// fuzz/neuro/neuro_file_fuzz.cpp - a ".neuro" file read as a neuron class, then a small network of its neurons run.
//
// The input is the file main.expdef (and the files it includes, see
// FuzzFileSet). A class that loads runs in a network of three neurons of
// it fed by a constant, for a few steps and physics steps; the class and its
// prototype are removed again, so every input starts from the same library.
#include "model/model.h"
#include "model/neuro_class_library.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include "neuro/vm_neuron_manager.h"
#include "script/value_hooks.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "fuzz/foundation/fuzz_file_set.h"
#include "fuzz/fuzz_support.h"
#include <memory>

namespace {
constexpr int kStepLimit = 20000;
constexpr double kTimeLimitSeconds = 2;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  static bool hooks = (installValueHooks(), true);
  (void)hooks;
  FuzzFileSet files(fuzzText(data, size));

  NeuroClassLibrary& library = NeuroClassLibrary::current();
  const int builtinCount = library.getClassCount();
  NeuroFactory factory;
  factory.registerStandardImplementations();
  NeuroNetConfig config(&factory);
  config.randinit = 0;
  ZyloScriptCompiler compiler;
  VMCode root;
  root.compiler = &compiler;
  VMachine vm;
  vm.limits.stepLimit = kStepLimit;
  vm.limits.timeoutSeconds = kTimeLimitSeconds;
  {
    VMNeuronManager manager(vm, &root, config);
    if (NeuroClass* neuroClass = manager.load("main.expdef")) {
      const SString& name = neuroClass->getName();
      SString f0 = SString("//0\np:\np:1\nj:0,1\nn:d=*\nn:p=0,d=") + name + "\nn:j=0,d=" + name + "\nn:d=" + name +
                   "\nc:1,0\nc:2,1,0.5\nc:3,2\n";
      {
        Model model{Geno(f0), Model::SHAPETYPE_UNKNOWN};
        auto* net = new NeuroNetImpl(model, config);  // deleted with the model
        for (int i = 0; i < 3; i++) {
          net->simulateStep();
          net->simulatePhysics();
        }
      }
    }
  }
  // The classes this input added go again (last first).
  for (int i = library.getClassCount() - 1; i >= builtinCount; i--) {
    factory.setImplementation(library.getClass(i), nullptr, true);
    NeuroClass::retire(library.removeClass(i));
  }
  return 0;
}
