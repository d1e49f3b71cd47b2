%{
// script/zyloscript_parser.y - the ZyloScript grammar (bison source of ZyloScriptParser).
//
// Each action is one call into the translation's CodeGenerator (tx.gen),
// named after its rule; the actions that only count (arguments, parameters),
// pick an operator or take a constant set the value directly.
#include "script/zyloscript_parser_internal.h"

#include "script/code_generator_internal.h"
#include "script/translator_context_internal.h"
#include <cstring>

// The stack never grows: a full stack is "memory exhausted".
#define YYINITDEPTH 200
#define YYMAXDEPTH 200
%}

%code requires {
#include "script/translator_value_internal.h"
class TranslatorContext;
// Not trivially copyable, so the parser never relocates its stack.
#define ZYLOSCRIPTSTYPE TranslatorValue
#define ZYLOSCRIPTSTYPE_IS_DECLARED 1
}

%code {
namespace {

int zyloscriptlex(TranslatorValue* value, TranslatorContext& tx) { return tx.scanner.nextToken(*value); }

void zyloscripterror(TranslatorContext& tx, const char* message) { tx.gen.reportError("%s\n", message); }

}  // namespace
}

%define api.prefix {zyloscript}
%define api.token.prefix {TOK_}
%define parse.error custom
%define api.pure full
%param {TranslatorContext& tx}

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

code: { tx.gen.saveDepth($$); }
      recurcode
      { tx.gen.programEnd($1); }
;

recurcode: %empty
| recurcode statement
;

statement: ';'
| "var" vardeflist ';'
| "const" constdeflist ';'
| "global" globaldeflist ';'
| IDENT ':' { tx.gen.label($1); }
| expr ';' { tx.gen.expressionStatement($1); }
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
| ASMLINE { tx.gen.asmLine($1); }
| asmlines ASMLINE { tx.gen.asmLine($2); }
;

goto_statement: "goto" IDENT ';' { if (!tx.gen.gotoStatement()) YYABORT; }
;

return_statement: "return" expr ';' { tx.gen.returnValue($2); }
| "return" ';' { tx.gen.returnNothing(); }
;

vardeflist: vardef
| vardeflist ',' vardef
;

vardef: IDENT { if (!tx.gen.varDefinition($1)) YYABORT; }
| IDENT '=' stackexpr { if (!tx.gen.varDefinitionWithValue($1)) YYABORT; }
;

constdeflist: constdef
| constdeflist ',' constdef
;

constdef: IDENT '=' expr { if (!tx.gen.constDefinition($1, $3)) YYABORT; }
;

globaldeflist: globaldef
| globaldeflist ',' globaldef
;

globaldef: IDENT { if (!tx.gen.globalDefinition($1)) YYABORT; }
;

funparam: IDENT { tx.gen.functionParameter($1); }
;

paramlist: %empty { $$.labelId = 0; }
| funparam { $$.labelId = 1; }
| paramlist ',' funparam { $$.labelId = $1.labelId + 1; }
;

funnamelist: IDENT { tx.gen.functionName($1); }
| funnamelist ',' IDENT { tx.gen.functionName($3); }
;

functiondef: "function" funnamelist
  { if (!tx.gen.functionStart($$)) YYABORT; }
  '(' paramlist ')'
  { tx.gen.functionBody(); }
  blok
  { tx.gen.functionEnd($3); }
;

break_statement: "break" ';' { if (!tx.gen.breakStatement()) YYABORT; }
| "break" expr ';' { if (!tx.gen.breakLevels($2)) YYABORT; }
;

continue_statement: "continue" ';' { if (!tx.gen.continueStatement()) YYABORT; }
| "continue" expr ';' { if (!tx.gen.continueLevels($2)) YYABORT; }
;

while_statement: "while" '('
  { tx.gen.whileStart($$); }
  expr ')'
  { tx.gen.whileCondition($3, $4); }
  pseudoblok_statement
  { tx.gen.whileEnd($3); }
;

dowhile_statement: "do"
  { tx.gen.doStart($$); }
  pseudoblok_statement "while" '(' expr ')'
  { tx.gen.doEnd($2, $6); }
;

switch_statement: "switch" '('
  { tx.gen.switchStart($$); }
  stackexpr ')'
  { tx.gen.switchValue(); }
  '{' inside_switch '}'
  { tx.gen.switchEnd($3); }
;

inside_switch: %empty
| case_label
| inside_switch case_label
;

case_label: "case" expr ':'
  { tx.gen.caseStart($$, $2); }
  recurcode
  { tx.gen.caseEnd($4); }
| "default" ':'
  { tx.gen.defaultStart($$); }
  recurcode
  { tx.gen.defaultEnd($3); }
;

newvar_or_expr: "var" IDENT { tx.gen.forVariable($$, $2); }
| "var" IDENT '=' stackexpr { tx.gen.forInitialisedVariable($$, $2); }
| expr_special_ident
| %empty { $$.setConstant(ExtValue(1)); }
;

expr_or_objname: expr { $$.namesObject = 0; }
| OBJNAME { tx.gen.iteratedObject($$, $1); }
;

for_statement_begin: "for" '('
  { tx.gen.forStart($$); }
  newvar_or_expr
  { tx.gen.forHead($$, $3, $4); }
;

for_statement: for_statement_begin "in"
  { if (!tx.gen.forInVariable($$, $1)) YYABORT; }
  expr_or_objname ')'
  { tx.gen.forInStart($1, $3, $4); }
  pseudoblok_statement
  { tx.gen.forInEnd($1, $3, $4); }
| for_statement_begin ';'
  { if (!tx.gen.forInitialised($1)) YYABORT; }
  expr_or_empty ';'
  { tx.gen.forCondition($1, $4); }
  expr_or_empty ')'
  { tx.gen.forIncrement($$, $7); }
  pseudoblok_statement
  { tx.gen.forEnd($1, $9); }
;

pseudoblok_statement:
  { tx.gen.bodyStart($$); }
  statement
  { tx.gen.bodyEnd($1); }
;

if_statement: if_condition pseudoblok_statement
  { tx.gen.ifElse($1); }
  "else"
  { tx.gen.elseStart($1); }
  pseudoblok_statement
  { tx.gen.ifEnd($1); }
| if_condition pseudoblok_statement
  { tx.gen.ifWithoutElse($1); }
;

if_condition: "if"
  { tx.gen.ifStart($$); }
  '(' expr ')'
  { tx.gen.ifCondition($$, $2, $4); }
;

blok: '{'
  { tx.gen.saveDepth($$); }
  recurcode '}'
  { tx.gen.blockEnd($2); }
;

assign_op: ASSIGN_ADD { $$.labelId = ASSIGN_OP_ADD; }
| ASSIGN_SUB { $$.labelId = ASSIGN_OP_SUB; }
| ASSIGN_MUL { $$.labelId = ASSIGN_OP_MUL; }
| ASSIGN_DIV { $$.labelId = ASSIGN_OP_DIV; }
| ASSIGN_MOD { $$.labelId = ASSIGN_OP_MOD; }
;

plusminus: PLUSPLUS { $$.labelId = INCREMENT_OP_INC; }
| MINUSMINUS { $$.labelId = INCREMENT_OP_DEC; }
;

/* The object whose member a prefix ++ or -- changes (++o.x, ++v[i], ++d->k):
   names, calls and member reads only, so that an operator after a complete
   target ends the increment (++i + 1 is (++i) + 1). Listed before
   expr_special_ident so that '.', '[' and "->" after a name continue the
   target instead of ending an increment of the name. */
incobject: IDENT { if (!tx.gen.incrementObjectName($$, $1)) YYABORT; }
| '(' expr ')' { tx.gen.incrementObjectParenthesized($$, $2); }
| IDENT '(' arguments ')' { tx.gen.functionCall($$, $1, $3); }
| OBJNAME '.' member { tx.gen.fixedMemberRead($$, $1, $3); }
| OBJNAME '.' member '(' arguments ')' { if (!tx.gen.fixedMemberCall($$, $1, $3, $5)) YYABORT; }
| OBJNAME ARROW member_name { tx.gen.fixedArrowGet($$, $1, $3); }
| OBJNAME '[' expr ']' { tx.gen.fixedKeyGet($$, $1, $3); }
| incobject '.' member { tx.gen.memberRead($$, $3); }
| incobject '.' member '(' arguments ')' { tx.gen.memberCall($$, $3, $5); }
| incobject ARROW member_name { tx.gen.arrowGet($$, $3); }
| incobject '[' expr ']' { tx.gen.keyGet($$, $3); }
;

expr: expr_special_ident { if (!tx.gen.expression($$, $1)) YYABORT; }
;

stackexpr: expr { tx.gen.stackValue($$, $1); }
;

expr_or_empty: expr
| %empty { $$.setConstant(ExtValue(1)); }
;

expr_special_ident: CONSTANT { $$.setConstant($1.value); }
| IDENT { tx.gen.identifier($$, $1); }
| OBJNAME ':' member_name { tx.gen.memberIndex($$, $1, $3); }
| plusminus IDENT { if (!tx.gen.preIncrement($$, $1, $2)) YYABORT; }
| IDENT plusminus { if (!tx.gen.postIncrement($$, $1, $2)) YYABORT; }
| IDENT assign_op expr { if (!tx.gen.compoundAssign($$, $1, $2, $3)) YYABORT; }
| IDENT '=' expr { if (!tx.gen.assign($$, $1, $3)) YYABORT; }
| "typeof" '(' expr ')' { tx.gen.typeOf($$, $3); }
| "int" '(' expr ')' { tx.gen.convert($$, $3, TypeInt); }
| "float" '(' expr ')' { tx.gen.convert($$, $3, TypeFloat); }
| "string" '(' expr ')' { tx.gen.convert($$, $3, TypeString); }
| expr '+' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_ADD); }
| expr '-' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_SUB); }
| expr '*' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_MUL); }
| expr '/' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_DIV); }
| expr '&' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_AND); }
| expr '|' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_OR); }
| expr '%' expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_MOD); }
| expr LSHIFT expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_LSHIFT); }
| expr RSHIFT expr { tx.gen.binaryOperator($$, $1, $3, CodeGenerator::OP_RSHIFT); }
| expr EQUAL expr { tx.gen.comparison($$, $1, $3, OperatorEqual, "=="); }
| expr NOT_EQUAL expr { tx.gen.comparison($$, $1, $3, OperatorNotEqual, "!="); }
| expr GEQUAL expr { tx.gen.comparison($$, $1, $3, OperatorGreaterEq, ">="); }
| expr LEQUAL expr { tx.gen.comparison($$, $1, $3, OperatorLessEq, "<="); }
| expr '>' expr { tx.gen.comparison($$, $1, $3, OperatorGreater, ">"); }
| expr '<' expr { tx.gen.comparison($$, $1, $3, OperatorLess, "<"); }
| expr LOGIC_AND
  { tx.gen.andStart($$, $1); }
  expr
  { tx.gen.andEnd($$, $1, $3, $4); }
| expr LOGIC_OR
  { tx.gen.orStart($$, $1); }
  expr
  { tx.gen.orEnd($$, $1, $3, $4); }
| expr '?'
  { tx.gen.conditionalStart($$, $1); }
  stackexpr ':'
  { tx.gen.conditionalElse($3); }
  stackexpr
  { tx.gen.conditionalEnd($$, $3, $7); }
| '!' expr { tx.gen.logicalNot($$, $2); }
| '-' expr %prec NEG { tx.gen.negate($$, $2); }
| '(' expr ')' { tx.gen.parenthesized($$, $2); }
| IDENT '(' arguments ')' { tx.gen.functionCall($$, $1, $3); }
| "call" expr '(' arguments ')' { tx.gen.indirectCall($$, $2, $4); }
| "function" IDENT { tx.gen.functionReference($$, $2); }
| '&' IDENT { if (!tx.gen.variableReference($$, $2)) YYABORT; }
| '[' { tx.gen.vectorStart(); } v_elements ']' { tx.gen.collectionEnd($$); }
| '{' { tx.gen.dictionaryStart(); } d_elements '}' { tx.gen.collectionEnd($$); }
| '(' stackexpr ',' stackexpr ',' stackexpr ')' { tx.gen.xyz($$); }

/* Members of fixed objects (class names of the code's object context). */
| OBJNAME '.' member { tx.gen.fixedMemberRead($$, $1, $3); }
| OBJNAME '.' member assign_op expr { tx.gen.fixedMemberCompoundAssign($$, $1, $3, $4, $5); }
| plusminus OBJNAME '.' member { tx.gen.fixedMemberPreIncrement($$, $1, $2, $4); }
| OBJNAME '.' member plusminus { tx.gen.fixedMemberPostIncrement($$, $1, $3, $4); }
| OBJNAME '.' '*' { tx.gen.fixedObject($$, $1); }
| OBJNAME '.' member '=' expr { tx.gen.fixedMemberAssign($$, $1, $3, $5); }
| OBJNAME '.' member '(' arguments ')' { if (!tx.gen.fixedMemberCall($$, $1, $3, $5)) YYABORT; }
| OBJNAME ARROW member_name { tx.gen.fixedArrowGet($$, $1, $3); }
| OBJNAME '[' expr ']' { tx.gen.fixedKeyGet($$, $1, $3); }
| '&' OBJNAME '.' member { tx.gen.fixedMemberReference($$, $2, $4); }

/* Members of object values on the stack. */
| stackexpr '.' member { tx.gen.memberRead($$, $3); }
| stackexpr '.' member assign_op expr { tx.gen.memberCompoundAssign($$, $3, $4, $5); }
| plusminus incobject '.' member { tx.gen.memberPreIncrement($$, $1, $4); }
| stackexpr '.' member plusminus { tx.gen.memberPostIncrement($$, $3, $4); }
| stackexpr '.' member '=' stackexpr { tx.gen.memberAssign($$, $3, $5); }
| stackexpr '.' member '(' arguments ')' { tx.gen.memberCall($$, $3, $5); }
| '&' '(' stackexpr ')' '.' member { tx.gen.memberReference($$, $6); }

/* Key access through the object's "get" and "set". */
| stackexpr ARROW member_name { tx.gen.arrowGet($$, $3); }
| stackexpr '[' expr ']' { tx.gen.keyGet($$, $3); }
| plusminus incobject ARROW member_name { tx.gen.keyPreIncrement($$, $1, CodeGenerator::arrowKey($4)); }
| plusminus incobject '[' expr ']' { tx.gen.keyPreIncrement($$, $1, $4); }
| stackexpr ARROW member_name plusminus { tx.gen.keyPostIncrement($$, CodeGenerator::arrowKey($3), $4); }
| stackexpr '[' expr ']' plusminus { tx.gen.keyPostIncrement($$, $3, $5); }
| stackexpr ARROW member_name assign_op expr
  { tx.gen.keyCompoundAssign($$, CodeGenerator::arrowKey($3), $4, $5); }
| stackexpr '[' expr ']' assign_op expr { tx.gen.keyCompoundAssign($$, $3, $5, $6); }
| stackexpr ARROW member_name '=' expr { tx.gen.keyAssign($$, CodeGenerator::arrowKey($3), $5); }
| stackexpr '[' expr ']' '=' expr { tx.gen.keyAssign($$, $3, $6); }
;

v_elements: %empty
| v_element
| v_elements ',' v_element
;

d_elements: %empty
| d_element
| d_elements ',' d_element
;

v_element: expr { tx.gen.vectorElement($1); }
;

d_element: expr ':' expr { tx.gen.dictionaryElement($1, $3); }
;

member: member_name { $$.setConstant($1.value); }
| OBJNAME ':' member_name { tx.gen.memberId($$, $1, $3); }
| '[' stackexpr ']' { tx.gen.memberFromStack($$, $2); }
;

/* A name where only a member or a key can stand is that name, also when a
   visible object has it. After '.', an object name followed by ':' still
   starts Class:member (shifted). */
member_name: IDENT
| OBJNAME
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
static int yyreport_syntax_error(const yypcontext_t* context, TranslatorContext& tx) {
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
  zyloscripterror(tx, message.c_str());
  return 0;
}

int ZyloScriptParser::parse(TranslatorContext& context) { return zyloscriptparse(context); }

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
