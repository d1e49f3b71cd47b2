%{
// genetics/f8/f8_grammar.y - the f8 grammar (bison source of the f8 parse tables).
//
// Only the tables are used: the f8 reader (f8_reader.cpp) drives them itself,
// since it drops tokens that fit nowhere and restarts on a full stack, which
// the generated parser function cannot do. The rules carry no actions; the
// reader acts by rule number, so the rules here and f8_Rule stay in step.
#include "genetics/f8/f8_grammar_internal.h"
%}

%define api.prefix {f8grammar}
%define api.token.prefix {F8TOK_}
%define api.pure full
%define api.value.type {int}
/* Every reduction is listed with its lookaheads; the reader decides when one
   is taken for a token outside them. */
%define lr.default-reduction accepting

%code {
namespace {
// The generated parser function is never called (see above); it only needs these to compile.
int f8grammarlex(F8GRAMMARSTYPE*) { return 0; }
void f8grammarerror(const char*) {}
}  // namespace
}

%token PARAM PROD NUMBER LETTER NEURON INVALID NL
%token SEPARATOR "---"
%token LE "<=" EQ "==" NE "!=" GE ">="
%left ','
%left '+' '-'
%left '*' '/'

%%

/* ORDER F8RULES: the rule numbers of f8_Rule (f8_grammar_internal.h). */
genotype: steps_line argument_lines SEPARATOR NL start_line definitions ;
steps_line: NUMBER NL ;
argument_lines: %empty | argument_line argument_lines ;
argument_line: PARAM '=' NUMBER NL ;
start_line: PROD NL ;
definitions: %empty | definition definitions ;
definition: head ':' subproductions NL ;
head: PROD '(' ')' | PROD '(' parameter_names ')' ;
parameter_names: PARAM | PARAM ',' parameter_names ;
subproductions: subproduction | subproduction ':' subproductions ;
subproduction: commands | conditions '|' commands ;
conditions: condition | conditions ',' conditions ;
condition: PARAM '<' NUMBER | PARAM LE NUMBER | PARAM NE NUMBER | PARAM EQ NUMBER | PARAM GE NUMBER
  | PARAM '>' NUMBER ;
commands: %empty | command commands | '{' commands '}' '(' expression ')' commands ;
command: PROD '(' ')' | PROD '(' expressions ')' | LETTER | PARAM | NEURON ;
expressions: expression | expressions ',' expressions ;
expression: NUMBER | PARAM | expression '+' expression | expression '-' expression
  | expression '*' expression | expression '/' expression ;

%%

int f8_ParseTables::terminalOf(int tokenCode) const { return YYTRANSLATE(tokenCode); }

const f8_ParseTables& f8ParseTables() {
  static const f8_ParseTables tables = [] {
    f8_ParseTables t;
    t.states = YYNSTATES;
    t.terminals = YYNTOKENS;
    t.action.assign((size_t)YYNSTATES * YYNTOKENS, 0);
    for (int s = 0; s < YYNSTATES; s++)
      for (int symbol = 0; symbol < YYNTOKENS; symbol++) {
        int n = yypact[s];
        int act = 0;  // as bison's parser would: shift > 0, reduce <= 0
        bool found = false;
        if (!yypact_value_is_default(n)) {
          int i = n + symbol;
          if (0 <= i && i <= YYLAST && yycheck[i] == symbol) {
            found = true;
            int v = yytable[i];
            if (v > 0)
              act = v + 1;
            else if (!yytable_value_is_error(v))
              act = v;
          }
        }
        if (!found) act = -yydefact[s];
        if (act == -1) act = 0;  // bison's own start rule: the reader accepts on the genotype
        t.action[(size_t)s * YYNTOKENS + symbol] = act;
      }
    t.gotoState.assign((size_t)YYNNTS * YYNSTATES, 0);
    for (int nt = 0; nt < YYNNTS; nt++)
      for (int s = 0; s < YYNSTATES; s++) {
        int i = yypgoto[nt] + s;
        t.gotoState[(size_t)nt * YYNSTATES + s] =
            (0 <= i && i <= YYLAST && yycheck[i] == s) ? yytable[i] : yydefgoto[nt];
      }
    for (int r = 0; r <= YYNRULES; r++) {
      t.ruleLength.push_back(yyr2[r]);
      t.lhs.push_back(yyr1[r] - YYNTOKENS);
    }
    return t;
  }();
  return tables;
}
