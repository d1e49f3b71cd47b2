%{
// script/zyloscript_parser.y - the ZyloScript grammar and its code generation (bison source of ZyloScriptParser).
//
// d below is TranslatorSymbols::depth; every action keeps it equal to the
// machine's stack position at that point of the generated code.
#include "script/zyloscript_parser.h"

#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "script/code_generator.h"
#include "script/translator_context.h"
#include "script/translator_symbols.h"
#include "script/zyloscript_scanner.h"
#include <cstring>

// The stack never grows: a full stack is "memory exhausted".
#define YYINITDEPTH 200
#define YYMAXDEPTH 200
%}

%code requires {
#include "script/translator_value.h"
// Not trivially copyable, so the parser never relocates its stack.
#define ZYLOSCRIPTSTYPE TranslatorValue
#define ZYLOSCRIPTSTYPE_IS_DECLARED 1
}

%code {
namespace {

TranslatorContext& ctx() { return TranslatorContext::instance(); }
TranslatorSymbols& sym() { return TranslatorSymbols::instance(); }
void position() { TranslatorContext::instance().emitPosition(); }
const char* text(const TranslatorValue& v) { return v.value.asString().c_str(); }
const SString& name(const TranslatorValue& v) { return v.value.asString(); }

int zyloscriptlex() { return ZyloScriptScanner::nextToken(); }

void zyloscripterror(const char* message) { reportError("%s\n", message); }

// The constant's text, for operands written into the assembler text.
SString ct(const TranslatorValue& v) { return constantText(v.value); }

// Result of a member access or call: pushed, not a bare name.
void pushedResult(TranslatorValue& result) { result.setPushed(); }

// For calls: the argument count n, and e = 1 when an empty result cell was pushed.
int emptyResultCell(int n) {
  if (n != 0) return 0;
  emit("dec m0\n");
  sym().depth--;
  return 1;
}

// Drops k cells after a call and moves its result into the lowest of them.
void dropCallCells(int k) {
  if (k <= 0) return;
  emit("add %d,m0\nxmove s%d,s0\n", k, -k);
  sym().depth += k;
}

// The value of an assignment: the assigned value, marked as an assignment.
void assignmentResult(TranslatorValue& result, const TranslatorValue& assigned) {
  result = assigned;
  result.isBareName = 0;
  result.inParens = 0;
  result.isAssignment = 1;
}

// The "get"/"set" key text: the name of ARROW in double quotes, or the constant key.
SString arrowKey(const TranslatorValue& identifier) { return constantText(identifier.value); }

// Key access with "get" and "set": pre- and post-increment (post: the old value stays).
void emitKeyIncrement(const TranslatorValue& key, const char* instruction, bool post) {
  const char* target = post ? "s0" : "m2";
  if (key.isConstant) {
    SString k = constantText(key.value);
    emit("move s0,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s %s\ncall [m1].\"set\",%s,%s\nmove m2,s0\n",
         k.c_str(), instruction, target, k.c_str(), target);
  } else {
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\n%s %s\n"
         "call [m1].\"set\",m3,%s\ninc m0\nmove m2,s0\n",
         instruction, target, target);
    sym().depth++;
  }
}

void emitKeyCompoundAssign(const TranslatorValue& key, const TranslatorValue& value,
                           const char* instruction) {
  if (key.isConstant && value.isConstant) {
    SString k = constantText(key.value);
    emit("move s0,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s %s,m2\ncall [m1].\"set\",%s,m2\nmove m2,s0\n",
         k.c_str(), instruction, ct(value).c_str(), k.c_str());
  } else if (value.isConstant) {
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\n%s %s,m2\n"
         "call [m1].\"set\",m3,m2\ninc m0\nmove m2,s0\n",
         instruction, ct(value).c_str());
    sym().depth++;
  } else if (key.isConstant) {
    SString k = constantText(key.value);
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s m3,m2\n"
         "call [m1].\"set\",%s,m2\ninc m0\nmove m2,s0\n",
         k.c_str(), instruction, k.c_str());
    sym().depth++;
  } else {
    emit("move s0,m3\nmove s1,m4\nmove s2,m1\ncall [m1].\"get\",m4\nmove s0,m2\n%s m3,m2\n"
         "call [m1].\"set\",m4,m2\nadd 2,m0\nmove m2,s0\n",
         instruction);
    sym().depth += 2;
  }
}

void emitKeyAssign(const TranslatorValue& key, const TranslatorValue& value) {
  if (key.isConstant && value.isConstant) {
    emit("move s0,m1\ncall [m1].\"set\",%s,%s\ninc m0\n", ct(key).c_str(), ct(value).c_str());
    sym().depth++;
  } else if (key.isConstant) {
    emit("move s1,m1\npush s0\npush s0\nmove %s,s1\ncall [m1].\"set\"\nadd 3,m0\nmove s-1,s0\n",
         ct(key).c_str());
    sym().depth++;
  } else if (value.isConstant) {
    emit("move s1,m1\npush %s\ncall [m1].\"set\"\nadd 3,m0\n", ct(value).c_str());
    sym().depth += 2;
  } else {
    emit("move s2,m1\npush s1\npush s1\ncall [m1].\"set\"\nadd 4,m0\nmove s-2,s0\n");
    sym().depth += 2;
  }
}

// Opens a vector or dictionary literal: s1 holds the new object, s0 is a work cell.
void emitCollectionStart(const char* className) {
  position();
  emit("add -2,m0\ncall %s.new\nmove s0,s1\n", className);
  sym().depth -= 2;
}

// The reads and calls that both an expression and the object of a prefix
// increment (++o.x) can be made of. Each leaves its result pushed.

// name '(' arguments ')': the function stores its result in the last argument's cell.
void emitFunctionCall(const TranslatorValue& function, int n) {
  position();
  if (n == 0) {
    emit("dec m0\n");
    sym().depth--;
  }
  emit("call :%s\n", text(function));
  if (n > 1) {
    emit("add %d,m0\nxmove s%d,s0\n", n - 1, 1 - n);
    sym().depth += n - 1;
  }
}

void emitFixedMemberRead(const TranslatorValue& object, const TranslatorValue& member) {
  position();
  if (member.isConstant) {
    emit("push %s.%s\n", text(object), text(member));
    sym().depth--;
  } else {
    emit("move s0,m1\nmove %s.[m1],s0\n", text(object));
  }
}

void emitFixedMemberCall(const TranslatorValue& object, const TranslatorValue& member, int n) {
  position();
  int e = emptyResultCell(n);
  int c = 0;
  if (member.isConstant) {
    emit("call %s.%s\n", text(object), text(member));
  } else {
    emit("move s%d,m1\ncall %s.[m1]\n", n + e, text(object));
    c = 1;
  }
  dropCallCells(c + n + e - 1);
}

void emitFixedArrowGet(const TranslatorValue& object, const TranslatorValue& identifier) {
  position();
  emit("dec m0\ncall %s.\"get\",%s\n", text(object), arrowKey(identifier).c_str());
  sym().depth--;
}

void emitFixedKeyGet(const TranslatorValue& object, const TranslatorValue& key) {
  position();
  if (key.isConstant) {
    emit("dec m0\ncall %s.get,%s\n", text(object), ct(key).c_str());
    sym().depth--;
  } else {
    emit("call %s.get\n", text(object));
  }
}

void emitMemberRead(const TranslatorValue& member) {
  position();
  if (member.isConstant) {
    emit("move s0,m1\nmove [m1].%s,s0\n", text(member));
  } else {
    emit("move s1,m1\nmove m[m0++],m2\nmove [m1].[m2],s0\n");
    sym().depth++;
  }
}

void emitMemberCall(const TranslatorValue& member, int n) {
  position();
  int e = emptyResultCell(n);
  int a;
  if (member.isConstant) {
    emit("move s%d,m1\ncall [m1].%s\n", n + e, text(member));
    a = e + 1;
  } else {
    emit("move s%d,m2\nmove s%d,m1\ncall [m2].[m1]\n", n + e + 1, n + e);
    a = e + 2;
  }
  if (a + n > 1) dropCallCells(n + a - 1);
}

void emitArrowGet(const TranslatorValue& identifier) {
  position();
  emit("move s0,m1\ncall [m1].\"get\",%s\n", arrowKey(identifier).c_str());
}

void emitKeyGet(const TranslatorValue& key) {
  position();
  if (key.isConstant) {
    emit("move s0,m1\ncall [m1].\"get\",%s\n", ct(key).c_str());
  } else {
    emit("move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\n");
    sym().depth++;
  }
}

}  // namespace
}

%define api.prefix {zyloscript}
%define api.token.prefix {TOK_}
%define parse.error custom

/* The declaration order is the terminal order of the token table, which syntax
   errors follow when they list the expected tokens. */
%token CONSTANT INVALID_NUMBER
%token ASSIGN_ADD ASSIGN_SUB ASSIGN_MUL ASSIGN_DIV ASSIGN_MOD
%precedence '?'
%token ':'
%left LOGIC_OR
%left LOGIC_AND
%left '|'
%left '&'
%left EQUAL NOT_EQUAL
%left GEQUAL LEQUAL '>' '<'
%left LSHIFT RSHIFT
%left '-' '+'
%left '*' '/' '%'
%precedence NEG '!'
%token PLUSPLUS MINUSMINUS
%token TYPEOF "typeof" INT "int" FLOAT "float" STRING "string"
%token IDENT OBJNAME
%token IF "if" ELSE "else" FOR "for" IN "in" WHILE "while" DO "do" GOTO "goto"
%token RETURN "return" BREAK "break" CONTINUE "continue" SWITCH "switch" CASE "case"
%token DEFAULT "default"
%token ASM ASMLINE
%token VAR "var" CONST "const" GLOBAL "global" FUNCTION "function" CALL "call"
%token ARROW ASSIGN
%token ';' '}' ',' '=' '(' ')' '{' '.' '[' ']'

%%

code: { $$.savedDepth = sym().depth; }
      recurcode
      { emitAdd($1.savedDepth - sym().depth); }
;

recurcode: %empty
| recurcode statement
;

statement: ';'
| "var" vardeflist ';'
| "const" constdeflist ';'
| "global" globaldeflist ';'
| IDENT ':' { emit(":%s\n", text($1)); }
| expr ';'
  {
    if (!$1.isConstant) {
      emit("inc m0\n");
      sym().depth++;
    }
    position();
  }
| functiondef
| blok
| if_statement
| goto_statement
| return_statement
| for_statement
| while_statement
| dowhile_statement
| break_statement
| continue_statement
| switch_statement
| asmblock
;

asmblock: ASM asmlines '}'
;

asmlines: %empty
| ASMLINE { emit("%s\n", text($1)); }
| asmlines ASMLINE { emit("%s\n", text($2)); }
;

goto_statement: "goto" IDENT ';'
  {
    reportError("goto is not supported\n");
    YYABORT;
  }
;

return_statement: "return" expr ';'
  {
    int d = sym().depth;
    int k = ctx().functionDepth == TranslatorContext::NO_FUNCTION ? -d : ctx().functionDepth - d;
    if ($2.isConstant) {
      if (k != 0) {
        emit("add %d,m0\nmove %s,s0\nreturn\n", k, ct($2).c_str());
        sym().depth += k;
      } else {
        emit("move %s,s0\nreturn\n", ct($2).c_str());
      }
    } else if (k != 0) {
      emit("move s0,s%d\nadd %d,m0\nreturn\n", k, k);
      sym().depth += k;
    } else {
      emit("move m[m0++],s0\nreturn\n");
      sym().depth++;
    }
  }
| "return" ';'
  {
    position();
    int d = sym().depth;
    int k = ctx().functionDepth == TranslatorContext::NO_FUNCTION ? -d : ctx().functionDepth - d;
    if (k != 0)
      emit("add %d,m0\nmove invalid,s0\nreturn\n", k);
    else
      emit("move invalid,s0\nreturn\n");
  }
;

vardeflist: vardef
| vardeflist ',' vardef
;

vardef: IDENT
  {
    position();
    if (!sym().checkDefinition(name($1), TranslatorSymbols::DEFINE_VAR)) YYABORT;
    sym().addLocal(name($1));
    emit("push invalid\n");
  }
| IDENT '=' stackexpr
  {
    position();
    if (!sym().checkDefinition(name($1), TranslatorSymbols::DEFINE_VAR)) YYABORT;
    sym().depth++;
    sym().addLocal(name($1));
  }
;

constdeflist: constdef
| constdeflist ',' constdef
;

constdef: IDENT '=' expr
  {
    position();
    if (!sym().checkDefinition(name($1), TranslatorSymbols::DEFINE_CONST)) YYABORT;
    if (!$3.isConstant) {
      reportError("const expression must be constant");
      YYABORT;
    }
    sym().setConstant(name($1), $3.value);
  }
;

globaldeflist: globaldef
| globaldeflist ',' globaldef
;

globaldef: IDENT
  {
    if (!sym().checkDefinition(name($1), TranslatorSymbols::DEFINE_GLOBAL)) YYABORT;
    sym().addUnitGlobal(name($1));
    emit("global %s\n", text($1));
  }
;

funparam: IDENT { sym().addLocal(name($1)); }
;

paramlist: %empty { $$.labelId = 0; }
| funparam { $$.labelId = 1; }
| paramlist ',' funparam { $$.labelId = $1.labelId + 1; }
;

funnamelist: IDENT { emitFunctionLabel(name($1)); }
| funnamelist ',' IDENT { emitFunctionLabel(name($3)); }
;

functiondef: "function" funnamelist
  {
    position();
    $$.savedDepth = sym().depth;
    if (ctx().functionDepth != TranslatorContext::NO_FUNCTION) {
      reportError("functions cannot be nested\n");
      YYABORT;
    }
    ctx().functionLocalLimit = sym().depth;
  }
  '(' paramlist ')'
  { ctx().functionDepth = sym().depth; }
  blok
  {
    emit("move invalid,s0\nreturn\n");
    sym().dropLocals($3.savedDepth);
    ctx().functionDepth = TranslatorContext::NO_FUNCTION;
    ctx().functionLocalLimit = TranslatorContext::NO_FUNCTION;
    emit(":_skipfun_%d\n", ctx().skipLabel);
    ctx().skipLabel = -1;
    position();
  }
;

break_statement: "break" ';'
  { if (!emitBreak(1)) YYABORT; }
| "break" expr ';'
  {
    position();
    if (!$2.isConstant) {
      reportError("break level must be a constant expression\n");
      YYABORT;
    }
    int levels = $2.value.getInt();
    if (levels < 1) {
      reportError("break level must be a positive integer\n");
      YYABORT;
    }
    if (!emitBreak(levels)) YYABORT;
    position();
  }
;

continue_statement: "continue" ';'
  { if (!emitContinue(1)) YYABORT; }
| "continue" expr ';'
  {
    if (!$2.isConstant) {
      reportError("continue level must be a constant expression\n");
      YYABORT;
    }
    int levels = $2.value.getInt();
    if (levels < 1) {
      reportError("continue level must be a positive integer\n");
      YYABORT;
    }
    if (!emitContinue(levels)) YYABORT;
    position();
  }
;

while_statement: "while" '('
  {
    int n = ctx().labelCounter++;
    $$.labelId = n;
    $$.savedDepth = sym().depth;
    sym().loops.push_back({n, sym().depth, 0});
    emit(":_loop_%d\n", n);
  }
  expr ')'
  {
    warnAssignmentAsCondition($4);
    if (!$4.isConstant) {
      emit("if ~=,m[m0++],:_loop_end_%d\n", $3.labelId);
      sym().depth++;
    } else if (!conditionIsTrue($4.value)) {
      emit("jump :_loop_end_%d\n", $3.labelId);
    }
  }
  pseudoblok_statement
  {
    emit("jump :_loop_%d\n:_loop_end_%d\n", $3.labelId, $3.labelId);
    sym().depth = $3.savedDepth;
    sym().loops.pop_back();
  }
;

dowhile_statement: "do"
  {
    position();
    int n = ctx().labelCounter++;
    $$.labelId = n;
    $$.savedDepth = sym().depth;
    sym().loops.push_back({n, sym().depth, 0});
    emit(":_loop_%d\n", n);
  }
  pseudoblok_statement "while" '(' expr ')'
  {
    int n = $2.labelId;
    warnAssignmentAsCondition($6);
    if (!$6.isConstant) {
      emit("if !~,m[m0++],:_loop_%d\n", n);
      sym().depth++;
    } else if (conditionIsTrue($6.value)) {
      emit("jump :_loop_%d\n", n);
    }
    emit(":_loop_end_%d\n", n);
    sym().depth = $2.savedDepth;
    sym().loops.pop_back();
    position();
  }
;

switch_statement: "switch" '('
  {
    int n = ctx().labelCounter++;
    $$.labelId = n;
    sym().loops.push_back({n, sym().depth, 0});
  }
  stackexpr ')'
  {
    position();
    emit("dec m0\n");
    sym().depth--;
  }
  '{' inside_switch '}'
  {
    position();
    int n = $3.labelId;
    emit(":_case_after_%d_%d\nadd 2,m0\n:_loop_end_%d\n", n, sym().loops.back().caseCounter, n);
    sym().depth += 2;
    sym().loops.pop_back();
  }
;

inside_switch: %empty
| case_label
| inside_switch case_label
;

case_label: "case" expr ':'
  {
    LoopRecord& r = sym().loops.back();
    if ($2.isConstant) {
      emit("if s1,!=,%s,:_case_before_%d_%d\n", ct($2).c_str(), r.labelId, r.caseCounter + 1);
    } else {
      emit("if s2,!=,m[m0++],:_case_before_%d_%d\n", r.labelId, r.caseCounter + 1);
      sym().depth++;
    }
    emit(":_case_after_%d_%d\n", r.labelId, r.caseCounter);
    $$.savedDepth = sym().depth;
  }
  recurcode
  {
    position();
    emitAdd($4.savedDepth - sym().depth);
    sym().dropLocals($4.savedDepth);
    LoopRecord& r = sym().loops.back();
    r.caseCounter++;
    emit("jump :_case_after_%d_%d\n:_case_before_%d_%d\n", r.labelId, r.caseCounter, r.labelId,
         r.caseCounter);
  }
| "default" ':'
  {
    LoopRecord& r = sym().loops.back();
    emit(":_case_after_%d_%d\n", r.labelId, r.caseCounter);
    $$.savedDepth = sym().depth;
  }
  recurcode
  {
    emitAdd($3.savedDepth - sym().depth);
    sym().dropLocals($3.savedDepth);
    sym().loops.back().caseCounter++;
  }
;

newvar_or_expr: "var" IDENT
  {
    int p = sym().addLocal(name($2));
    emit("push invalid\n");
    $$ = TranslatorValue();
    $$.value.setInt(p);
    $$.isBareName = 1;
    $$.isVarDeclared = 1;
  }
| "var" IDENT '=' stackexpr
  {
    sym().depth++;
    int p = sym().addLocal(name($2));
    $$ = TranslatorValue();
    $$.value.setInt(p);
    $$.isBareName = 1;
    $$.isVarDeclared = 1;
  }
| expr_special_ident
| %empty { $$.setConstant(ExtValue(1)); }
;

expr_or_objname: expr { $$.namesObject = 0; }
| OBJNAME
  {
    $$ = TranslatorValue();
    $$.value = $1.value;
    $$.namesObject = 1;
  }
;

for_statement_begin: "for" '('
  {
    $$.labelId = ctx().labelCounter++;
    $$.savedDepth = sym().depth;
  }
  newvar_or_expr
  {
    $$ = $4;
    $$.labelId = $3.labelId;
    $$.savedDepth = $3.savedDepth;
  }
;

for_statement: for_statement_begin "in"
  {
    if (!$1.isBareName) {
      reportError("for(... in ...) requires a variable\n");
      YYABORT;
    }
    $$ = $1;
    if (!$1.isVarDeclared && !lookupVisibleLocal($$, name($1))) {
      if (sym().isGlobalName(name($1)))
        reportError("global '%s' can't be the iterating variable in 'for'\n", text($1));
      else
        reportUndefinedVariable($$, name($1));
      YYABORT;
    }
    $$.savedDepth = sym().depth;
  }
  expr_or_objname ')'
  {
    position();
    int n = $1.labelId;
    if ($4.isConstant) {
      logPrintf("", "", LOG_WARN, "%s can't be iterated", ct($4).c_str());
      emit("jump :_loop_end_%d\n", n);
    }
    sym().depth--;
    sym().loops.push_back({n, sym().depth, 0});
    if ($4.namesObject)
      emit("dec m0\nmove %s.iterator,m[m0]\n", text($4));
    else
      emit("move s%d,m1\ndec m0\nif ~=,m1,:_loop_end_%d\nmove [m1].\"iterator\",m[m0]\n", 0, n);
    emit(":_loop1_%d\n:_loop_%d\n", n, n);
    emit("move s0,m1\nmove [m1].\"next\",m2\n");
    emit("if ~=,m2,:_loop_end_%d\n", n);
    emit("move [m1].\"value\",s%d\n", $3.value.asInt() - sym().depth);
  }
  pseudoblok_statement
  {
    int n = $1.labelId;
    emit("jump :_loop1_%d\n:_loop_end_%d\n", n, n);
    sym().loops.pop_back();
    if ($4.isConstant) sym().depth = $3.savedDepth;
    emitAdd($1.savedDepth - sym().depth);
    sym().dropLocals($1.savedDepth);
  }
| for_statement_begin ';'
  {
    position();
    if ($1.isVarDeclared || $1.isConstant) {
      // the variable stays; a constant start wrote nothing
    } else if ($1.isBareName) {
      if (sym().visibleLocalPosition(name($1)) == TranslatorSymbols::NOT_FOUND ||
          sym().isGlobalName(name($1))) {
        TranslatorValue undefined;
        reportUndefinedVariable(undefined, name($1));
        YYABORT;
      }
    } else {
      emit("inc m0\n");
      sym().depth++;
    }
    sym().loops.push_back({$1.labelId, sym().depth, 0});
    emit(":_loop1_%d\n", $1.labelId);
  }
  expr_or_empty ';'
  {
    position();
    warnAssignmentAsCondition($4);
    if (!$4.isConstant) {
      emit("if m[m0++],==,0,:_loop_end_%d\n", $1.labelId);
      sym().depth++;
    } else if (!conditionIsTrue($4.value)) {
      emit("jump :_loop_end_%d\n", $1.labelId);
    }
    ctx().buffer.clear();
    ctx().redirectOutput();
  }
  expr_or_empty ')'
  {
    position();
    if (!$7.isConstant) {
      emit("inc m0\n");
      sym().depth++;
    }
    ctx().restoreOutput();
    $$ = TranslatorValue();
    $$.value.setString(SString(ctx().buffer.c_str(), (int)ctx().buffer.size()));
  }
  pseudoblok_statement
  {
    int n = $1.labelId;
    emit(":_loop_%d\n", n);
    int k = sym().loops.back().depth - sym().depth;
    emitAdd(k);
    ctx().out->Vputs(text($9));
    if (k != 0) emit("sub %d,m0\n", k);
    emit("jump :_loop1_%d\n:_loop_end_%d\n", n, n);
    emitAdd($1.savedDepth - sym().depth);
    sym().dropLocals($1.savedDepth);
    sym().loops.pop_back();
  }
;

pseudoblok_statement:
  {
    position();
    $$.savedDepth = sym().depth;
  }
  statement
  {
    emitAdd($1.savedDepth - sym().depth);
    sym().dropLocals($1.savedDepth);
    position();
  }
;

if_statement: if_condition pseudoblok_statement
  {
    emitAdd($1.savedDepth - sym().depth);
    sym().depth = $1.savedDepth;
    emit("jump :_if_end_%d\n:_if_else_%d\n", $1.labelId, $1.labelId);
  }
  "else"
  { sym().depth = $1.savedDepth; }
  pseudoblok_statement
  {
    emitAdd($1.savedDepth - sym().depth);
    sym().depth = $1.savedDepth;
    emit(":_if_end_%d\n", $1.labelId);
  }
| if_condition pseudoblok_statement
  {
    emitAdd($1.savedDepth - sym().depth);
    sym().dropLocals($1.savedDepth);
    emit(":_if_else_%d\n", $1.labelId);
  }
;

if_condition: "if"
  {
    $$.savedDepth = sym().depth;
    position();
  }
  '(' expr ')'
  {
    position();
    int n = ctx().labelCounter++;
    $$.labelId = n;
    warnAssignmentAsCondition($4);
    if (!$4.isConstant) {
      emit("if ~=,m[m0++],:_if_else_%d\n", n);
      sym().depth++;
    } else if (!conditionIsTrue($4.value)) {
      emit("jump :_if_else_%d\n", n);
    }
    $$.savedDepth = $2.savedDepth;
  }
;

blok: '{'
  { $$.savedDepth = sym().depth; }
  recurcode '}'
  {
    emitAdd($2.savedDepth - sym().depth);
    sym().dropLocals($2.savedDepth);
  }
;

assign_op: ASSIGN_ADD { $$.labelId = 0; }
| ASSIGN_SUB { $$.labelId = 1; }
| ASSIGN_MUL { $$.labelId = 2; }
| ASSIGN_DIV { $$.labelId = 3; }
| ASSIGN_MOD { $$.labelId = 4; }
;

plusminus: PLUSPLUS { $$.labelId = 1; }
| MINUSMINUS { $$.labelId = 0; }
;

/* The object whose member a prefix ++ or -- changes (++o.x, ++v[i], ++d->k):
   names, calls and member reads only, so that an operator after a complete
   target ends the increment (++i + 1 is (++i) + 1). Listed before
   expr_special_ident so that '.', '[' and "->" after a name continue the
   target instead of ending an increment of the name. */
incobject: IDENT
  {
    const ExtValue* constant = sym().findConstant(name($1));
    if (constant) {
      emit("push %s\n", constantText(*constant).c_str());
      sym().depth--;
    } else if (!emitPushVariable($$, name($1))) {
      YYABORT;
    }
    position();
    pushedResult($$);
  }
| '(' expr ')'
  {
    position();
    if ($2.isConstant) {
      emit("push %s\n", ct($2).c_str());
      sym().depth--;
    }
    pushedResult($$);
  }
| IDENT '(' arguments ')'
  {
    emitFunctionCall($1, $3.labelId);
    pushedResult($$);
  }
| OBJNAME '.' member
  {
    emitFixedMemberRead($1, $3);
    pushedResult($$);
  }
| OBJNAME '.' member '(' arguments ')'
  {
    emitFixedMemberCall($1, $3, $5.labelId);
    pushedResult($$);
  }
| OBJNAME ARROW IDENT
  {
    emitFixedArrowGet($1, $3);
    pushedResult($$);
  }
| OBJNAME '[' expr ']'
  {
    emitFixedKeyGet($1, $3);
    pushedResult($$);
  }
| incobject '.' member
  {
    emitMemberRead($3);
    pushedResult($$);
  }
| incobject '.' member '(' arguments ')'
  {
    emitMemberCall($3, $5.labelId);
    pushedResult($$);
  }
| incobject ARROW IDENT
  {
    emitArrowGet($3);
    pushedResult($$);
  }
| incobject '[' expr ']'
  {
    emitKeyGet($3);
    pushedResult($$);
  }
;

expr: expr_special_ident
  {
    if ($1.isBareName) {
      if (!emitPushVariable($$, name($1))) YYABORT;
      $$.setPushed();
    }
    $$.isBareName = 0;
    position();
  }
;

stackexpr: expr
  {
    if ($1.isConstant) {
      emit("push %s\n", ct($1).c_str());
      sym().depth--;
      $$.isConstant = 0;
    }
  }
;

expr_or_empty: expr
| %empty { $$.setConstant(ExtValue(1)); }
;

expr_special_ident: CONSTANT { $$.setConstant($1.value); }
| IDENT
  {
    const ExtValue* constant = sym().findConstant(name($1));
    if (constant) {
      $$.setConstant(*constant);
    } else {
      $$ = TranslatorValue();
      $$.value = $1.value;
      $$.isBareName = 1;
    }
  }
| OBJNAME ':' IDENT
  {
    emit("push %s:%s\n", text($1), text($3));
    sym().depth--;
    pushedResult($$);
  }
| plusminus IDENT
  {
    position();
    const char* ins = incrementInstruction($1.labelId);
    int p = sym().visibleLocalPosition(name($2));
    if (p != TranslatorSymbols::NOT_FOUND) {
      int k = p - sym().depth;
      emit("%s s%d\npush s%d\n", ins, k, k);
    } else if (sym().isGlobalName(name($2))) {
      emit("%s @%s\npush @%s\n", ins, text($2), text($2));
    } else {
      reportUndefinedVariable($$, name($2));
      YYABORT;
    }
    sym().depth--;
    pushedResult($$);
  }
| IDENT plusminus
  {
    position();
    const char* ins = incrementInstruction($2.labelId);
    int p = sym().visibleLocalPosition(name($1));
    if (p != TranslatorSymbols::NOT_FOUND) {
      int k = p - sym().depth;
      emit("push s%d\n%s s%d\n", k, ins, k + 1);
    } else if (sym().isGlobalName(name($1))) {
      emit("push @%s\n%s @%s\n", text($1), ins, text($1));
    } else {
      reportUndefinedVariable($$, name($1));
      YYABORT;
    }
    sym().depth--;
    pushedResult($$);
  }
| IDENT assign_op expr
  {
    position();
    const char* ins = compoundInstruction($2.labelId);
    int p = sym().visibleLocalPosition(name($1));
    if (p != TranslatorSymbols::NOT_FOUND) {
      emitLocalCompoundAssign(p, $3, ins);
    } else if (sym().isGlobalName(name($1))) {
      emitCompoundAssign(SString("@") + name($1), $3, ins, 0, true);
    } else {
      reportUndefinedVariable($$, name($1));
      YYABORT;
    }
    pushedResult($$);
  }
| IDENT '=' expr
  {
    position();
    int p = sym().visibleLocalPosition(name($1));
    if (p != TranslatorSymbols::NOT_FOUND) {
      int k = p - sym().depth;
      if ($3.isConstant)
        emit("move %s,s%d\n", ct($3).c_str(), k);
      else
        emit("move s0,s%d\n", k);
    } else if (sym().isGlobalName(name($1))) {
      if ($3.isConstant)
        emit("move %s,@%s\n", ct($3).c_str(), text($1));
      else
        emit("move s0,@%s\n", text($1));
    } else {
      reportError("undefined variable: '%s'\n", text($1));
      YYABORT;
    }
    $$ = $3;
    $$.isBareName = 0;
    $$.isAssignment = 1;
  }
| "typeof" '(' expr ')'
  {
    position();
    $$ = $3;
    if ($3.isConstant) $$.value = $3.value.typeOf(); else emit("type s0,s0\n");
  }
| "int" '(' expr ')'
  {
    position();
    $$ = $3;
    if ($3.isConstant) $$.value.setInt($3.value.getInt()); else emit("conv 1,s0\n");
  }
| "float" '(' expr ')'
  {
    position();
    $$ = $3;
    if ($3.isConstant) $$.value.setDouble($3.value.getDouble()); else emit("conv 2,s0\n");
  }
| "string" '(' expr ')'
  {
    position();
    $$ = $3;
    if ($3.isConstant) $$.value.setString($3.value.getString()); else emit("conv 3,s0\n");
  }
| expr '+' expr { emitBinaryOperator($$, $1, $3, OP_ADD); }
| expr '-' expr { emitBinaryOperator($$, $1, $3, OP_SUB); }
| expr '*' expr { emitBinaryOperator($$, $1, $3, OP_MUL); }
| expr '/' expr { emitBinaryOperator($$, $1, $3, OP_DIV); }
| expr '&' expr { emitBinaryOperator($$, $1, $3, OP_AND); }
| expr '|' expr { emitBinaryOperator($$, $1, $3, OP_OR); }
| expr '%' expr { emitBinaryOperator($$, $1, $3, OP_MOD); }
| expr LSHIFT expr { emitBinaryOperator($$, $1, $3, OP_LSHIFT); }
| expr RSHIFT expr { emitBinaryOperator($$, $1, $3, OP_RSHIFT); }
| expr EQUAL expr { emitComparison($$, $1, $3, OperatorEqual, "=="); }
| expr NOT_EQUAL expr { emitComparison($$, $1, $3, OperatorNotEqual, "!="); }
| expr GEQUAL expr { emitComparison($$, $1, $3, OperatorGreaterEq, ">="); }
| expr LEQUAL expr { emitComparison($$, $1, $3, OperatorLessEq, "<="); }
| expr '>' expr { emitComparison($$, $1, $3, OperatorGreater, ">"); }
| expr '<' expr { emitComparison($$, $1, $3, OperatorLess, "<"); }
| expr LOGIC_AND
  {
    position();
    int n = ctx().labelCounter++;
    $$.labelId = n;
    if (!$1.isConstant) {
      emit("if !~,m[m0],:_and_b_%d\njump :_and_end_%d\n:_and_b_%d\n", n, n, n);
    } else {
      $1.labelId = constantIsTrue($1.value);
      if (!$1.labelId) emit("jump :_and_end_%d\n", n);
    }
  }
  expr
  {
    if ($1.isConstant) {
      if ($1.labelId) {
        $$ = $4;
      } else {
        $$ = $1;
        if (!$4.isConstant) sym().depth++;
      }
    } else {
      $$ = $1;
      $$.isConstant = 0;
      if ($4.isConstant) {
        emit("inc m0\npush %s\n", ct($4).c_str());
      } else {
        emit("move m[m0],m[m0+1]\ninc m0\n");
        sym().depth++;
      }
    }
    emit(":_and_end_%d\n", $3.labelId);
  }
| expr LOGIC_OR
  {
    position();
    int n = ctx().labelCounter++;
    $$.labelId = n;
    if (!$1.isConstant) {
      emit("if ~=,m[m0],:_or_b_%d\njump :_or_end_%d\n:_or_b_%d\n", n, n, n);
    } else {
      $1.labelId = constantIsTrue($1.value);
      if ($1.labelId) emit("jump :_or_end_%d\n", n);
    }
  }
  expr
  {
    if ($1.isConstant) {
      if ($1.labelId) {
        $$ = $1;
        if (!$4.isConstant) sym().depth++;
      } else {
        $$ = $4;
      }
    } else {
      $$ = $1;
      $$.isConstant = 0;
      if ($4.isConstant) {
        emit("inc m0\npush %s\n", ct($4).c_str());
      } else {
        emit("move m[m0],m[m0+1]\ninc m0\n");
        sym().depth++;
      }
    }
    emit(":_or_end_%d\n", $3.labelId);
  }
| expr '?'
  {
    position();
    int n = ctx().labelCounter++;
    $$.labelId = n;
    warnAssignmentAsCondition($1);
    if (!$1.isConstant) {
      emit("if ~=,m[m0++],:_cond_false_%d\n", n);
      sym().depth++;
    } else {
      $1.labelId = 0;
      if (!constantIsTrue($1.value)) emit("jump :_cond_false_%d\n", n);
    }
    $$.savedDepth = sym().depth;
  }
  stackexpr ':'
  {
    position();
    emit("jump :_cond_end_%d\n", $3.labelId);
    emit(":_cond_false_%d\n", $3.labelId);
    sym().depth = $3.savedDepth;
  }
  stackexpr
  {
    position();
    emit(":_cond_end_%d\n", $3.labelId);
    $$ = $7;
    $$.setPushed();
  }
| '!' expr
  {
    position();
    $$ = $2;
    $$.inParens = 0;
    if ($2.isConstant)
      $$.value.setInt(constantIsTrue($2.value) ? 0 : 1);
    else
      emit("setif ~=,s0,s0\n");
  }
| '-' expr %prec NEG
  {
    position();
    $$ = $2;
    $$.inParens = 0;
    if ($2.isConstant) {
      if ($2.value.getType() == TypeInt)
        $$.value.setInt((int32_t)(0u - (uint32_t)$2.value.asInt()));
      else if ($2.value.getType() == TypeFloat)
        $$.value.setDouble(-$2.value.asDouble());
    } else {
      emit("mul -1,s0\n");
    }
  }
| '(' expr ')'
  {
    position();
    $$ = $2;
    $$.isAssignment = $2.inParens ? 0 : $2.isAssignment;
    $$.inParens = 1;
  }
| IDENT '(' arguments ')'
  {
    emitFunctionCall($1, $3.labelId);
    pushedResult($$);
  }
| "call" expr '(' arguments ')'
  {
    position();
    int n = $4.labelId;
    int e = emptyResultCell(n);
    int k;
    if (!$2.isConstant) {
      emit("call s%d\n", n + e);
      k = n + e;
    } else {
      emit("call %s\n", ct($2).c_str());
      k = n + e - 1;
    }
    dropCallCells(k);
    pushedResult($$);
  }
| "function" IDENT
  {
    position();
    emit("push :%s\n", text($2));
    sym().depth--;
    pushedResult($$);
  }
| '&' IDENT
  {
    position();
    int p = sym().visibleLocalPosition(name($2));
    if (p != TranslatorSymbols::NOT_FOUND) {
      emit("push &%d\n", p - sym().depth);
    } else if (sym().isGlobalName(name($2))) {
      emit("gpush &@%s\ncall Ref.newO\ninc m0\nmove s-1,s0\n", text($2));
    } else {
      reportError("undefined variable: '%s'\n", text($2));
      YYABORT;
    }
    sym().depth--;
    pushedResult($$);
  }
| '[' { emitCollectionStart("Vector"); } v_elements ']'
  {
    emit("inc m0\n");
    sym().depth++;
    pushedResult($$);
  }
| '{' { emitCollectionStart("Dictionary"); } d_elements '}'
  {
    emit("inc m0\n");
    sym().depth++;
    pushedResult($$);
  }
| '(' stackexpr ',' stackexpr ',' stackexpr ')'
  {
    position();
    emit("call XYZ.new\nadd 2,m0\nmove s-2,s0\n");
    sym().depth += 2;
    pushedResult($$);
  }

/* Members of fixed objects (class names of the code's object context). */
| OBJNAME '.' member
  {
    emitFixedMemberRead($1, $3);
    pushedResult($$);
  }
| OBJNAME '.' member assign_op expr
  {
    position();
    const char* ins = compoundInstruction($4.labelId);
    if ($3.isConstant) {
      emitCompoundAssign(name($1) + "." + name($3), $5, ins, 0, true);
    } else if ($5.isConstant) {
      emit("move s0,m1\n");
      emitCompoundAssign(name($1) + ".[m1]", $5, ins, 0, false);
    } else {
      emit("move s1,m1\n");
      emitCompoundAssign(name($1) + ".[m1]", $5, ins, 1, false);
      emit("inc m0\n");
      sym().depth++;
    }
    pushedResult($$);
  }
| plusminus OBJNAME '.' member
  {
    position();
    const char* ins = incrementInstruction($1.labelId);
    if ($4.isConstant) {
      emit("%s %s.%s\npush %s.%s\n", ins, text($2), text($4), text($2), text($4));
      sym().depth--;
    } else {
      emit("move s0,m1\n%s %s.[m1]\nmove %s.[m1],s0\n", ins, text($2), text($2));
    }
    pushedResult($$);
  }
| OBJNAME '.' member plusminus
  {
    position();
    const char* ins = incrementInstruction($4.labelId);
    if ($3.isConstant) {
      emit("push %s.%s\n%s %s.%s\n", text($1), text($3), ins, text($1), text($3));
      sym().depth--;
    } else {
      emit("move s0,m1\nmove %s.[m1],s0\n%s %s.[m1]\n", text($1), ins, text($1));
    }
    pushedResult($$);
  }
| OBJNAME '.' '*'
  {
    position();
    emit("push %s.*\n", text($1));
    sym().depth--;
    pushedResult($$);
  }
| OBJNAME '.' member '=' expr
  {
    position();
    if ($3.isConstant) {
      if ($5.isConstant)
        emit("move %s,%s.%s\n", ct($5).c_str(), text($1), text($3));
      else
        emit("move s0,%s.%s\n", text($1), text($3));
    } else {
      if ($5.isConstant)
        emit("move m[m0++],m1\nmove %s,%s.[m1]\n", ct($5).c_str(), text($1));
      else
        emit("move s1,m1\nmove m[m0++],s0\nmove s0,%s.[m1]\n", text($1));
      sym().depth++;
    }
    assignmentResult($$, $5);
  }
| OBJNAME '.' member '(' arguments ')'
  {
    emitFixedMemberCall($1, $3, $5.labelId);
    pushedResult($$);
  }
| OBJNAME ARROW IDENT
  {
    emitFixedArrowGet($1, $3);
    pushedResult($$);
  }
| OBJNAME '[' expr ']'
  {
    emitFixedKeyGet($1, $3);
    pushedResult($$);
  }
| '&' OBJNAME '.' member
  {
    position();
    if ($4.isConstant) {
      emit("dec m0\ncall Ref.newO,%s.*,%s:%s\n", text($2), text($2), text($4));
      sym().depth--;
    } else {
      emit("call Ref.newO,%s.*,s0\n", text($2));
    }
    pushedResult($$);
  }

/* Members of object values on the stack. */
| stackexpr '.' member
  {
    emitMemberRead($3);
    pushedResult($$);
  }
| stackexpr '.' member assign_op expr
  {
    position();
    const char* ins = compoundInstruction($4.labelId);
    if ($3.isConstant) {
      SString target = SString("[m1].") + name($3);
      if ($5.isConstant) {
        emit("move s0,m1\n");
        emitCompoundAssign(target, $5, ins, 0, false);
      } else {
        emit("move s1,m1\n");
        emitCompoundAssign(target, $5, ins, 1, false);
        emit("inc m0\n");
        sym().depth++;
      }
    } else if ($5.isConstant) {
      emit("move s1,m1\nmove s0,m2\n");
      emitCompoundAssign("[m1].[m2]", $5, ins, 1, false);
      emitAdd(1);
      sym().depth++;
    } else {
      emit("move s2,m1\nmove s1,m2\n");
      emitCompoundAssign("[m1].[m2]", $5, ins, 2, false);
      emitAdd(2);
      sym().depth += 2;
    }
    pushedResult($$);
  }
| plusminus incobject '.' member
  {
    position();
    const char* ins = incrementInstruction($1.labelId);
    if ($4.isConstant) {
      emit("move s0,m1\n%s [m1].%s\nmove [m1].%s,s0\n", ins, text($4), text($4));
    } else {
      emit("move s1,m1\nmove m[m0++],m2\n%s [m1].[m2]\nmove [m1].[m2],s0\n", ins);
      sym().depth++;
    }
    pushedResult($$);
  }
| stackexpr '.' member plusminus
  {
    position();
    const char* ins = incrementInstruction($4.labelId);
    if ($3.isConstant) {
      emit("move s0,m1\nmove [m1].%s,s0\n%s [m1].%s\n", text($3), ins, text($3));
    } else {
      emit("move s1,m1\nmove m[m0++],m2\nmove [m1].[m2],s0\n%s [m1].[m2]\n", ins);
      sym().depth++;
    }
    pushedResult($$);
  }
| stackexpr '.' member '=' stackexpr
  {
    position();
    if ($3.isConstant) {
      emit("move s1,m1\nmove m[m0++],s0\nmove s0,[m1].%s\n", text($3));
      sym().depth++;
    } else {
      emit("move s2,m1\nmove s1,m2\nmove s0,[m1].[m2]\nadd 2,m0\nmove s-2,s0\n");
      sym().depth += 2;
    }
    assignmentResult($$, $5);
  }
| stackexpr '.' member '(' arguments ')'
  {
    emitMemberCall($3, $5.labelId);
    pushedResult($$);
  }
| '&' '(' stackexpr ')' '.' member
  {
    position();
    if ($6.isConstant) {
      emit("call Ref.newO,s0,%s\n", constantText($6.value).c_str());
    } else {
      emit("call Ref.newO,s1,s0\ninc m0\nmove s-1,s0\n");
      sym().depth++;
    }
    pushedResult($$);
  }

/* Key access through the object's "get" and "set". */
| stackexpr ARROW IDENT
  {
    emitArrowGet($3);
    pushedResult($$);
  }
| stackexpr '[' expr ']'
  {
    emitKeyGet($3);
    pushedResult($$);
  }
| plusminus incobject ARROW IDENT
  {
    position();
    TranslatorValue key;
    key.setConstant($4.value);
    emitKeyIncrement(key, incrementInstruction($1.labelId), false);
    pushedResult($$);
  }
| plusminus incobject '[' expr ']'
  {
    position();
    emitKeyIncrement($4, incrementInstruction($1.labelId), false);
    pushedResult($$);
  }
| stackexpr ARROW IDENT plusminus
  {
    position();
    TranslatorValue key;
    key.setConstant($3.value);
    emitKeyIncrement(key, incrementInstruction($4.labelId), true);
    pushedResult($$);
  }
| stackexpr '[' expr ']' plusminus
  {
    position();
    emitKeyIncrement($3, incrementInstruction($5.labelId), true);
    pushedResult($$);
  }
| stackexpr ARROW IDENT assign_op expr
  {
    position();
    TranslatorValue key;
    key.setConstant($3.value);
    emitKeyCompoundAssign(key, $5, compoundInstruction($4.labelId));
    pushedResult($$);
  }
| stackexpr '[' expr ']' assign_op expr
  {
    position();
    emitKeyCompoundAssign($3, $6, compoundInstruction($5.labelId));
    pushedResult($$);
  }
| stackexpr ARROW IDENT '=' expr
  {
    position();
    TranslatorValue key;
    key.setConstant($3.value);
    emitKeyAssign(key, $5);
    assignmentResult($$, $5);
  }
| stackexpr '[' expr ']' '=' expr
  {
    position();
    emitKeyAssign($3, $6);
    assignmentResult($$, $6);
  }
;

v_elements: %empty
| v_element
| v_elements ',' v_element
;

d_elements: %empty
| d_element
| d_elements ',' d_element
;

v_element: expr
  {
    if ($1.isConstant) {
      emit("move s1,m1\ncall [m1].Vector:add,%s\n", ct($1).c_str());
    } else {
      emit("move s2,m1\ncall [m1].Vector:add\ninc m0\n");
      sym().depth++;
    }
  }
;

d_element: expr ':' expr
  {
    if ($1.isConstant && $3.isConstant) {
      emit("move s1,m1\ncall [m1].Dictionary:set,%s,%s\n", ct($1).c_str(), ct($3).c_str());
    } else if ($1.isConstant) {
      emit("move s2,m1\nmove %s,s1\ncall [m1].Dictionary:set\ninc m0\n", ct($1).c_str());
      sym().depth++;
    } else if ($3.isConstant) {
      emit("move s2,m1\nmove s0,s1\nmove %s,s0\ncall [m1].Dictionary:set\ninc m0\n", ct($3).c_str());
      sym().depth++;
    } else {
      emit("move s3,m1\ncall [m1].Dictionary:set\nadd 2,m0\n");
      sym().depth += 2;
    }
  }
;

member: IDENT
  {
    $$ = TranslatorValue();
    $$.value = $1.value;
    $$.isConstant = 1;
  }
| OBJNAME ':' IDENT
  {
    $$ = TranslatorValue();
    $$.value.setString(name($1) + ":" + name($3));
    $$.isConstant = 1;
  }
| '[' stackexpr ']'
  {
    $$ = $2;
    $$.isConstant = 0;
  }
;

arguments: %empty { $$.labelId = 0; }
| stackexpr { $$.labelId = 1; }
| arguments ',' stackexpr { $$.labelId = $1.labelId + 1; }
;

%%

namespace {

// The display name of a terminal in syntax errors.
const char* tokenDisplayName(yysymbol_kind_t kind) {
  if (kind == YYSYMBOL_YYEOF) return "$end";
  if (kind == YYSYMBOL_YYUNDEF) return "$undefined";
  return yysymbol_name(kind);
}

}  // namespace

// "syntax error, unexpected X[, expecting A[ or B ...]]", with at most four expected tokens.
static int yyreport_syntax_error(const yypcontext_t* context) {
  enum { MAX_EXPECTED = 4 };
  yysymbol_kind_t expected[MAX_EXPECTED];
  int count = yypcontext_expected_tokens(context, expected, MAX_EXPECTED);
  if (count < 0) return count;
  SString message("syntax error, unexpected ");
  message += tokenDisplayName(yypcontext_token(context));
  for (int i = 0; i < count; i++) {
    message += i == 0 ? ", expecting " : " or ";
    message += tokenDisplayName(expected[i]);
  }
  zyloscripterror(message.c_str());
  return 0;
}

int ZyloScriptParser::parse() { return zyloscriptparse(); }

const char* ZyloScriptParser::tokenName(int token) {
  return tokenDisplayName(YYTRANSLATE(token));
}

int keywordToken(const char* word) {
  struct Keyword {
    const char* text;
    int token;
  };
  static const Keyword keywords[] = {
      {"typeof", TOK_TYPEOF}, {"int", TOK_INT},           {"float", TOK_FLOAT},
      {"string", TOK_STRING}, {"if", TOK_IF},             {"else", TOK_ELSE},
      {"for", TOK_FOR},       {"in", TOK_IN},             {"while", TOK_WHILE},
      {"do", TOK_DO},         {"goto", TOK_GOTO},         {"return", TOK_RETURN},
      {"break", TOK_BREAK},   {"continue", TOK_CONTINUE}, {"switch", TOK_SWITCH},
      {"case", TOK_CASE},     {"default", TOK_DEFAULT},   {"var", TOK_VAR},
      {"const", TOK_CONST},   {"global", TOK_GLOBAL},     {"function", TOK_FUNCTION},
      {"call", TOK_CALL},
  };
  for (const Keyword& keyword : keywords)
    if (strcmp(keyword.text, word) == 0) return keyword.token;
  return -1;
}
