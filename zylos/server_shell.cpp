// zylos/server_shell.cpp - runServerText, the program's own command lines in server mode, run by the local client.
#include "zylos/server_shell.h"

#include "zylos/process_hooks.h"
#include "zylos/zylos_client.h"

namespace {

ZylosClient* localClient = nullptr;

}  // namespace

void setLocalClient(ZylosClient* client) { localClient = client; }

void runServerText(const char* text, int length, bool split) {
  if (!localClient)
    return;
  if (split) {
    localClient->input.append(text, length);
    localClient->input.closeLine();
  } else {
    localClient->input.appendLine(text, length);
  }
  localClient->processInput();
  localClient->output.printPending(false);
}
