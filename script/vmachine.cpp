// script/vmachine.cpp - VMachine, the stack machine that runs the words of a VMCode.
#include "script/vmachine.h"

#include "foundation/platform/clock.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_stack.h"
#include "script/classes/function_reference_object.h"
#include "script/value_hooks.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"
#include "script/vm_position_internal.h"
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

VMachine::VMachine() {
  installValueHooks();
  reset();
}

VMachine::~VMachine() = default;

void VMachine::reset() {
  for (ExtValue& cell : cells) cell.setNull();
  position.pc = nullptr;
  position.code = nullptr;
  callDepth = 0;
  positionName() = "";
  setStackPointer(STACK_SIZE - 1);
  trace = 0;
  window = Window();
}

// --- Thread guard ---

namespace {
// One per thread: its address is the thread's token while the thread lives.
constinit thread_local const char threadToken = 0;
}  // namespace

const void* VMachine::callingThread() { return &threadToken; }

bool VMachine::enter() {
  const void* me = callingThread();
  if (owner.load(std::memory_order_acquire) == me) {
    ownerDepth++;
    return true;
  }
  const void* none = nullptr;
  if (owner.compare_exchange_strong(none, me, std::memory_order_acq_rel)) {
    ownerDepth = 1;
    return true;
  }
  // The other thread's call trace cannot be read safely while it runs.
  logPrintf("VMachine", "execute", LOG_CRITICAL, "unexpected multithreaded access%s", "");
  return false;
}

void VMachine::leave() {
  if (--ownerDepth == 0) owner.store(nullptr, std::memory_order_release);
}

// --- Runs ---

bool VMachine::execute(VMCode* code, const SString* functionName) {
  if (!code || code->getStatus() == VMCode::INVALID) return false;
  if (!enter()) return false;
  bool ok = runCode(code, functionName);
  leave();
  return ok;
}

bool VMachine::runHandler(VMLaunchCode* handler, bool resultCell, int pushed) {
  if (!resultCell && (!handler || handler->getStatus() == VMCode::INVALID)) return false;
  if (!enter()) return false;
  // A run leaves the stack pointer as it found it.
  int32_t sp = getStackPointer();
  if (resultCell) {
    setStackPointer(--sp);
    stackCell(sp)->setInvalid();
  }
  if (handler && handler->getStatus() == VMCode::NOT_COMPILED) handler->ensureCompiled();
  VMWord* words = handler ? handler->targetWords() : nullptr;
  JumpTarget target(words);
  VMCode* code = words && VMCode::resolveJumpTarget(target, handler) ? target.getCode() : nullptr;
  // A handler that declares more parameters than were pushed gets nulls, not the runner's cells.
  const int32_t resultAt = sp;
  if ((resultCell ? pushed == 0 : pushed > 0) && code) {
    const int declared = handler->declaredParameters(target);
    if (declared > 0) sp = nullParameters(sp, declared, pushed, resultCell);
  }
  bool ok = true;
  // The launch code's call, as the run would make it first; where it could
  // fail or be seen (with a message, a limit, a trace), the run makes it itself.
  if (code && !trace && !runCounts() && sp > 9 && code->contains(target.getAddress())) {
    const Position launcherReturn{handler->end() - 1, handler, handler->getGeneration()};
    pushCallRecord();
    setTargetPosition(target);
    runFrom(&launcherReturn);
    popCallRecord();
  } else {
    ok = handler && handler->getStatus() != VMCode::INVALID && runCode(handler, nullptr);
  }
  if (sp != resultAt) [[unlikely]] {
    *stackCell(resultAt) = std::move(*stackCell(sp));
    setStackPointer(sp = resultAt);
  }
  if (resultCell) setStackPointer(sp + 1);
  leave();
  return ok;
}

void VMachine::reportStackOverflow() { logPrintf("VM", "step", LOG_ERROR, "Stack overflow"); }

int32_t VMachine::nullParameters(int32_t sp, int declared, int pushed, bool resultCell) {
  if (resultCell) stackCell(sp)->setNull();
  const int missing = declared - std::max(pushed, 1);
  if (missing <= 0 || sp - missing <= 9) return sp;
  for (int i = 1; i <= missing; i++) stackCell(sp - i)->setNull();
  setStackPointer(sp - missing);
  return sp - missing;
}

bool VMachine::runCode(VMCode* code, const SString* functionName) {
  if (code->ensureCompiled() != VMCode::COMPILED) return false;
  VMCode* owner = code;
  VMWord* start = functionName ? code->findLabel(*functionName, &owner) : code->begin();
  if (!start && functionName) return false;
  pushCallRecord();
  setPosition(start, owner, functionName ? *functionName : SString::empty());
  run();
  popCallRecord();
  return true;
}

bool VMachine::invoke(VMCode* code) { return invokeWithResultCell(code, nullptr); }

bool VMachine::invokeFunction(VMCode* code, const SString& functionName) {
  return invokeWithResultCell(code, functionName.len() ? &functionName : nullptr);
}

bool VMachine::invokeWithResultCell(VMCode* code, const SString* functionName) {
  if (!enter()) return false;
  int32_t sp = getStackPointer() - 1;
  setStackPointer(sp);
  stackCell(sp)->setInvalid();
  bool ok = code && code->getStatus() != VMCode::INVALID && runCode(code, functionName);
  setStackPointer(getStackPointer() + 1);
  leave();
  return ok;
}

bool VMachine::callFunctionReference(const ExtObject& reference, const ExtValue* const* arguments, int count,
                                     ExtValue& result) {
  void* target = reference.getTarget("FunctionReference", true, false);
  if (!target) return false;
  auto* function = static_cast<JumpTargetObject*>(static_cast<DestrBase*>(target));
  VMachine* vm = function->getMachine();
  return vm && vm->callFunction(*function, arguments, count, result);
}

bool VMachine::callFunction(const JumpTargetObject& function, const ExtValue* const* arguments, int count,
                            ExtValue& result) {
  if (!function.isCurrent() || !enter()) return false;
  JumpTarget target = function.getTarget();
  bool ok = VMCode::resolveJumpTarget(target, function.getCode());
  // Bound from the left to what the function declares: missing ones null, extra ones dropped.
  const int declared = ok ? target.getCode()->parameterCount(target.getAddress()) : -1;
  if (ok && getStackPointer() - std::max({count, declared, 1}) <= 9) {
    reportStackOverflow();
    ok = false;
  }
  if (ok) {
    const int bound = declared < 0 ? count : argumentsBound(target, declared, count);
    int32_t sp = getStackPointer();
    int32_t top = sp;
    for (int i = 0; i < bound; i++) *stackCell(--top) = *arguments[i];
    for (int i = bound; i < declared; i++) stackCell(--top)->setNull();
    if (top == sp) stackCell(--top)->setInvalid();
    setStackPointer(top);
    pushCallRecord();
    ok = jumpTo(target);
    if (ok)
      run();
    else
      popCallRecord();  // the empty record that run would have consumed
    popCallRecord();
    if (ok && stopped) {
      // The function is part of the calling script: its stop ends that run too.
      callbackStopped = true;
      ok = false;
    }
    if (ok) result = *stackCell(getStackPointer());
    setStackPointer(sp);
  }
  leave();
  return ok;
}

void VMachine::run() { runFrom(nullptr); }

// Inline in runFrom, its only caller: a handler's run passes through both.
[[gnu::always_inline]] inline void VMachine::runInWindow(const Position* launcherReturn, int level) {
  bool savedCallbackStopped = callbackStopped;
  stopped = false;
  callbackStopped = false;
  window = Window();
  window.limitsVersion = limitsVersion;
  // A run skipping its launch code's call starts only where nothing counts.
  if (!launcherReturn && runCounts()) startCountedWindow();
  int32_t sp = getStackPointer();
  int depth = callDepth;

  VMLogger* previous = level > 0 ? loggers[level - 1].get() : nullptr;
  if (previous) previous->pause();
  if (level == (int)loggers.size()) [[unlikely]]
    loggers.push_back(std::make_unique<VMLogger>(this));
  VMLogger* logger = loggers[level].get();
  runDepth = level + 1;
  logger->resume();
  logger->enable();
  runSteps(launcherReturn != nullptr);
  if (launcherReturn && !stopped && !position.pc &&
      (window.counter || trace || window.tooManyErrors || getStackPointer() <= 9 ||
       launcherReturn->code->getGeneration() != launcherReturn->generation)) [[unlikely]]
    returnThroughLauncher(*launcherReturn);
  logger->disable();
  runDepth--;
  if (previous) previous->resume();

  if (getStackPointer() != sp) {
    if (!stopped) logPrintf("VM", "run", LOG_ERROR, "Incorrect stack detected");
    setStackPointer(sp);
  }
  callbackStopped = savedCallbackStopped;
  if (pauseStopDepth > 0) {
    if (runDepth >= pauseStopDepth)
      callbackStopped = true;
    else
      pauseStopDepth = 0;
  }
  if (stopped) stackCell(getStackPointer())->setInvalid();
  while (callDepth > 0 && callDepth >= depth) popCallRecord();
}

void VMachine::runFrom(const Position* launcherReturn) {
  // A window is read only inside its run: a run nested in another saves the
  // outer one, a run on its own need not.
  // The depth passed on is the one read here: a run on its own has no
  // previous logger to pause, and its inline copy knows it.
  if (runDepth == 0) {
    runInWindow(launcherReturn, 0);
    return;
  }
  Window saved = window;
  runInWindow(launcherReturn, runDepth);
  window = saved;
  // A limit set inside the nested run binds this one as well.
  if (window.limitsVersion != limitsVersion) applyLimitsToWindow();
}

void VMachine::startCountedWindow() {
  // Before runDepth counts this run.
  window.start = getWallTime();
  if (pause.call && pause.runDepth == runDepth + 1) pause.runStart = window.start;
  if (pause.call && runDepth + 1 >= pause.runDepth) window.nextPause = window.start + PAUSE_INTERVAL;
  applyLimitsToWindow();
}

namespace {
constexpr int kStepsPerClockReading = 16;

}  // namespace

void VMachine::returnThroughLauncher(const Position& launcherReturn) {
  // The empty record that the launch code's call would have left below the
  // function, with the launch code's name (none) above it.
  pushRecord(nullptr);
  position = launcherReturn;
  vm_position::copyName(positionName(), SString::empty());
  runSteps();
}

bool VMachine::checkLimits() {
  window.counter++;
  if (window.counter == window.warnSteps)
    logPrintf("VM", "step", LOG_WARN, "Reached warning limit: %lld steps", (long long)window.counter);
  if (window.counter == window.stepLimit) {
    logPrintf("VM", "step", LOG_ERROR, "Timeout: %lld steps", (long long)window.counter);
    return false;
  }
  if (window.nextClockCheck > 0 && window.counter >= window.nextClockCheck) {
    double now = getWallTime();
    // Every 16 steps: a step may be slow (a long native call, a copy of a huge
    // text), and 1000 of them between readings would carry a run far past
    // its deadline. A reading costs about as much as one step.
    window.nextClockCheck = window.counter + kStepsPerClockReading;
    if (window.warnAt > 0 && now > window.warnAt) {
      logPrintf("VM", "step", LOG_WARN, "Reached warning limit: %s",
                ExtValue::formatTime('i', window.warnAt - window.start).c_str());
      window.warnAt = 0;
      window.timeWarned = true;
    }
    if (window.deadline > 0 && now > window.deadline) {
      logPrintf("VM", "step", LOG_ERROR, "Timeout: %s", ExtValue::formatTime('i', window.deadline - window.start).c_str());
      return false;
    }
    if (window.nextPause > 0 && now >= window.nextPause) {
      if (!callPause(now)) return false;
      window.nextPause = getWallTime() + PAUSE_INTERVAL;
    }
  }
  return true;
}

bool VMachine::callPause(double now, bool mayServe) {
  // The hook may run other scripts on this machine, each in a window of its
  // own, and each setting and restoring a hook of its own.
  PauseHook hook = pause;
  if (hook.call(hook.data, now - hook.runStart, mayServe && runDepth == hook.runDepth)) return true;
  // The hooked run stops too, and the runs between, each as its native call returns.
  if (runDepth > hook.runDepth) pauseStopDepth = hook.runDepth;
  return false;
}

void VMachine::applyLimitsToWindow() {
  window.limitsVersion = limitsVersion;
  // A run that started without a time limit counts one set during it from now.
  if (!window.start && (limits.timeoutSeconds > 0 || limits.warnSeconds > 0)) window.start = getWallTime();
  window.stepLimit = limits.stepLimit;
  // A limit below the steps already made stops the run at its next step.
  if (window.stepLimit > 0 && window.stepLimit <= window.counter) window.stepLimit = window.counter + 1;
  window.warnSteps = limits.warnSteps;
  window.deadline = limits.timeoutSeconds > 0 ? window.start + limits.timeoutSeconds : 0;
  window.warnAt = limits.warnSeconds > 0 && !window.timeWarned ? window.start + limits.warnSeconds : 0;
  bool clock = window.deadline > 0 || window.warnAt > 0 || window.nextPause > 0;
  bool anyLimit = window.stepLimit || window.warnSteps || clock;
  if (!anyLimit)
    window.counter = 0;
  else if (window.counter == 0)
    window.counter = 1;
  window.nextClockCheck = clock ? window.counter + 1 : 0;
}

void VMachine::applyLimits() {
  limitsVersion++;
  if (runDepth > 0 && owner.load() == callingThread()) applyLimitsToWindow();
}

bool VMachine::checkInsideCall(double now, bool mayServe) {
  if (window.deadline > 0 && now > window.deadline) {
    logPrintf("VM", "step", LOG_ERROR, "Timeout: %s", ExtValue::formatTime('i', window.deadline - window.start).c_str());
    callbackStopped = true;
    return false;
  }
  if (window.nextPause > 0 && !callPause(now, mayServe)) {
    callbackStopped = true;
    return false;
  }
  return true;
}

bool VMachine::wait(double seconds) {
  double now = getWallTime();
  const double end = now + seconds;
  const bool inRun = runDepth > 0 && owner.load() == callingThread();
  for (;;) {
    double slice = end - now;
    if (inRun) {
      if (!checkInsideCall(now, true)) return false;
      if (window.nextPause > 0) slice = std::min(slice, PAUSE_INTERVAL);
      if (window.deadline > 0) slice = std::min(slice, window.deadline - now + 0.001);
    }
    if (slice <= 0) return true;
    std::this_thread::sleep_for(std::chrono::duration<double>(slice));
    now = getWallTime();
  }
}

bool VMachine::keepWorking() {
  if (runDepth == 0 || owner.load() != callingThread() || (window.deadline <= 0 && window.nextPause <= 0))
    return true;
  double now = getWallTime();
  // The hook's turns come once a pause interval, as between steps.
  bool hookDue = window.nextPause > 0 && now >= window.nextPause;
  bool late = window.deadline > 0 && now > window.deadline;
  if (!hookDue && !late) return true;
  if (!checkInsideCall(now, false)) return false;
  if (hookDue) window.nextPause = now + PAUSE_INTERVAL;
  return true;
}

VMachine::PauseHook VMachine::setPause(bool (*call)(void* data, double seconds, bool serve), void* data) {
  PauseHook previous = pause;
  pause.call = call;
  pause.data = data;
  pause.runDepth = runDepth + 1;
  return previous;
}

void VMachine::countError() {
  if (window.tooManyErrors || ++window.errors < MAX_ERRORS_PER_RUN) return;
  window.tooManyErrors = true;
  logPrintf("VM", "step", LOG_ERROR, "Too many errors: %d", window.errors);
}

// --- Call records ---

bool vm_position::sameLongBytes(const char* a, const char* b, int length) {
  auto load8 = [](const char* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
  };
  for (int i = 0; i + 8 < length; i += 8)
    if (load8(a + i) != load8(b + i)) return false;
  return load8(a + length - 8) == load8(b + length - 8);
}

bool VMachine::pushRecord(VMWord* returnAddress) {
  if (callDepth >= MAX_CALL_DEPTH) {
    logPrintf("VM", "step", LOG_ERROR, "Too many nested calls (%d)", callDepth);
    stopped = true;
    return false;
  }
  if (callDepth + 2 > (int)callStack.size()) growCallRecords(callDepth + 2);
  Position& record = callStack[callDepth++].position;
  record.pc = returnAddress;
  record.code = position.code;
  record.generation = position.generation;
  return true;
}

void VMachine::growCallRecords(int count) {
  if (count > (int)callStack.size()) callStack.resize(count);
  callRoom = std::min((int)callStack.size() - 1, (int)MAX_CALL_DEPTH);
}

void VMachine::clearPosition() { setPosition(nullptr, nullptr, SString::empty()); }

void VMachine::reportOutsideTarget() {
  logPrintf("VM", "step", LOG_ERROR, "Call target outside its code");
  stopped = true;
}

// --- Call trace ---

namespace {

// One "function()  <file:line>" description; empty when there is nothing to say.
SString describe(const SString& functionName, VMCode* code, uint32_t generation, const VMWord* address) {
  SString text;
  if (functionName.len()) {
    text = functionName;
    text += "()";
  }
  if (!code || !code->name || code->hidePosition) return text;
  SString file;
  int line = 0;
  if (address && code->getGeneration() == generation && code->contains(address - 1))
    code->debugInfo.lookup((int)(address - 1 - code->begin()), file, line);
  SString where;
  if (line > 0)
    where.sprintf("<%s:%d>", file.c_str(), line);
  else if (text.len() || !code->hideName)
    where.sprintf("<%s>", code->name);
  if (where.len() && text.len()) text += "  ";
  text += where;
  return text;
}

}  // namespace

SString VMachine::getCallTrace() {
  static const char separator[] = "\n called from ";
  SString joined;
  int described = 0;
  SString d = describe(positionName(), position.code, position.generation, position.pc);
  if (d.len()) {
    joined = d;
    described++;
  }
  for (int i = callDepth - 1; i >= 0 && described < 4; i--) {
    const Position& record = callStack[i].position;
    d = describe(callStack[i].functionName, record.code, record.generation, record.pc);
    if (!d.len()) continue;
    if (described) joined += separator;
    joined += d;
    described++;
  }
  if (!described) return SString();
  return SString(separator) + joined;
}

void VMachine::VMLogger::handle(const char* object, const char* method, int level, const char* text) {
  // Down the stack only: a logger above this one (a filter enabled by the run)
  // has seen the message already and must not get it a second time.
  if (level == LOG_INFO) {
    passDown(object, method, level, text);
  } else {
    SString full(text);
    full += vm->getCallTrace();
    passDown(object, method, level, full.c_str());
  }
  if (level >= LOG_ERROR) vm->countError();
}
