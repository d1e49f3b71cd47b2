// desktop/scene/szmatex/szmatex_bone_wind.h - the process-wide wind as the BoneWind that wind-driven skeletons sway with.
#pragma once

#include "desktop/scene/bone_wind.h"

// Over Szmatex::instance: its tick, its strength and its large field.
BoneWind& szmatexBoneWind();
