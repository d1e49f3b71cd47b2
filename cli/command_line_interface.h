// cli/command_line_interface.h - CommandLineInterface, text lines turned into script runs, and the script class CLI.
//
// Each complete input line is joined with the lines before it while they end
// in a backslash, then handed to the script function named by `cmdhandler`
// when one is set and defined, else macro-expanded, compiled under `code` and
// run on `vm`. The interface never touches a terminal or a socket: what
// scripts print goes to the output queue.
#pragma once

#include "cli/cli_base.h"
#include "cli/macro_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"

class VMachine;

class CommandLineInterface : public virtual CLIBase {
 public:
  // macros: a list shared with other interfaces (not owned); null makes an own one.
  explicit CommandLineInterface(MacroList* macros = nullptr);
  ~CommandLineInterface() override;

  bool quitRequested() override { return quitFlag != 0; }
  void processInput() override;
  // Through the command handler when there is one, else compileAndRun.
  void executeLine(const SString& text);
  // Expands macros, compiles the result as a child of `code` and runs it on
  // `vm`. Errors go to the log; the value of the line is dropped.
  void compileAndRun(const SString& text);

  // Calls init() of `code` when it defines one. Code that does not compile
  // would make every command line fail with it (they compile under it), so it
  // is dropped with a warning under objectName.
  void callInit(const char* objectName, const SString& sourceName);

  MacroList& getMacros() { return *macros; }
  // The script object CLI, already in the object list of `code`.
  Param& getParam() { return param; }

  Param param;
  VMCode code;
  VMLaunchCode handlerCode;
  VMachine* vm = nullptr;  // not owned; set by the owner before any line runs
  SString prompt;
  SString pendingText;
  int quitFlag = 0;
  int msgtype = 0;
  int quiet = 0;
  // False: CLI.stdin is refused, as the lines come from elsewhere (a network
  // client) and a wait on the process's standard input would stop all the rest.
  bool standardInput = true;

  static const ParamEntry* getParamTable();

 private:
  MacroList* macros;
  bool ownsMacros;
};
