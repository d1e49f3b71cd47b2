// model/process_hooks.h - the model layer's process-wide hooks: who sets each and when.
//
// Their setters are static members that the layers above call by their class's
// name, so they stay with their classes; this header names them in one place.
#pragma once

// NeuroDefObject::setLiveNeuroLookup (model/neuro_def_object.h): the running
//   neuron of a Neuro, for NeuroDef.liveNeuro. Set by the neural-network layer
//   when the process makes its first network; null until then.
//
// Per thread rather than per process:
// Geno::setThreadConvManager, Geno::setThreadValidators (model/geno.h): the
//   converters and validators that genotypes use on the calling thread. Each
//   simulator sets its own when it is set up; a thread without them neither
//   converts nor validates.
// NeuroClassLibrary::setThreadLibrary (model/neuro_class_library.h): the neuron
//   classes that models and genotypes see on the calling thread (current());
//   each simulator sets its own likewise; other threads see the process-wide one.
