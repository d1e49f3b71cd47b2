// neuro/ni_channelize.cpp - NI_Channelize, "Ch": a multichannel signal of its inputs.
#include "neuro/ni_channelize.h"

void NI_Channelize::go() {
  int inputs = getInputCount();
  setChannelCount(inputs);
  for (int i = 0; i < inputs; i++) setState(i, getWeightedInputState(i, 0));
}
