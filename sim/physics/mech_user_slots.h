// sim/physics/mech_user_slots.h - the process-wide hand-out of user-data slots on the mechanical records.
//
// MechObject, MechPart and MechJoint carry user-data arrays like the model
// elements; consumers (the creature body, the ODE glue) claim an index once.
#pragma once

#include "model/user_slot_table.h"

UserSlotTable& mechUserSlots();

// The slots the creature body uses, claimed on first use: on the model side
// Model, Part and Joint point to their mechanical records; on the mechanical
// side the records point back to the model elements.
int bodyModelSlot();
int bodyMechSlot();
