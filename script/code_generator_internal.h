// script/code_generator_internal.h - CodeGenerator, the assembler text that the ZyloScript grammar's rules write.
//
// Every grammar action is one call here, named after its rule (or after the
// position inside the rule, for an action in the middle of one). The
// generator works on the state of its own translation (TranslatorContext):
// "emit" writes assembler text to the context's output, "report" writes to its
// error output. Calls returning bool return false after an error that aborts
// the translation; the parser then stops.
//
// Values (TranslatorValue): result is the rule's value, which arrives holding
// the value of the rule's first symbol; the other arguments are the values of
// the rule's symbols, named for their role. An argument named after an action
// in the middle of a rule is that action's value, where the construct keeps
// its label number and the stack depth it started at.
//
// The stack depth d (TranslatorSymbols::depth) is kept equal, at every point
// of the generated code, to the machine's stack position there.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/text/sstring.h"
#include "script/translator_value_internal.h"

class TranslatorContext;
class TranslatorSymbols;

// The assembler form of a constant: strings quoted with line feeds, carriage
// returns and tabs escaped (source escapes stay as written), others as text.
SString constantText(const ExtValue& value);
// Truth of a constant for &&, ||, ?: and !: unequal to the integer 0.
bool constantIsTrue(const ExtValue& value);
// Truth of a constant condition of if, while, do and for.
bool conditionIsTrue(const ExtValue& value);

// The value of assign_op: the compound assignment's operator.
enum AssignOperator { ASSIGN_OP_ADD, ASSIGN_OP_SUB, ASSIGN_OP_MUL, ASSIGN_OP_DIV, ASSIGN_OP_MOD };
// The value of plusminus.
enum IncrementOperator { INCREMENT_OP_DEC = 0, INCREMENT_OP_INC = 1 };
// Instruction names of the compound assignment operators and of ++ / --.
const char* compoundInstruction(int assignOp);    // an AssignOperator
const char* incrementInstruction(int plusminus);  // an IncrementOperator

class CodeGenerator {
 public:
  // ORDER BINARY_OPERATORS
  enum BinaryOperator { OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_AND, OP_OR, OP_MOD, OP_LSHIFT, OP_RSHIFT };

  explicit CodeGenerator(TranslatorContext& context);
  CodeGenerator(const CodeGenerator&) = delete;
  CodeGenerator& operator=(const CodeGenerator&) = delete;

  void reportError(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // --- Statements ---
  // The stack depth saved at the start of a construct (a block, the program).
  void saveDepth(TranslatorValue& start);
  // End of the program: the stack back to where it started.
  void programEnd(const TranslatorValue& start);
  // End of a { } block: its locals dropped.
  void blockEnd(const TranslatorValue& start);
  // A statement in the body of if, while, do and for: its own scope.
  void bodyStart(TranslatorValue& start);
  void bodyEnd(const TranslatorValue& start);
  void label(const TranslatorValue& name);
  void expressionStatement(const TranslatorValue& e);
  void asmLine(const TranslatorValue& line);
  bool gotoStatement();
  void returnValue(const TranslatorValue& e);
  void returnNothing();
  bool varDefinition(const TranslatorValue& name);
  // var name = value, with the value pushed.
  bool varDefinitionWithValue(const TranslatorValue& name);
  bool constDefinition(const TranslatorValue& name, const TranslatorValue& value);
  bool globalDefinition(const TranslatorValue& name);
  void functionParameter(const TranslatorValue& name);
  // One name of a function definition: a label of the body, after the jump
  // over the body when it is the first.
  void functionName(const TranslatorValue& name);
  bool functionStart(TranslatorValue& start);
  void functionBody();
  void functionEnd(const TranslatorValue& start);
  bool breakStatement();
  bool breakLevels(const TranslatorValue& levels);
  bool continueStatement();
  bool continueLevels(const TranslatorValue& levels);
  void whileStart(TranslatorValue& start);
  void whileCondition(const TranslatorValue& start, const TranslatorValue& condition);
  void whileEnd(const TranslatorValue& start);
  void doStart(TranslatorValue& start);
  void doEnd(const TranslatorValue& start, const TranslatorValue& condition);
  void switchStart(TranslatorValue& start);
  void switchValue();
  void switchEnd(const TranslatorValue& start);
  void caseStart(TranslatorValue& start, const TranslatorValue& value);
  void caseEnd(const TranslatorValue& start);
  void defaultStart(TranslatorValue& start);
  void defaultEnd(const TranslatorValue& start);
  void ifStart(TranslatorValue& start);
  void ifCondition(TranslatorValue& result, const TranslatorValue& start,
                   const TranslatorValue& condition);
  // After the statement of an if with else; cond is the if_condition's value.
  void ifElse(const TranslatorValue& cond);
  void elseStart(const TranslatorValue& cond);
  void ifEnd(const TranslatorValue& cond);
  void ifWithoutElse(const TranslatorValue& cond);

  // for: head is the value of for_statement_begin (its label, its start
  // depth and what its first part declared or computed).
  void forStart(TranslatorValue& start);
  // "var name" as the first part of a for.
  void forVariable(TranslatorValue& result, const TranslatorValue& name);
  // "var name = value", the value pushed.
  void forInitialisedVariable(TranslatorValue& result, const TranslatorValue& name);
  // The object name of for (x in Object).
  void iteratedObject(TranslatorValue& result, const TranslatorValue& name);
  void forHead(TranslatorValue& result, const TranslatorValue& start, const TranslatorValue& first);
  bool forInVariable(TranslatorValue& variable, const TranslatorValue& head);
  void forInStart(const TranslatorValue& head, const TranslatorValue& variable,
                  const TranslatorValue& source);
  void forInEnd(const TranslatorValue& head, const TranslatorValue& variable,
                const TranslatorValue& source);
  bool forInitialised(const TranslatorValue& head);
  // The condition; the increment that follows is written aside.
  void forCondition(const TranslatorValue& head, const TranslatorValue& condition);
  // result keeps the increment's text, written after the body.
  void forIncrement(TranslatorValue& result, const TranslatorValue& increment);
  void forEnd(const TranslatorValue& head, const TranslatorValue& increment);

  // --- Expressions ---
  // An expr_special_ident becomes an expr: a bare name is read.
  bool expression(TranslatorValue& result, const TranslatorValue& e);
  // A constant pushed, so that the value is in the top stack cell.
  void stackValue(TranslatorValue& result, const TranslatorValue& e);
  // A name: a constant's value, or a bare name not read yet.
  void identifier(TranslatorValue& result, const TranslatorValue& name);
  void memberIndex(TranslatorValue& result, const TranslatorValue& object, const TranslatorValue& id);
  bool preIncrement(TranslatorValue& result, const TranslatorValue& op, const TranslatorValue& name);
  bool postIncrement(TranslatorValue& result, const TranslatorValue& name, const TranslatorValue& op);
  bool compoundAssign(TranslatorValue& result, const TranslatorValue& name, const TranslatorValue& op,
                      const TranslatorValue& value);
  bool assign(TranslatorValue& result, const TranslatorValue& name, const TranslatorValue& value);
  void typeOf(TranslatorValue& result, const TranslatorValue& e);
  // int(), float() and string(): type is TypeInt, TypeFloat or TypeString.
  void convert(TranslatorValue& result, const TranslatorValue& e, ExtValueType type);
  // result, left and right may not alias each other.
  void binaryOperator(TranslatorValue& result, const TranslatorValue& left,
                      const TranslatorValue& right, BinaryOperator op);
  // code: ExtValue::interpretCompare's operator code; text: its assembler condition.
  void comparison(TranslatorValue& result, const TranslatorValue& left,
                  const TranslatorValue& right, int code, const char* text);
  // && and ||: left keeps whether a constant left side decided.
  void andStart(TranslatorValue& start, TranslatorValue& left);
  void andEnd(TranslatorValue& result, const TranslatorValue& left, const TranslatorValue& start,
              const TranslatorValue& right);
  void orStart(TranslatorValue& start, TranslatorValue& left);
  void orEnd(TranslatorValue& result, const TranslatorValue& left, const TranslatorValue& start,
             const TranslatorValue& right);
  // condition ? a : b
  void conditionalStart(TranslatorValue& start, const TranslatorValue& condition);
  void conditionalElse(const TranslatorValue& start);
  void conditionalEnd(TranslatorValue& result, const TranslatorValue& start, const TranslatorValue& b);
  void logicalNot(TranslatorValue& result, const TranslatorValue& e);
  void negate(TranslatorValue& result, const TranslatorValue& e);
  void parenthesized(TranslatorValue& result, const TranslatorValue& e);
  // name(arguments): the function stores its result in the last argument's
  // cell. A function of this text gets its parameters from the left: extra
  // arguments dropped (with a warning), missing ones null.
  void functionCall(TranslatorValue& result, const TranslatorValue& function,
                    const TranslatorValue& arguments);
  void indirectCall(TranslatorValue& result, const TranslatorValue& function,
                    const TranslatorValue& arguments);
  void functionReference(TranslatorValue& result, const TranslatorValue& name);
  bool variableReference(TranslatorValue& result, const TranslatorValue& name);
  // Vector and dictionary literals: s1 holds the new object, s0 is a work cell.
  void vectorStart();
  void dictionaryStart();
  void vectorElement(const TranslatorValue& e);
  void dictionaryElement(const TranslatorValue& key, const TranslatorValue& value);
  void collectionEnd(TranslatorValue& result);
  void xyz(TranslatorValue& result);

  // The object of a prefix increment (++o.x): a name or a parenthesized
  // expression, pushed.
  bool incrementObjectName(TranslatorValue& result, const TranslatorValue& name);
  void incrementObjectParenthesized(TranslatorValue& result, const TranslatorValue& e);

  // --- Members of fixed objects (class names of the code's object context) ---
  // member: a constant name, or not constant when it is taken from the stack.
  void memberFromStack(TranslatorValue& result, const TranslatorValue& e);
  void memberId(TranslatorValue& result, const TranslatorValue& object, const TranslatorValue& id);
  void fixedMemberRead(TranslatorValue& result, const TranslatorValue& object,
                       const TranslatorValue& member);
  // A procedure whose property table row is known gets its arguments from
  // the left: fewer than it declares abort the translation, extra ones are
  // dropped with a warning.
  bool fixedMemberCall(TranslatorValue& result, const TranslatorValue& object,
                       const TranslatorValue& member, const TranslatorValue& arguments);
  void fixedArrowGet(TranslatorValue& result, const TranslatorValue& object, const TranslatorValue& key);
  void fixedKeyGet(TranslatorValue& result, const TranslatorValue& object, const TranslatorValue& key);
  void fixedMemberCompoundAssign(TranslatorValue& result, const TranslatorValue& object,
                                 const TranslatorValue& member, const TranslatorValue& op,
                                 const TranslatorValue& value);
  void fixedMemberPreIncrement(TranslatorValue& result, const TranslatorValue& op,
                               const TranslatorValue& object, const TranslatorValue& member);
  void fixedMemberPostIncrement(TranslatorValue& result, const TranslatorValue& object,
                                const TranslatorValue& member, const TranslatorValue& op);
  void fixedObject(TranslatorValue& result, const TranslatorValue& object);
  void fixedMemberAssign(TranslatorValue& result, const TranslatorValue& object,
                         const TranslatorValue& member, const TranslatorValue& value);
  void fixedMemberReference(TranslatorValue& result, const TranslatorValue& object,
                            const TranslatorValue& member);

  // --- Members of object values on the stack ---
  void memberRead(TranslatorValue& result, const TranslatorValue& member);
  void memberCall(TranslatorValue& result, const TranslatorValue& member,
                  const TranslatorValue& arguments);
  void memberCompoundAssign(TranslatorValue& result, const TranslatorValue& member,
                            const TranslatorValue& op, const TranslatorValue& value);
  void memberPreIncrement(TranslatorValue& result, const TranslatorValue& op,
                          const TranslatorValue& member);
  void memberPostIncrement(TranslatorValue& result, const TranslatorValue& member,
                           const TranslatorValue& op);
  void memberAssign(TranslatorValue& result, const TranslatorValue& member, const TranslatorValue& value);
  void memberReference(TranslatorValue& result, const TranslatorValue& member);

  // --- Key access through the object's "get" and "set" ---
  // The key of o->name: the name as a constant.
  static TranslatorValue arrowKey(const TranslatorValue& name);
  void arrowGet(TranslatorValue& result, const TranslatorValue& name);
  void keyGet(TranslatorValue& result, const TranslatorValue& key);
  void keyPreIncrement(TranslatorValue& result, const TranslatorValue& op, const TranslatorValue& key);
  void keyPostIncrement(TranslatorValue& result, const TranslatorValue& key, const TranslatorValue& op);
  void keyCompoundAssign(TranslatorValue& result, const TranslatorValue& key, const TranslatorValue& op,
                         const TranslatorValue& value);
  void keyAssign(TranslatorValue& result, const TranslatorValue& key, const TranslatorValue& value);

 private:
  void emit(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // "add k,m0" when k is not 0 (depth is left to the caller).
  void emitAdd(int k);
  void position();
  // The end of a scope: the stack back to savedDepth, the locals above it dropped.
  void endScope(int savedDepth);
  // Cells a return drops to reach the function's (or the program's) base.
  int returnDrop() const;
  // A visible local or a global pushed; false (undefined variable reported) otherwise.
  bool pushVariable(TranslatorValue& result, const SString& name);
  // "undefined variable '%s'"; the result becomes a constant holding the name.
  void reportUndefinedVariable(TranslatorValue& result, const SString& name);
  // Makes value the integer position of a visible local; false when there is none.
  bool lookupVisibleLocal(TranslatorValue& value, const SString& name);
  void localCompoundAssign(int position, const TranslatorValue& value, const char* instruction);
  // target: an assembler operand text; the result ends in the cell resultCell, or
  // is pushed (push set, constant value only).
  void compoundAssignTo(const SString& target, const TranslatorValue& value, const char* instruction,
                        int resultCell, bool push);
  void warnAssignmentAsCondition(const TranslatorValue& value);
  // The head of while and do: a new loop and its label.
  void loopStart(TranslatorValue& start);
  // Jumps to labelPrefix<labelId> when the condition is false; a constant
  // condition's truth is isTrue's.
  void jumpUnless(const TranslatorValue& condition, bool (*isTrue)(const ExtValue&),
                  const char* labelPrefix, int labelId);
  bool loopJump(int levels, const char* statement, const char* labelPrefix);
  // break n and continue n: n must be a positive constant.
  bool loopJumpLevels(const TranslatorValue& levels, const char* statement, const char* labelPrefix);
  // ++name and name++ (post: the old value is pushed).
  bool variableIncrement(TranslatorValue& result, const TranslatorValue& name, const TranslatorValue& op,
                         bool post);
  // && (isOr false) and ||: a constant left side equal to isOr decides alone.
  void shortCircuitStart(TranslatorValue& start, TranslatorValue& left, bool isOr);
  void shortCircuitEnd(TranslatorValue& result, const TranslatorValue& left, const TranslatorValue& start,
                       const TranslatorValue& right, bool isOr);
  void collectionStart(const char* className);
  // For calls: the argument count n, and 1 when an empty result cell was pushed.
  int emptyResultCell(int n);
  // Drops k cells after a call and moves its result into the lowest of them.
  void dropCallCells(int k);
  // The arguments of a call of a fixed object's procedure, n of them, bound
  // to what its row declares (fixedMemberCall); false after the error.
  bool bindFixedArguments(const TranslatorValue& object, const TranslatorValue& member, int& n);
  // Drops the last of n pushed arguments past the kept ones (at least one
  // cell stays, for the result); returns the count left.
  int dropExtraArguments(int n, int kept);
  // Key access: pre- and post-increment (post: the old value stays).
  void keyIncrement(const TranslatorValue& key, const char* instruction, bool post);

  TranslatorContext& context;
  TranslatorSymbols& symbols;
};
