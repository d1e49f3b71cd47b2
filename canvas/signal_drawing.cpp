// canvas/signal_drawing.cpp - SignalDrawing, the labels of signal sources and the read-only Signal table.
#include "canvas/signal_drawing.h"

#include "foundation/value/ext_value.h"
#include "neuro/sig_source.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include <cstring>
#include <vector>

namespace {

// The Signal rows but the procedures, each only read-only.
std::vector<ParamEntry> makeReadOnlySignalTable() {
  const ParamEntry* signal = SigSource::getStaticParam().getParamTable();
  // Row 0 carries the counts: group holds the number of group rows at the start, flags the number
  // of field rows after them.
  const int groups = signal[0].group, fields = signal[0].flags;
  std::vector<ParamEntry> rows(signal, signal + groups);
  for (int i = 0; i < fields; i++) {
    ParamEntry row = signal[groups + i];
    if (row.type && row.type[0] == 'p') continue;
    row.flags = PARAM_READONLY;
    rows.push_back(row);
  }
  // The field count has to match the rows kept, and is taken before the terminator is added: 1
  // group row and 6 kept fields make 7 rows, so flags becomes 6.
  rows[0].flags = int32_t(rows.size()) - groups;
  rows[0].type = nullptr;  // no class help
  rows.push_back(ParamEntry{nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr});
  return rows;
}

}  // namespace

const ParamEntry* SignalDrawing::readOnlySignalTable() {
  // Built on the first call and never changed after, so the pointer handed out stays valid for
  // each Param set up with it.
  static const std::vector<ParamEntry> table = makeReadOnlySignalTable();
  return table.data();
}

SignalDrawing::SignalDrawing(VMachine* vm, VMCode* labelCode)
    : vm(vm), signalAccess(readOnlySignalTable(), nullptr, "Signal"), labelCode(labelCode) {}

bool SignalDrawing::labelOf(SigSource& source, SString& text) {
  if (vm && labelCode && labelCode->getSource().len() > 0 && labelCode->ensureCompiled() == VMCode::COMPILED) {
    const ExtObject handle = source.wrapSignal();  // expires should the formula delete the source
    signalAccess.setup(signalAccess.getParamTable(), static_cast<void*>(&source), "Signal");
    // The stack grows downward: with the pointer at 100, cell 99 is reserved for the result and
    // the pointer goes back to 100 afterwards. The cell starts invalid, so a formula that leaves
    // no result is told from one that answers.
    const int32_t sp = vm->getStackPointer() - 1;
    vm->setStackPointer(sp);
    vm->stackCell(sp)->setInvalid();
    const bool ok = vm->execute(labelCode);
    ExtValue* cell = vm->stackCell(sp);
    const bool answered = ok && !cell->isInvalid();
    if (answered) text = cell->getString();
    cell->setNull();
    vm->setStackPointer(sp + 1);
    signalAccess.setup(signalAccess.getParamTable(), nullptr, "Signal");
    // From here on source may be a dangling reference, so this test has to come before the
    // fallback reads its value or power.
    if (handle.isExpired()) return false;
    if (answered) return true;
  }
  text = source.value.isNull() ? SString::valueOf(source.power) : source.value.getString();
  return true;
}
