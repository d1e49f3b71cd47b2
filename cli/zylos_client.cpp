// cli/zylos_client.cpp - ZylosClient, a network connection with its own command-line interface.
#include "cli/zylos_client.h"

#include "cli/server_script_object.h"
#include "cli/zylo_server.h"
#include "sim/simulator.h"

// Sets up a connection's script code: it hangs the code under the simulator's user code, adds the
// server object, loads the initialization script if one is named and readable, and calls callInit
// last, once all that is in place.
ZylosClient::ZylosClient(ZyloServer& server, int fd) : Client(&server, fd) {
  Simulator& simulator = server.getSimulator();
  vm = &simulator.getVM();
  code.setParent(&simulator.getUserCode());
  code.addObject(&getServerScriptObject());
  const SString& iniFileName = server.getIniFileName();
  if (iniFileName.len() > 0) {
    SString text;
    if (loadSString(iniFileName.c_str(), text, "ZylosClient"))
      code.setSource(text);
  }
  callInit("ZylosClient", iniFileName);
}

ZylosClient::~ZylosClient() { code.setParent(nullptr); }
