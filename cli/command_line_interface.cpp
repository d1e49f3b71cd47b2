// cli/command_line_interface.cpp - CommandLineInterface, text lines turned into script runs, and the script class CLI.
#include "cli/command_line_interface.h"

#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "foundation/files/stdio_file.h"
#include "script/classes/file_object.h"
#include "script/vmachine.h"
#include <cstdio>

namespace {

// The pointer is the one the constructor gave to param, converted from a CommandLineInterface*.
// Passing a CLIBase* instead would break this cast, as the virtual base can lie at another
// address.
CommandLineInterface* cli(void* object) { return static_cast<CommandLineInterface*>(object); }

void get_script(void* object, ExtValue* result) { result->setString(cli(object)->code.getSource()); }
// Reports a change even when the new text equals the old, unlike set_quiet, which compares the
// values and returns 0 when they match.
int set_script(void* object, const ExtValue* value) {
  cli(object)->code.setSource(value->getString());
  return PSET_CHANGED;
}

void get_cmdhandler(void* object, ExtValue* result) { result->setString(cli(object)->handlerCode.getSource()); }
int set_cmdhandler(void* object, const ExtValue* value) {
  cli(object)->handlerCode.setSource(value->getString());
  return PSET_CHANGED;
}

void get_quiet(void* object, ExtValue* result) { result->setInt(cli(object)->quiet); }
int set_quiet(void* object, const ExtValue* value) {
  int old = cli(object)->quiet;
  cli(object)->quiet = value->getInt();
  return old == cli(object)->quiet ? 0 : PSET_CHANGED;
}

void get_msgtype(void* object, ExtValue* result) { result->setInt(cli(object)->msgtype); }
int set_msgtype(void* object, const ExtValue* value) {
  int old = cli(object)->msgtype;
  cli(object)->msgtype = value->getInt();
  return old == cli(object)->msgtype ? 0 : PSET_CHANGED;
}

// Goes straight to compileAndRun, past the command handler, so a handler can pass its text on to
// execute without being called again for it.
void p_execute(void* object, ExtValue* arguments, ExtValue* result) {
  cli(object)->compileAndRun(arguments[0].getString());
  result->setNull();
}

// Only raises the flag: the running script goes on, and processInput still runs the lines already
// queued. The shells test quitRequested between lines.
void p_quit(void* object, ExtValue*, ExtValue* result) {
  cli(object)->quitFlag = 1;
  result->setNull();
}

// append cuts the text into lines, while println below uses appendLine and queues its text as one
// line.
void p_print(void* object, ExtValue* arguments, ExtValue* result) {
  SString text = arguments[0].getString();
  cli(object)->output.append(text.c_str(), text.len());
  result->setNull();
}

void p_println(void* object, ExtValue* arguments, ExtValue* result) {
  SString text = arguments[0].getString();
  cli(object)->output.appendLine(text.c_str(), text.len());
  result->setNull();
}

// arguments: helptext, definition, numargs, name
void p_addMacro(void* object, ExtValue* arguments, ExtValue* result) {
  // Arguments arrive last first: index 0 is the last parameter of the prototype in cliTable and
  // index 3 the first. Reordering a prototype means renumbering the indexes here.
  cli(object)->getMacros().add(arguments[3].getString(), arguments[2].getInt(), arguments[1].getString(),
                               arguments[0].getString());
  result->setNull();
}

// arguments: numargs, name
void p_removeMacro(void* object, ExtValue* arguments, ExtValue* result) {
  cli(object)->getMacros().remove(arguments[1].getString(), arguments[0].getInt());
  result->setNull();
}

void p_listMacros(void* object, ExtValue*, ExtValue* result) {
  const MacroList& macros = cli(object)->getMacros();
  for (int i = 0; i < macros.size(); i++) {
    const Macro* macro = macros.get(i);
    SString line = macro->name;
    line += ' ';
    if (macro->numargs > 0) {
      SString count;
      count.sprintf("[%d] ", macro->numargs);
      line += count;
    }
    // Pads to column 10. Name "ab" with 2 arguments gives "ab [2] ", 7 characters, so 3 spaces
    // follow. A longer name is not cut, and its help text starts right after it.
    while (line.len() < 10)
      line += ' ';
    line += macro->helptext;
    cli(object)->output.appendLine(line.c_str(), line.len());
  }
  result->setNull();
}

// Applies the same expansion as compileAndRun but hands the text back instead of running it.
void p_findAndExpandMacro(void* object, ExtValue* arguments, ExtValue* result) {
  result->setString(cli(object)->getMacros().expandMacros(arguments[0].getString()));
}

void get_stdin(void* object, ExtValue* result) {
  if (!cli(object)->standardInput) {
    logPrintf("CLI", "stdin", LOG_ERROR, "this command line has no standard input; use the lines it receives");
    result->setNull();
    return;
  }
  FileObject* file = new FileObject;
  // Each read of the field makes a new FileObject, but all share the process's one stdin stream.
  // runStdinShell reads that stream too, so a line taken by a script never reaches the shell.
  file->attachInput(new StdioFILEDontClose(stdin));
  result->setObject(file->makeReference());
}

// Writes here bypass the output queue. In the console they can appear before text printed earlier
// with print(), because runConsoleInput empties the queue only after processInput returns.
void get_stdout(void*, ExtValue* result) {
  FileObject* file = new FileObject;
  file->attachFile(new StdioFILEDontClose(stdout));
  result->setObject(file->makeReference());
}

// Methods sit in the getter slot and have no setter. The 14 in the first row counts the member
// rows between it and the closing null row, so it must change with each row added or removed.
constexpr ParamEntry cliTable[] = {
    {"CLI", 1, 14, "CLI", "Command-line support functions.", 0, nullptr, nullptr, nullptr},
    {"script", 0, 0, "Script", "s 1", 0, get_script, set_script, nullptr},
    {"execute", 0, 0, "Execute", "p(s command)", 0, p_execute, nullptr, nullptr},
    {"cmdhandler", 0, 0, "cmdhandler", "s", 0, get_cmdhandler, set_cmdhandler, nullptr},
    {"quit", 0, 0, "Quit", "p", 0, p_quit, nullptr, nullptr},
    {"print", 0, 0, "print()", "p(s text)", 0, p_print, nullptr, nullptr},
    {"println", 0, 0, "println()", "p(s text)", 0, p_println, nullptr, nullptr},
    {"quiet", 0, 0, "Quiet mode", "d 0 1", 0, get_quiet, set_quiet, "enabled by -Q"},
    {"addMacro", 0, 0, "Add macro", "p(s name,d numargs,s definition,s helptext)", 0, p_addMacro, nullptr,
     nullptr},
    {"removeMacro", 0, 0, "Remove macro", "p(s name,d numargs)", 0, p_removeMacro, nullptr,
     "(numargs==-2) means remove all macros matching the name, otherwise only one definition is removed"},
    {"listMacros", 0, 0, "List macros", "p()", 0, p_listMacros, nullptr, nullptr},
    {"findAndExpandMacro", 0, 0, "Find and expand macro", "p s(s text)", 0, p_findAndExpandMacro, nullptr,
     nullptr},
    {"stdin", 0, PARAM_READONLY | PARAM_NOTSAVED, "Standard input file", "o", 0, get_stdin, nullptr, nullptr},
    {"stdout", 0, PARAM_READONLY | PARAM_NOTSAVED, "Standard output file", "o", 0, get_stdout, nullptr, nullptr},
    {"msgtype", 0, 0, "Message type", "d 0 1 ~Standard~Server style", 0, get_msgtype, set_msgtype, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(cliTable));

}  // namespace

const ParamEntry* CommandLineInterface::getParamTable() { return cliTable; }

// Members are built in declaration order, so code exists before handlerCode receives its address.
// Since param is declared before code, it is also destroyed after it, and the object list of code
// never holds a dead param.
CommandLineInterface::CommandLineInterface(MacroList* sharedMacros)
    : param(cliTable, this),
      handlerCode(&code, SString()),
      macros(sharedMacros ? sharedMacros : new MacroList),
      ownsMacros(sharedMacros == nullptr) {
  handlerCode.name = "cmdhandler";
  code.addObject(&param);
}

CommandLineInterface::~CommandLineInterface() {
  // A shared list stays alive, as other interfaces may still be using it.
  if (ownsMacros)
    delete macros;
}

// Takes ownership of each popped line and deletes it after its run. The lines "x = 1 + \" and "2"
// run as one text, with a newline in place of the backslash. If the queue empties during a
// continuation, pendingText keeps the part read so far for the next call.
void CommandLineInterface::processInput() {
  while (TextBuffer* line = input.popLine()) {
    line->terminate();
    if (line->used > 0 && line->data[line->used - 1] == '\\') {
      pendingText.append(line->data, line->used - 1);
      // The newline also marks the continuation as open: a line holding just a backslash leaves
      // pendingText with length 1, not 0.
      pendingText += '\n';
    } else if (pendingText.len() > 0) {
      // An empty line still ends a continuation and runs what was collected.
      if (line->used > 0)
        pendingText.append(line->data, line->used);
      // Emptied before the run, so no old text is left in pendingText while the script executes.
      SString joined = pendingText;
      pendingText = "";
      executeLine(joined);
    } else {
      executeLine(SString(line->data ? line->data : "", line->used));
    }
    delete line;
  }
}

void CommandLineInterface::executeLine(const SString& text) {
  // A handler that is named but not defined is passed over, and the line runs as an ordinary
  // command. A handler receives the raw text, without macro expansion.
  if (handlerCode.getSource().len() > 0 && handlerCode.isDefined()) {
    if (!vm) {
      logPrintf("CommandLineInterface", "executeLine", LOG_ERROR, "no virtual machine to run the command handler");
      return;
    }
    // The stack grows downwards. With the pointer at 100, cell 99 takes the text as the handler's
    // argument. Afterwards the cell is set to null, so it does not hold on to the string, and the
    // pointer is put back to 100 whatever execute left in it.
    int32_t sp = vm->getStackPointer() - 1;
    vm->setStackPointer(sp);
    vm->stackCell(sp)->setString(text);
    vm->execute(&handlerCode);
    vm->stackCell(sp)->setNull();
    vm->setStackPointer(sp + 1);
    return;
  }
  compileAndRun(text);
}

void CommandLineInterface::compileAndRun(const SString& text) {
  SString expanded = macros->expandMacros(text);
  // Tested before vm, so an empty line logs no error even without a machine.
  if (expanded.len() == 0)
    return;
  if (!vm) {
    logPrintf("CommandLineInterface", "compileAndRun", LOG_ERROR, "no virtual machine to run the line");
    return;
  }
  // The compiled line is a local object that lives just for this call, with code as its parent.
  VMCode line(&code, expanded);
  line.name = "command-line input";
  line.hidePosition = true;
  vm->invoke(&line);
}

void CommandLineInterface::callInit(const char* objectName, const SString& sourceName) {
  if (code.ensureCompiled() != VMCode::COMPILED) {
    logPrintf(objectName, "init", LOG_WARN, "'%s' does not compile; the interface goes on without it",
              sourceName.c_str());
    // Emptying the source keeps code itself in place as the parent of later lines, with its object
    // list untouched by this function.
    code.setSource(SString());
    return;
  }
  // The 4 is the length of "init". Without a machine the call is skipped silently.
  if (vm && code.findLabelIndex("init", 4) >= 0)
    vm->invokeFunction(&code, SString("init"));
}
