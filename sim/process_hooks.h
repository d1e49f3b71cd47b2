// sim/process_hooks.h - the process-wide and per-thread pointers and hooks of sim: who sets each, and when.
//
// A Simulator makes itself the calling thread's simulator through these; a
// slave simulator's thread (SimCoop) makes its slave current for its own life.
// Declared here:
//   getCurrentGenMan, setCurrentGenMan (below), per thread.
//
// Declared beside their classes, because their users name them there:
//   Simulator::getCurrent, setCurrent (sim/simulator/simulator.h), per thread:
//     the program around its run (zylos/zylos_startup.cpp), a slave's thread for
//     its life (SimCoop::threadMain); CoopController::createSlave puts the
//     master's back after a slave's init; a Simulator clears it (and its other
//     per-thread objects) when it is destroyed while current.
//   Genotype and Creature numbers (Genotype::getLastNum and its siblings,
//     sim/genepool/genotype.h; Creature's in sim/population/creature.h):
//     process-wide counters under a mutex, set through Simulator.last_genotype_num
//     and last_creature_num, raised when a numbered record joins a pool or a
//     population.
//   BodyNoise::global() (sim/physics/body_noise.h): the noise of newly built
//     bodies, written by scripts through the object "BodyNoise" and reset by
//     a master's Simulator::resetToDefaults (never a slave's); read when a creature's body is built.
//   bodyConstraintsParam() (sim/population/body_constraints.h): the Model's
//     process-wide minimal and maximal Joint, reset likewise. Both are
//     read-only while slave threads live (SlaveThreads, sim/coop/slave_threads.h,
//     counted by SimCoop around its thread).
//   mechUserSlots(), bodyModelSlot(), bodyMechSlot()
//     (sim/physics/mech_user_slots.h): user-data slots on the mechanical
//     records and the model elements, each claimed on its first use.
//   ODE's start (once per process) and its data per thread: the ODE engine in
//     sim/physics/, on its first use in a thread. ODE's random seed is per
//     thread (sim/physics/ode_random.cpp), set by each world before its step.
//   Simulator::listExpdefChoices (sim/simulator/simulator.h): the expdef
//     choices of the one Simulator table, filled by the first simulator.
//
// Hooks of lower layers that sim sets: Simulator::init makes its converters,
// validators (Geno::setThreadConvManager, setThreadValidators), GenMan, neuron
// class library (NeuroClassLibrary::setThreadLibrary) and random generator
// (setThreadRandomGenerator) the calling thread's and installs the file hooks
// (FileObject::installStandardHooks); Simulator::ThreadContext does the same
// for a scope and puts the previous ones back (SimCoop::threadMain for its
// slave's thread, CoopController::createSlave around a slave's init); SimCoop
// also sets the thread's loggers (ThreadSingleton::set).
#pragma once

class GenMan;

// The calling thread's genetic operations manager (Genotype::mutate uses it),
// or null; set returns the previous one.
GenMan* getCurrentGenMan();
GenMan* setCurrentGenMan(GenMan* manager);
