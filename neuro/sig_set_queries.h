// neuro/sig_set_queries.h - the query side shared by the script classes of signal sets (creature, neuron, world).
//
// Each looks the channel up without creating it; a missing registry, channel
// or position gives 0, an empty vector or null. Filter kNoFilter: none.
#pragma once

#include "foundation/value/ext_value.h"

class Pt3D;
class SigChannels;
class SigSource;
class SString;

namespace SigSetQueries {
double receive(SigChannels* channels, const SString& name, const Pt3D* at, const void* owner, double maxDistance,
               double flavor, double filter);
// Always a new SigVector.
void receiveSet(ExtValue* result, SigChannels* channels, const SString& name, const Pt3D* at, const void* owner,
                double maxDistance);
void receiveSingle(ExtValue* result, SigChannels* channels, const SString& name, const Pt3D* at, const void* owner,
                   double maxDistance);
// The Signal value of source, or null.
void wrapOrNull(ExtValue* result, SigSource* source);
}  // namespace SigSetQueries
