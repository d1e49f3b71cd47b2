// zylos/zylo_server.cpp - ZyloServer, the line server bound to a Simulator: every client gets a command-line interface.
#include "zylos/zylo_server.h"

#include "zylos/zylos_client.h"
#include "sim/events/event.h"
#include "sim/events/event_payloads.h"
#include "sim/simulator/simulator.h"

ZyloServer::ZyloServer(Simulator& simulator, const SString& iniFileName)
    : simulator(simulator),
      iniFileName(iniFileName),
      msgSource(MsgPayload::getParamTable()),
      simrunSource(ValueChangePayload::getParamTable()),
      events(&simulator, &msgSource, &simrunSource) {
  simulator.getGlobalCode().addObject(&events.getScriptView());
  simulator.getGlobalCode().addObject(&Event::getStaticParam());
}

ZyloServer::~ZyloServer() {
  // The clients' receivers unlink from the sources before the sources go.
  destroyClients();
  simulator.getGlobalCode().removeObject(&Event::getStaticParam());
  simulator.getGlobalCode().removeObject(&events.getScriptView());
}

Client* ZyloServer::newClient(int fd) { return new ZylosClient(*this, fd); }

void ZyloServer::idle() {
  if (simulationRunning)
    simulator.doSingleStep();
}

void ZyloServer::sendSimrun(int value) {
  ValueChangePayload change;
  change.value = value;
  simrunSource.sendEvent(&change);
}

void ZyloServer::simulationStarted() {
  simulationRunning = 1;
  sendSimrun(1);
}

void ZyloServer::simulationStopped() {
  simulationRunning = 0;
  sendSimrun(0);
}
