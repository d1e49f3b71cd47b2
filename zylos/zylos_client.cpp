// zylos/zylos_client.cpp - ZylosClient, a network connection with its own command-line interface and event receiver.
#include "zylos/zylos_client.h"

#include "zylos/server_script_object.h"
#include "cli/simulator_browser.h"
#include "zylos/zylo_server.h"
#include "sim/events/event.h"
#include "sim/simulator/simulator.h"
#include "foundation/log/log.h"
#include "foundation/log/log_line.h"
#include "script/vmachine.h"

// Runs a connection's lines on the simulator's shared VMachine and gathers printed text, events
// and log lines in one output. While the lines run, processInput registers the client as the
// server's commandClient, where ServerLogger finds it, and installs pauseCommand, which enforces
// the time limit and lets the server serve others. The script objects are added before init is
// called, and the destructor takes them out while the members behind them still exist.
ZylosClient::ZylosClient(ZyloServer& server, int fd) : Client(&server, fd), server(server) {
  Simulator& simulator = server.getSimulator();
  formatter = &netFormatter;
  browser = makeSimulatorBrowser(simulator, DocFormat::PLAIN);
  vm = &simulator.getVM();
  rowFormat.vm = vm;
  // The server's own standard input is not this connection's.
  standardInput = fd == -1;
  code.setParent(&simulator.getUserCode());
  const SString& iniFileName = server.getIniFileName();
  if (iniFileName.len() > 0) {
    SString text;
    if (loadSString(iniFileName.c_str(), text, "ZylosClient"))
      code.setSource(text);
  }
  code.addObject(&getScriptView());
  code.addObject(&rowFormat.getParam());
  code.addObject(&browser->getParam());
  code.addObject(&getServerScriptObject());
  callInit("ZylosClient", iniFileName);
}

ZylosClient::~ZylosClient() {
  code.removeObject(&getServerScriptObject());
  code.removeObject(&browser->getParam());
  code.removeObject(&rowFormat.getParam());
  code.removeObject(&getScriptView());
  code.setParent(nullptr);
}

void ZylosClient::eventReceived(const SString& text, void*) {
  if (dead)
    return;
  output.append(text.c_str(), text.len());
  if (fd == -1)
    output.printPending(false);
  else if (checkLimits())
    tryWrite();
}

void ZylosClient::processInput() {
  // The program's own lines (the local client) run unbounded.
  if (fd == -1) {
    CommandLineInterface::processInput();
    return;
  }
  // A pass served from pauseCommand can run another client's lines while this call is still on the
  // stack, so the previous client and hook are saved here and put back afterwards.
  ZylosClient* outer = server.commandClient;
  server.commandClient = this;
  VMachine::PauseHook previous = vm->setPause(pauseCommand, this);
  CommandLineInterface::processInput();
  vm->restorePause(previous);
  server.commandClient = outer;
}

void ZylosClient::commandMessage(const char* object, const char* method, int level, const char* line) {
  if (level < LOG_WARN || dead || fd == -1)
    return;
  // A receiver linked to the Msg source already gets this message as an event, so the line would
  // show it twice.
  for (const Event* link : getLinks())
    if (link->source == &server.getMsgSource())
      return;
  SString prefixed = logLine(level, object, method, line, "\n");
  output.flushPartialLine();
  output.append(prefixed.c_str(), prefixed.len());
}

bool ZylosClient::pauseCommand(void* data, double seconds, bool serve) {
  ZylosClient* client = static_cast<ZylosClient*>(data);
  double limit = getCommandTimeLimit();
  // With a limit of 60, a line at 60 seconds goes on and one at 60.5 is stopped; 0 skips the test.
  // The error is logged while commandClient is still set, so it reaches the client that ran too
  // long.
  if (limit > 0 && seconds > limit) {
    logPrintf("ZylosClient", "processInput", LOG_ERROR, "Timeout: %s (Server.cmd_time_limit) for client %s",
              ExtValue::formatTime('i', limit).c_str(), client->peerAddress.c_str());
    return false;
  }
  if (serve) {
    // What the other clients' lines and the pass itself log is not this command's.
    ZylosClient* running = client->server.commandClient;
    client->server.commandClient = nullptr;
    client->owner->servePaused();
    client->server.commandClient = running;
  }
  // A client that is gone has nobody to run for.
  return !client->dead;
}
