// cli/zylo_server.cpp - ZyloServer, the line server bound to a Simulator: every client gets a command-line interface.
#include "cli/zylo_server.h"

#include "cli/zylos_client.h"
#include "sim/simulator.h"

ZyloServer::ZyloServer(Simulator& simulator, const SString& iniFileName)
    : simulator(simulator), iniFileName(iniFileName) {}

Client* ZyloServer::newClient(int fd) { return new ZylosClient(*this, fd); }

void ZyloServer::idle() {
  if (simulationRunning)
    simulator.doSingleStep();
}

void ZyloServer::simulationStarted() { simulationRunning = 1; }

void ZyloServer::simulationStopped() { simulationRunning = 0; }
