// script/code_generator.h - the assembler-writing helpers that the ZyloScript parser's actions share.
//
// All of them work on the process-wide TranslatorContext and TranslatorSymbols
// (so only under the translator lock). "Emit" writes assembler text to the
// context's output; "report" writes to its error output. Helpers returning
// bool return false after an error that aborts the translation.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/text/sstring.h"
#include "script/translator_value.h"

void emit(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "add k,m0" when k is not 0 (depth is left to the caller).
void emitAdd(int k);
void reportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The assembler form of a constant: strings quoted with line feeds, carriage
// returns and tabs escaped (source escapes stay as written), others as text.
SString constantText(const ExtValue& value);
// Truth of a constant for &&, ||, ?: and !: unequal to the integer 0.
bool constantIsTrue(const ExtValue& value);
// Truth of a constant condition of if, while, do and for.
bool conditionIsTrue(const ExtValue& value);

// ORDER BINARY_OPERATORS
enum BinaryOperator { OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_AND, OP_OR, OP_MOD, OP_LSHIFT, OP_RSHIFT };
// Instruction names of the compound assignment operators and of ++ / --.
const char* compoundInstruction(int assignOp);  // 0 add, 1 sub, 2 mul, 3 div, 4 mod
const char* incrementInstruction(int plusminus);  // 1 inc, 0 dec

// A visible local or a global pushed; false (undefined variable reported) otherwise.
bool emitPushVariable(TranslatorValue& result, const SString& name);
// "undefined variable '%s'"; the result becomes a constant holding the name.
void reportUndefinedVariable(TranslatorValue& result, const SString& name);
// Makes value the integer position of a visible local; false when there is none.
bool lookupVisibleLocal(TranslatorValue& value, const SString& name);

// result, left and right may not alias each other.
void emitBinaryOperator(TranslatorValue& result, const TranslatorValue& left,
                        const TranslatorValue& right, BinaryOperator op);
// code: ExtValue::interpretCompare's operator code; text: its assembler condition.
void emitComparison(TranslatorValue& result, const TranslatorValue& left,
                    const TranslatorValue& right, int code, const char* text);
void emitLocalCompoundAssign(int position, const TranslatorValue& value, const char* instruction);
// target: an assembler operand text; the result ends in the cell resultCell, or
// is pushed (push set, constant value only).
void emitCompoundAssign(const SString& target, const TranslatorValue& value,
                        const char* instruction, int resultCell, bool push);

void warnAssignmentAsCondition(const TranslatorValue& value);
bool emitBreak(int levels);
bool emitContinue(int levels);
// A label of a function body, after the jump over the body when it is the first.
void emitFunctionLabel(const SString& name);
