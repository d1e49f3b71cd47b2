// neuro/ni_ch_mux.cpp - NI_ChMux, "ChMux": one signal swept across the channels of another.
#include "neuro/ni_ch_mux.h"

#include <algorithm>
#include <cmath>

void NI_ChMux::go() {
  int n = getInputChannelCount(1);
  if (n < 2) {
    setState(getWeightedInputState(1, 0));
    return;
  }
  double c = std::clamp((getWeightedInputState(0, 0) + 1) / 2, 0.0, 1.0);
  if (std::isnan(c)) c = 0;  // an overflowing weight; the channel index below must stay valid
  double position = (n - 1) * c;
  int k = std::clamp((int)position, 0, n - 2);
  double w = std::fabs(position - k);
  setState(w * getWeightedInputState(1, k + 1) + (1 - w) * getWeightedInputState(1, k));
}
