// sim/population/body_constraints.h - the settings object "Creature: Body constraints": joint lengths, body size.
//
// minjoint and maxjoint read and write the length (delta x) of the Model's
// process-wide minimal and maximal Joint, and maxelements the Model's element
// limit, so every simulator shares them; read-only while slave simulators
// run (sim/coop/slave_threads.h).
#pragma once

class Param;

// The process-wide settings object.
Param& bodyConstraintsParam();
