// desktop/store/tip_jar_file.h - the "tipjar.data" format: one "tipjar" object in the text object format.
//
//   tipjar:
//   units:<units total>
//   value:<value total>
//
// Fields missing from the file read as 0; negative values are refused as 0.
#pragma once

#include "desktop/store/tip_jar.h"

class VirtFILE;

// False (logged, totals zero) when the file holds no "tipjar" object.
bool readTipJarTotals(VirtFILE* file, TipJar::Totals& totals);
// False when a write failed.
bool writeTipJarTotals(VirtFILE* file, const TipJar::Totals& totals);
