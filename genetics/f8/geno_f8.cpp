// genetics/f8/geno_f8.cpp - Geno_f8, the genetic operators of the f8 L-system of productions.
#include "genetics/f8/geno_f8.h"

#include "foundation/param/member_offset.h"
#include "model/geno.h"

namespace {

// ORDER F8KINDS
constexpr ParamEntry f8SettingsTable[] = {
    {"Genetics: f8", 1, Geno_f8::kKindCount, "Genetics: f8", nullptr, 0, nullptr, nullptr, nullptr},
    {"f8_mut_chg_begin_arg", 0, 0, "Change beginning argument", "f 0 100 7", MEMBER_OFFSET(Geno_f8, probabilities[0]), nullptr, nullptr,
     "mutation: probability of changing a beginning argument"},
    {"f8_mut_chg_arg", 0, 0, "Change argument", "f 0 100 7", MEMBER_OFFSET(Geno_f8, probabilities[1]), nullptr, nullptr,
     "mutation: probability of changing a production's argument"},
    {"f8_mut_del_comm", 0, 0, "Delete command", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[2]), nullptr, nullptr,
     "mutation: probability of deleting a command"},
    {"f8_mut_insert_comm", 0, 0, "Insert commands", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[3]), nullptr, nullptr,
     "mutation: probability of inserting commands"},
    {"f8_mut_enc", 0, 0, "Encapsulate commands", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[4]), nullptr, nullptr,
     "mutation: probability of encapsulating commands"},
    {"f8_mut_chg_cond_sign", 0, 0, "Change condition sign", "f 0 100 7", MEMBER_OFFSET(Geno_f8, probabilities[5]), nullptr, nullptr,
     "mutation: probability of changing a condition sign"},
    {"f8_mut_add_param", 0, 0, "Add parameter", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[6]), nullptr, nullptr,
     "mutation: probability of adding a parameter to the production"},
    {"f8_mut_add_cond", 0, 0, "Add condition", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[7]), nullptr, nullptr,
     "mutation: probability of adding a condition to the subproduction"},
    {"f8_mut_add_subprod", 0, 0, "Add subproduction", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[8]), nullptr, nullptr,
     "mutation: probability of adding a subproduction"},
    {"f8_mut_chg_iter_number", 0, 0, "Change iteration number", "f 0 100 7", MEMBER_OFFSET(Geno_f8, probabilities[9]), nullptr, nullptr,
     "mutation: probability of changing a number of iterations"},
    {"f8_mut_del_param", 0, 0, "Delete parameter", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[10]), nullptr, nullptr,
     "mutation: probability of deleting a parameter"},
    {"f8_mut_del_cond", 0, 0, "Delete condition", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[11]), nullptr, nullptr,
     "mutation: probability of deleting a condition"},
    {"f8_mut_add_loop", 0, 0, "Add loop", "f 0 100 0", MEMBER_OFFSET(Geno_f8, probabilities[12]), nullptr, nullptr,
     "mutation: probability of adding a loop"},
    {"f8_mut_del_loop", 0, 0, "Delete loop", "f 0 100 0", MEMBER_OFFSET(Geno_f8, probabilities[13]), nullptr, nullptr,
     "mutation: probability of deleting a loop"},
    {"f8_mut_del_prod", 0, 0, "Delete production", "f 0 100 8", MEMBER_OFFSET(Geno_f8, probabilities[14]), nullptr, nullptr,
     "mutation: probability of deleting a production"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f8SettingsTable));

// The simplest genotype's length: a mutant must be longer.
constexpr int kShortestMutant = 15;

}  // namespace

// The table stores member offsets within Geno_f8, so setup must receive this object itself as
// their base. Defaults can be applied only after setup, since they come from the table. They add
// up to 100 (four weights of 7, nine of 8, two of 0), so each default reads directly as a
// percentage.
Geno_f8::Geno_f8() {
  supported_format = "8";
  par.setup(f8SettingsTable, this);
  par.setDefaults();
}

// Judges the f1 text that the conversion yields, not the f8 text directly. No map and no
// checkpoints are requested, because only the verdict is needed.
int Geno_f8::checkGenotype(const SString& text) {
  SString f1 = converter.convert(text, nullptr, false);
  Geno geno(f1.c_str());
  return geno.isValid() ? 0 : 1;
}

// Each operator reports through chg, and the default branch follows the same convention as they
// do: -1 together with the unchanged input. That lets mutate treat an unknown number like a kind
// that found nothing to change.
SString Geno_f8::applyKind(const SString& text, int kind, float& chg) {
  switch (kind) {
    case CHANGE_BEGINNING_ARG: return changeBeginningArg(text, chg);
    case CHANGE_ARGUMENT: return changeArgument(text, chg);
    case DELETE_COMMAND: return deleteCommand(text, chg);
    case INSERT_COMMANDS: return insertCommands(text, chg);
    case ENCAPSULATE_COMMANDS: return encapsulateCommands(text, chg);
    case CHANGE_CONDITION_SIGN: return changeConditionSign(text, chg);
    case ADD_PARAMETER: return addParameter(text, chg);
    case ADD_CONDITION: return addCondition(text, chg);
    case ADD_SUBPRODUCTION: return addSubproduction(text, chg);
    case CHANGE_ITERATION_NUMBER: return changeIterationNumber(text, chg);
    case DELETE_PARAMETER: return deleteParameter(text, chg);
    case DELETE_CONDITION: return deleteCondition(text, chg);
    case ADD_LOOP: return addLoop(text, chg);
    case DELETE_LOOP: return deleteLoop(text, chg);
    case DELETE_PRODUCTION: return deleteProduction(text, chg);
    default:
      chg = -1;
      return text;
  }
}

SString Geno_f8::applyMutation(const SString& text, int kind) {
  // DELETE_PRODUCTION is 14 and the bound excludes it, so 13 still runs while 14 and -1 give the
  // empty text. applyKind instead hands back its input for a number it does not know.
  if (kind < 0 || kind >= DELETE_PRODUCTION) return SString();
  // The change fraction is dropped here, so a caller sees that a kind was not applicable only by
  // comparing the texts.
  float chg = 0;
  return applyKind(text, kind, chg);
}

// Draws a kind, applies it to a copy and replaces geno only after the last test. A failed call
// therefore leaves the genotype as it was, though method already holds the drawn number.
int Geno_f8::mutate(char*& geno, float& chg, int& method) {
  method = pickWeightedIndex(probabilities, kKindCount);
  if (method < 0) return GENOPER_OPFAIL;
  float change = 0;
  SString result = applyKind(SString(geno), method, change);
  // A result of 15 characters fails and one of 16 goes on. This exit comes before chg is assigned,
  // so the caller's value stays.
  if (result.len() <= kShortestMutant) return GENOPER_OPFAIL;
  // The exact comparison works because -1 has an exact float form. Writing 0 keeps the marker from
  // reaching the caller as a share.
  if (change == -1) {
    chg = 0;
    return GENOPER_OPFAIL;
  }
  chg = change;
  // Conversion to f1 is the expensive test, so it runs only on results that passed the cheap ones.
  // A mutant rejected here has already set chg.
  if (checkGenotype(result) != 0) return GENOPER_OPFAIL;
  replaceText(geno, result.c_str());
  return GENOPER_OK;
}

// pos must lie within the text or on its terminating zero, which gets the bold style too.
uint32_t Geno_f8::style(const char* geno, int pos) {
  char c = geno[pos];
  if (c == 0 || c == '^' || c == '[' || c == ']' || c == 'X') return GENSTYLE_BOLD;
  if (c == ':') return genStyleRGB(220, 0, 0) | GENSTYLE_BOLD;
  if (c == '|') return genStyleRGB(220, 0, 0);
  return 0;
}
