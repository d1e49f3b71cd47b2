// viewer/app/genotype_viewer_simulator.cpp - print and message: the text goes to the loggers unformatted.
#include "viewer/app/genotype_viewer_simulator.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"

namespace {

// arguments: the last argument first; no result.
void p_print(void*, ExtValue* arguments, ExtValue*) {
  logMessage("Script", "Message", LOG_INFO, arguments[0].getString().c_str());
}

void p_message(void*, ExtValue* arguments, ExtValue*) {
  logMessage("Script", "Message", arguments[0].getInt(), arguments[1].getString().c_str());
}

constexpr ParamEntry simulatorTable[] = {
    {"Simulator", 1, 2, "Simulator", "The Zylotica simulator.", 0, nullptr, nullptr, nullptr},
    {"print", 0, 0, "Print information message", "p(s text)", 0, p_print, nullptr,
     "One argument: message to be printed."},
    {"message", 0, 0, "Print message", "p(s text,d level)", 0, p_message, nullptr,
     "The second argument can be:\n -1 = debugging message\n 0 = information\n 1 = warning\n 2 = error\n 3 = critical "
     "error"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(simulatorTable));

}  // namespace

const ParamEntry* GenotypeViewerSimulator::getParamTable() { return simulatorTable; }
