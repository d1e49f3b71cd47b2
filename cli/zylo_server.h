// cli/zylo_server.h - ZyloServer, the line server bound to a Simulator: every client gets a command-line interface.
//
// The server is the simulator's running interface: while the simulation
// runs, the loop does not wait and performs one simulation step per pass.
#pragma once

#include "cli/server.h"
#include "foundation/text/sstring.h"
#include "sim/simulator_running_interface.h"

class Simulator;

class ZyloServer : public Server, public SimulatorRunningInterface {
 public:
  // iniFileName: each client's initialization script; empty for none.
  ZyloServer(Simulator& simulator, const SString& iniFileName);

  Client* newClient(int fd) override;
  void idle() override;
  bool hasWork() const override { return simulationRunning != 0; }
  void simulationStarted() override;
  void simulationStopped() override;

  Simulator& getSimulator() { return simulator; }
  const SString& getIniFileName() const { return iniFileName; }

  int simulationRunning = 0;

 private:
  Simulator& simulator;
  SString iniFileName;
};
