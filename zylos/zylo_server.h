// zylos/zylo_server.h - ZyloServer, the line server bound to a Simulator: every client gets a command-line interface.
//
// The server is the simulator's running interface: while the simulation
// runs, the loop does not wait and performs one simulation step per pass.
// It owns the event sources its clients link to: the log messages (fed by
// a ServerLogger), the simulation's start and stop (ValueChange 1 and 0) and
// the simulator's own sources (SimulatorEvents, seen by every script of the
// simulator while the server exists).
#pragma once

#include "zylos/server.h"
#include "foundation/text/sstring.h"
#include "sim/events/event_source.h"
#include "sim/events/simulator_events.h"
#include "sim/simulator/simulator_running_interface.h"

class Simulator;
class ZylosClient;

class ZyloServer : public Server, public SimulatorRunningInterface {
 public:
  // iniFileName: each client's initialization script; empty for none.
  ZyloServer(Simulator& simulator, const SString& iniFileName);
  ~ZyloServer() override;

  Client* newClient(int fd) override;
  void idle() override;
  bool hasWork() const override { return simulationRunning != 0; }
  void simulationStarted() override;
  void simulationStopped() override;

  Simulator& getSimulator() { return simulator; }
  const SString& getIniFileName() const { return iniFileName; }
  EventSource& getMsgSource() { return msgSource; }

  int simulationRunning = 0;
  // The connection whose command line runs now (the innermost one), or null;
  // the ServerLogger hands it the messages logged meanwhile.
  ZylosClient* commandClient = nullptr;

 private:
  void sendSimrun(int value);

  Simulator& simulator;
  SString iniFileName;
  EventSource msgSource;
  EventSource simrunSource;
  SimulatorEvents events;
};
