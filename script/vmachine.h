// script/vmachine.h - VMachine, the stack machine that runs the words of a VMCode.
//
// 512 ExtValue cells; cell 0 is m0, the stack pointer (pushes decrement it).
// Every cell index is clamped to 0..511. Members of the program's objects are
// reached through ParamInterface: a read is a get, a write a set, a call a
// procedure call whose arguments are the top cells (the last one on top) and
// whose result replaces the top cell. A call that carries its argument count
// (opcodes.h) gets the arguments its procedure declares, from the left: too
// few call nothing (logged, the result invalid), extra ones are dropped.
//
// Code may come from anywhere (scripts, experiment files, network clients), so
// a run never trusts it: member indices are checked against the object at run
// time, code addresses must lie inside the running code, and a code changed
// under a run stops it. Bad code is logged and stops or skips, never crashes.
//
// A machine serves one thread at a time. execute may be re-entered on the same
// thread (a procedure calling back into scripts); another thread entering a
// machine in use is refused with a critical message. Each run puts a VMLogger
// on the thread's logger stack, which appends the call trace to messages.
//
// A pause hook lets its owner work during a long run (the server serves its
// other clients): it is called between instructions of the runs at the depth
// where it was set (serve true), so the owner finds the machine between two
// statements as after a run, only deeper in its stack. In the runs that their
// native calls enter, and in a wait of such a run, it is called with serve
// false: a native call is in progress, so the owner may only check its limits;
// its false there stops the hooked run as well. A native call's long loop
// asks keepWorking now and then, so the time limit and the hook's checks
// reach into it too.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/log/logger_base.h"
#include "foundation/text/sstring.h"
#include "script/jump_target_internal.h"
#include "script/opcodes.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Param;
class ParamInterface;
class VMCode;
class VMLaunchCode;

class VMachine {
 public:
  static constexpr int STACK_SIZE = 512;
  // A run stops past this many nested calls, before the call records exhaust memory.
  static constexpr int MAX_CALL_DEPTH = 10000;
  // A run stops at this many errors: a loop that fails each turn (a refused
  // Vector.add past the size limit) would otherwise go on failing for good.
  static constexpr int MAX_ERRORS_PER_RUN = 1000;

  struct VMLimits {
    int stepLimit = 0;  // 0: none
    int warnSteps = 0;
    double timeoutSeconds = 0;
    double warnSeconds = 0;
  };

  // call(data, seconds since the hooked run began, serve): false stops the
  // run, as a limit does; the hook logs why.
  struct PauseHook {
    bool (*call)(void* data, double seconds, bool serve) = nullptr;
    void* data = nullptr;
    int runDepth = 0;
    double runStart = 0;  // of the hooked run in progress
  };
  // How often a pause hook is called, in seconds of a run.
  static constexpr double PAUSE_INTERVAL = 0.01;

  // Appends the machine's call trace to every message but information ones,
  // and counts the run's errors.
  class VMLogger : public LoggerBase {
   public:
    explicit VMLogger(VMachine* vm) : LoggerBase(0), vm(vm) {}
    void handle(const char* object, const char* method, int level, const char* text) override;

   private:
    VMachine* vm;
  };

  class JumpTargetObject;  // script class FunctionReference, function_reference.h

  VMachine();
  ~VMachine();
  VMachine(const VMachine&) = delete;
  VMachine& operator=(const VMachine&) = delete;

  // Runs the code from its first word, or the named function (a label of the
  // code or its parents). False when the code is invalid or does not compile,
  // the function is missing, or another thread is using this machine.
  bool execute(VMCode* code, const SString* functionName = nullptr);
  // Runs a function reference from native code: copies of arguments[0..count-1]
  // pushed first to last (an invalid result cell when count is 0), the
  // function run to its return, the top cell copied into result, the stack
  // restored. False when the target does not resolve, another thread uses
  // the machine, or the run was stopped (a limit, a stack overflow): then the
  // run that made the native call stops as soon as that call returns.
  bool callFunction(const JumpTargetObject& function, const ExtValue* const* arguments, int count, ExtValue& result);
  // The same for a FunctionReference value, on the machine stored in it: how
  // native code (Vector.sort's comparator, callbacks) runs a script function.
  // False, result untouched, when reference is not a current function reference.
  static bool callFunctionReference(const ExtObject& reference, const ExtValue* const* arguments, int count,
                                    ExtValue& result);
  // Push an invalid result cell, execute, pop it.
  bool invoke(VMCode* code);
  bool invokeFunction(VMCode* code, const SString& functionName);
  // The same for an event handler. While no limit counts the run's steps and
  // no trace is on, the run starts in the handler's function, without the
  // launch code's own call and return, which nothing could tell apart then.
  // pushed: the arguments (one or more) its runner pushed, when it knows
  // them; a handler that declares more gets nulls for the rest rather than
  // the cells above. invoke's handler gets nulls for all it declares.
  bool execute(VMLaunchCode* handler, int pushed = -1) { return runHandler(handler, false, pushed); }
  bool invoke(VMLaunchCode* handler) { return runHandler(handler, true, 0); }

  // Steps until the run ends; restores the stack pointer and unwinds a stopped run.
  void run();

  // The cell at index clamped to 0..511.
  ExtValue* stackCell(int64_t index) {
    if (static_cast<uint64_t>(index) >= STACK_SIZE) [[unlikely]]
      index = index < 0 ? 0 : STACK_SIZE - 1;
    return &cells[index];
  }
  int32_t getStackPointer() const { return cells[0].getType() == TypeInt ? cells[0].asInt() : cells[0].getInt(); }
  void setStackPointer(int32_t value) { cells[0].setInt(value); }

  void reset();
  // "\n called from ..." or empty.
  SString getCallTrace();
  bool isStopped() const { return stopped; }
  bool isRunning() const { return position.pc != nullptr; }

  // Hooks the runs that start from now on at this depth (those of the next
  // execute, not of the run in progress); returns the hook it replaces, which
  // restorePause puts back.
  PauseHook setPause(bool (*call)(void* data, double seconds, bool serve), void* data);
  void restorePause(const PauseHook& previous) { pause = previous; }

  // Puts the current `limits` into the runs in progress too, each counted from
  // its own start: a script that sets a limit is bound by it at once.
  void applyLimits();
  // Sleeps inside a native call: the running run's time limit and pause hook
  // go on working meanwhile. False, after the reason is logged, when the run
  // is to stop; it then stops once the native call returns.
  bool wait(double seconds);
  // The same check for a native call's long loop, called now and then
  // from it: the hook only checks there, as the call is mid-way. False
  // when the loop is to end; the run then stops once the call returns.
  bool keepWorking();

  VMLimits limits;
  int trace = 0;

 private:
  struct Position {
    VMWord* pc = nullptr;
    VMCode* code = nullptr;
    uint32_t generation = 0;  // of code, when pc was set
  };
  struct Window {
    // 64 bits: a run under a time limit alone counts billions of steps, and
    // a count that wrapped to 0 would end its checks.
    int64_t counter = 0;  // 0: no limit active
    int64_t stepLimit = 0;
    int64_t warnSteps = 0;
    double start = 0;  // 0: not read, as no time limit or pause needed it
    double deadline = 0;
    double warnAt = 0;
    double nextPause = 0;  // 0: not hooked
    uint32_t limitsVersion = 0;  // of the limits applied
    bool timeWarned = false;
    int64_t nextClockCheck = 0;
    int errors = 0;
    bool tooManyErrors = false;  // the run stops at its next step
  };

  // The run of run(); launcherReturn: the return of the launch code whose call this run skipped, or null.
  // Out of line: the cost of the runs is measured there.
  [[gnu::noinline]] void runFrom(const Position* launcherReturn);
  // runFrom in a fresh window; level: runDepth as the run starts.
  void runInWindow(const Position* launcherReturn, int level);
  // The skipped launch code's return, run where a check could fail there or a
  // trace would show it (a limit or trace set during the run, too many errors,
  // a changed launch code): the run ends there as it would have.
  [[gnu::cold]] void returnThroughLauncher(const Position& launcherReturn);
  // Claims the machine for the calling thread (nesting on the same thread).
  bool enter();
  void leave();
  static const void* callingThread();
  // The run of execute, on a machine already entered, for a code not invalid.
  bool runCode(VMCode* code, const SString* functionName);
  // invoke and invokeFunction: an invalid result cell pushed for the run.
  bool invokeWithResultCell(VMCode* code, const SString* functionName);
  // execute and invoke of a handler, which may skip its launch code's call.
  bool runHandler(VMLaunchCode* handler, bool resultCell, int pushed);
  // Parameters past the pushed ones, as nulls: a result cell standing for the
  // first is emptied, the rest pushed below sp (when they fit). Returns the
  // stack pointer the function starts at; its result is to go back into the
  // cell at sp after it returns.
  [[gnu::cold, gnu::noinline]] int32_t nullParameters(int32_t sp, int declared, int pushed, bool resultCell);
  // Whether a run starting now would count its steps: a limit, or a pause hook for its depth.
  bool runCounts() const {
    return limits.stepLimit || limits.warnSteps || limits.timeoutSeconds > 0 || limits.warnSeconds > 0 ||
           (pause.call && runDepth + 1 >= pause.runDepth);
  }
  // The window's clock, pause and limits, for a run that counts its steps.
  void startCountedWindow();

  // Runs one instruction with pc just past its instruction word; next is the
  // address after its operand words. False ends the run.
  using Handler = bool (*)(VMachine& vm, VMWord word, VMWord* next);
  // Method as a Handler: instantiated in the file of its instruction family.
  template <bool (VMachine::*Method)(VMWord, VMWord*)>
  static bool handle(VMachine& vm, VMWord word, VMWord* next);
  // The handler of a decoded instruction; 0 is the general one.
  static Handler handler(int index);
  static int handlerIndex(VMWord word);
  // The handlers by index (vm_handler_groups_internal.h).
  struct HandlerTable;

  // One instruction, with all its checks; false ends the run. runSteps makes
  // the checks itself for most instructions and calls this for the rest.
  bool step();
  // Runs the instructions that only move, count and compare numbers in
  // cells (read from plain fields too), or jump, call and return inside the
  // code, with the position in a register and
  // only the checks such instructions can make fail (the stack pointer, the
  // end of the code, the step count). From pc, a pure instruction of code.
  // Without limits the other decoded instructions run here too, through their
  // handlers, as long as the run stays in code untraced; otherwise the first
  // other instruction is left to step, unrun. False: the run ended.
  bool runPureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded);
 public:
  // The words of a code, as the pure instructions check addresses: kept in
  // registers by runPureLoop, where a VMCode's would be read anew after every
  // store to a cell.
  struct CodeRange {
    explicit CodeRange(const VMCode& code);
    bool contains(const VMWord* address) const {
      return reinterpret_cast<uintptr_t>(address) - begin < size;
    }
    uintptr_t begin;
    uintptr_t size;  // in bytes
  };

 private:
  template <bool Counted>
  bool pureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded);
  // A call by name of a function of the running code, and a return into the
  // running code, as runPureLoop runs them (in the form of the other pure
  // instructions: operands, word, code, decoded entry): the record pushed or
  // popped as step would; null, nothing changed, hands the instruction to step
  // (a target elsewhere or unresolved, a record to be grown, the depth limit,
  // the run's end).
  static VMWord* pureCallByName(VMachine& vm, VMWord* operands, VMWord, const CodeRange& code,
                                std::atomic<uint64_t>& entry);
  static VMWord* pureReturn(VMachine& vm, VMWord*, VMWord, const CodeRange&, std::atomic<uint64_t>&);
  // Whether a return goes back into the running code, as it runs now (vm_position_internal.h).
  bool returnsInline() const;
  // A kept call by name of a procedure's quick form, with Count inline
  // arguments, in the form of pureCallByName; null, nothing changed, hands it
  // to step.
  template <int M, int Count>
  static VMWord* pureNativeCall(VMachine& vm, VMWord* pc, VMWord word, const CodeRange&, std::atomic<uint64_t>& entry);
  // The decoded form of an instruction word whose operand words start at
  // operands; 0 (logged) when it is bad, stop telling whether the run ends.
  uint64_t decode(VMCode* code, VMWord word, const VMWord* operands, bool& stop);
  // started: the run starts at a handler's function, whose position runHandler
  // found untraced and inside its code, in a fresh window.
  void runSteps(bool started = false);
  bool checkLimits();
  // The window's limits from `limits`, keeping its start and step count.
  void applyLimitsToWindow();
  // The pause hook for the innermost run at the time now; false stops the run.
  // mayServe false: a native call is mid-way, so the hook only checks.
  bool callPause(double now, bool mayServe = true);
  // The running run's time limit and pause hook inside a native call (wait,
  // keepWorking); false, after the reason is logged, stops the run once the call returns.
  bool checkInsideCall(double now, bool mayServe);
  // One more error of the running run; at MAX_ERRORS_PER_RUN the run stops.
  void countError();
  bool checkPosition();
  [[gnu::cold]] void reportPosition();
  // These five in vm_position_internal.h, inline in the runs and calls.
  inline void pushCallRecord();
  inline void popCallRecord();
  // Continues at a resolved target; false (logged) when its address is not in its code.
  inline bool jumpTo(JumpTarget target);
  // jumpTo's position change, for a target whose address is known to lie in its code.
  inline void setTargetPosition(JumpTarget target);
  inline void setPosition(VMWord* pc, VMCode* code, const SString& functionName);
  // The position of no run: popCallRecord's, off its inline path.
  [[gnu::cold, gnu::noinline]] void clearPosition();
  // jumpTo's message for a target outside its code; the run stops.
  [[gnu::cold, gnu::noinline]] void reportOutsideTarget();
  // The message of a stack with no room left.
  [[gnu::cold, gnu::noinline]] void reportStackOverflow();
  bool pushRecord(VMWord* returnAddress);
  // A call of a script function with given arguments pushed (-1: a count not
  // known, as bound by the compiler): binds them from the left to what the
  // function declares, missing ones null and extra ones dropped (warned),
  // then pushes the record and continues at the resolved target.
  bool enterFunction(JumpTarget target, VMWord* instructionEnd, int given);
  // Of the arguments given for declared parameters, those a call pushes (warned when fewer than given).
  static int argumentsBound(JumpTarget target, int declared, int given);
  // A code that moves a returned result the given cells down, into the
  // caller's result cell, drops those cells and returns: a function that
  // got missing parameters returns through it.
  VMCode* resultLift(int cells);
  std::vector<std::unique_ptr<VMCode>> resultLifts;
  // Room for records 0..count-1; callRoom follows.
  [[gnu::cold, gnu::noinline]] void growCallRecords(int count);

  ExtValue* getOperand(int mode, bool quiet, ExtValue& temp);
  ExtValue* cellOperand(int mode, bool quiet);
  template <int M, typename Use>
  auto withOperand(bool quiet, Use use);
  // The trace line and the invalid-value message of a cell operand, off the inline path.
  [[gnu::cold]] void reportCellOperand(const ExtValue* cell, bool quiet);
  ExtValue* readOtherOperand(int mode, ExtValue& temp);
  void setOperand(int mode, const ExtValue& value);
  void setMemberOperand(int mode, const ExtValue& value);
  // change(value) changes the operand's value; false: nothing to store.
  template <typename Change>
  void modifyOperand(ExtValue& temp, int mode, Change change);
  template <typename Change>
  void modifyCell(int mode, Change change);
  ExtValue* addressCell(int mode);
  // use(object, member index or -1 (logged), read-only) for the object and
  // member that the operand words of member mode M name; an object taken from
  // a register is held while it is used.
  template <int M, typename Use>
  auto withMember(Use use);
  // The same for a mode known at run time.
  template <typename Use>
  auto withMember(int mode, Use use);
  template <int M>
  int memberIndex(ParamInterface* object, Param* bound, ParamInterface* describer);
  // A member by name, its row kept in the two cache words after the name;
  // bound: object is this Param (a bound object), null otherwise; describer:
  // whose layout stamp the cache keeps (the object, or a bound object's class).
  int namedMember(ParamInterface* object, Param* bound, ParamInterface* describer);
  int findNamedMember(ParamInterface* object, Param* bound, ParamInterface* describer, const ExtValue* member,
                      VMWord* cache);
  template <int M>
  void readMember(ExtValue& out);
  template <int M>
  void writeMember(const ExtValue& value);
  // The set of named member mode M with a number when its site keeps a
  // direct write that still stands (the store, or the row's setter with the
  // object held); false, nothing done and the operand words not passed, for
  // any other set, which writeMember makes.
  template <int M>
  bool writeKeptField(const ExtValue& value);
  // A kept write's messages for what its setter returned, as writeMember's and set's.
  [[gnu::cold, gnu::noinline]] void reportKeptWrite(const ExtObject* held, ParamInterface* describer, int index,
                                                    int result, const ExtValue& requested);
  int checkedIndex(ParamInterface* object, int64_t index);
  void warnIfDeprecated(ParamInterface* object, int index);
  void callParamInterface(ParamInterface* object, int index, ExtValue* arguments, ExtValue* result, bool readOnly);
  // A call in a read-only object: only read-only procedures run, and an object result is read-only too.
  [[gnu::cold]] void callReadOnly(ParamInterface* object, int index, ExtValue* arguments, ExtValue* result);

  // Instructions; false stops the run.
  bool execGeneral(VMWord word, VMWord* next);
  // The hot instructions, one handler for each operand mode. move, xmove,
  // add, sub, mul, and, or, xor, shift from operand mode A to cell mode B.
  template <int Op, int A, int B>
  bool execBinary(VMWord word, VMWord* next);
  // move or xmove from member mode A to cell mode B, and from operand mode A to member mode B.
  template <int A, int B>
  bool execFromMember(VMWord word, VMWord* next);
  template <int Op, int A, int B>
  bool execToMember(VMWord word, VMWord* next);
  // move of named member mode A, whose site's cached field has a getter, to cell mode B.
  template <int A, int B>
  bool execGetterRead(VMWord word, VMWord* next);
  // inc, dec and uniq of cell mode A.
  template <int Op, int A>
  bool execUnary(VMWord word, VMWord* next);
  // if / setif Left cond Right, last; Right MODE_NONE: cond Left, last.
  template <int Op, int Left, int Right>
  bool execCondition(VMWord word, VMWord* next);
  bool execJump(VMWord word, VMWord* next);
  bool execReturn(VMWord word, VMWord* next);
  bool execCall(VMWord word, VMWord* instructionEnd);
  // call of a procedure of member mode M with Count inline arguments (execCall's member operands).
  template <int M, int Count>
  bool execNativeCall(VMWord word, VMWord* instructionEnd);
  // The call at a named site whose kept procedure row stands, past the
  // callee operand; false, nothing read, for any other.
  template <int M, int Count>
  bool callKeptProcedure(VMWord word);
  // The call with its callee looked up (and its row kept where it can be).
  template <int M, int Count>
  [[gnu::noinline]] void callFoundProcedure(VMWord word);
  // For a call carrying a count, given, that is not what procedure index
  // declares in its row: the row of its id declaring that many (several rows
  // may share an id), else the one declaring the most fewer, with arguments
  // moved past the extra ones (warned); -1 (logged) for too few.
  [[gnu::cold]] int boundProcedure(ParamInterface* object, int index, ExtValue*& arguments, int given);
  // Reads the Count arguments of the call word's operands B..D into a block
  // (none: the stack's top cell is both) and runs invoke(arguments, result cell).
  template <int Count, typename Invoke>
  void callWithArguments(VMWord word, Invoke invoke);
  bool branch(VMWord* target);

  // The inline arguments of the native calls in progress, a block of null
  // values per nesting level, reused: making and dropping one on every call
  // cost more than the call's own work.
  std::vector<std::unique_ptr<ExtValue[]>> argumentBlocks;
  int nativeCallDepth = 0;
  // A call record: the position a return goes back to, and the name of the
  // function at that position. A call and its return copy no name (a depth
  // keeps its text from the last call there): a call compares the target's
  // name with it, and only a different one is copied.
  struct CallRecord {
    Position position;
    SString functionName;
  };
  // Records 0..callDepth-1 in use; record callDepth's name is the position's.
  std::vector<CallRecord> callStack = std::vector<CallRecord>(1);
  int callDepth = 0;
  // The depth below which a call finds room for its record and name, within MAX_CALL_DEPTH.
  int callRoom = 0;
  SString& positionName() { return callStack[callDepth].functionName; }
  // The stack cells, then guard cells that procedures reading past the top of
  // the stack may touch; no operand addresses them.
  ExtValue cells[STACK_SIZE + 64];
  Position position;
  Window window;
  bool stopped = false;
  // A function called from native code inside this run was stopped.
  bool callbackStopped = false;
  // The owner thread's token (threadToken's address there), null when free:
  // one load tells it from the calling thread's, where get_id calls the C library.
  std::atomic<const void*> owner{nullptr};
  int ownerDepth = 0;  // nested entries of the owner thread
  std::vector<std::unique_ptr<VMLogger>> loggers;  // one per nesting level, reused
  int runDepth = 0;  // runs in progress: loggers[0..runDepth-1] are theirs
  PauseHook pause;
  int pauseStopDepth = 0;  // the hook stopped a nested run: the runs down to this depth stop too
  uint32_t limitsVersion = 0;  // counts applyLimits calls
  const ExtValue zero{0};
};
