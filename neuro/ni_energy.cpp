// neuro/ni_energy.cpp - NI_Energy, the energy level sensor "Energy".
#include "neuro/ni_energy.h"

#include "model/model.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_net_impl.h"

void NI_Energy::go() {
  NeuroBody* body = getBody();
  double start = network->getModel().startenergy;
  setState(body && start > 0.0001 ? body->getEnergy() / start : 0);
}
