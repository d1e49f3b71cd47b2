// genetics/fn/geno_fn.cpp - Geno_fn, the genetic operators of the real-vector encoding fn.
#include "genetics/fn/geno_fn.h"

#include "foundation/param/member_offset.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/param.h"
#include "genetics/fn/geno_conv_fn0.h"
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Each row binds a setting to a Settings member by offset. Bounds and deviations are kept as text
// in the genotype's own vector form and parsed on each mutation. Their defaults hold two values,
// so they fit genotypes of two variables; any other length needs new vectors.
constexpr ParamEntry fnSettingsTable[] = {
    {"Genetics: fn", 1, 6, "Genetics: fn", nullptr, 0, nullptr, nullptr, nullptr},
    {"fn_xover", 0, 0, "Fraction inherited in linear mix crossover", "f 0.5 1.0 0.9", MEMBER_OFFSET(Geno_fn::Settings, xover), nullptr, nullptr,
     "0.5 => children are averaged parents.\n0.8 => children are only 20% different from parents.\n1.0 => each "
     "child is identical to one parent (no crossover)."},
    {"fn_xover_random", 0, 0, "Random fraction inherited in crossover", "d 0 1 1", MEMBER_OFFSET(Geno_fn::Settings, xover_random), nullptr,
     nullptr,
     "If active, the amount of linear mix is random in each crossover operation, so the \"Fraction inherited in "
     "linear mix crossover\" parameter is ignored."},
    {"fn_mut_bound_low", 0, 0, "Lower bounds for mutation", "s 0 0 [-10.0, -10.0]", MEMBER_OFFSET(Geno_fn::Settings, mut_bound_low), nullptr,
     nullptr, "A vector of lower bounds (one real value for each variable)"},
    {"fn_mut_bound_high", 0, 0, "Higher bounds for mutation", "s 0 0 [10.0, 10.0]", MEMBER_OFFSET(Geno_fn::Settings, mut_bound_high), nullptr,
     nullptr, "A vector of higher bounds (one real value for each variable)"},
    {"fn_mut_stddev", 0, 0, "Standard deviations for mutation", "s 0 0 [0.1, 0.1]", MEMBER_OFFSET(Geno_fn::Settings, mut_stddev), nullptr,
     nullptr, "A vector of standard deviations (one real value for each variable)"},
    {"fn_mut_single_var", 0, 0, "Mutate only a single variable", "d 0 1 0", MEMBER_OFFSET(Geno_fn::Settings, mut_single_var), nullptr, nullptr,
     "If active, only a single randomly selected variable will be mutated in each mutation operation. Otherwise "
     "all variables will be mutated."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(fnSettingsTable));

}  // namespace

// The table must be bound to settings before setDefaults can write the default values through it.
Geno_fn::Geno_fn() {
  supported_format = "n";
  par.setup(fnSettingsTable, &settings);
  par.setDefaults();
}

// stringToVector returns an empty vector both for unreadable text and for "[]", so either is
// reported as a fault at position 1.
int Geno_fn::checkValidity(const char* geno, const char* /*genoname*/) {
  return GenoConv_fn0::stringToVector(geno).empty() ? 1 : GENOPER_OK;
}

// Never fails: text that yields no numbers becomes "[0]". A readable vector is rewritten too,
// which normalises spacing and rounds to eight significant digits, so 0.123456789 becomes
// 0.12345679.
int Geno_fn::validate(char*& geno, const char* /*genoname*/) {
  std::vector<double> values = GenoConv_fn0::stringToVector(geno);
  if (values.empty()) values.push_back(0.0);
  replaceText(geno, GenoConv_fn0::vectorToString(values).c_str());
  return GENOPER_OK;
}

// Works on parsed copies and replaces geno only at the end, so a failure leaves the text and chg
// as they were. There is one kind of mutation, hence method 0.
int Geno_fn::mutate(char*& geno, float& chg, int& method) {
  method = 0;
  std::vector<double> values = GenoConv_fn0::stringToVector(geno);
  if (values.empty()) return GENOPER_OPFAIL;
  std::vector<double> low = GenoConv_fn0::stringToVector(settings.mut_bound_low.c_str());
  std::vector<double> high = GenoConv_fn0::stringToVector(settings.mut_bound_high.c_str());
  std::vector<double> deviation = GenoConv_fn0::stringToVector(settings.mut_stddev.c_str());
  // Bounds and deviations are matched to variables by index, so all lengths must agree. A setting
  // that cannot be parsed arrives here as an empty vector and fails the same test.
  if (low.size() != values.size() || high.size() != values.size() || deviation.size() != values.size()) {
    logPrintf("GenoOper_fn", "mutate", LOG_ERROR,
              "The solution vector, bound vectors, and standard deviation vectors must all have the same number "
              "of values");
    return GENOPER_OPFAIL;
  }
  int n = (int)values.size();
  auto step = [&](int i) {
    values[(size_t)i] =
        mutateValueInRange('f', false, values[(size_t)i], low[(size_t)i], high[(size_t)i], deviation[(size_t)i]);
  };
  if (settings.mut_single_var) {
    step(randomIndex(n));
    // The change is the fraction of variables mutated: one of four gives 0.25.
    chg = 1.0f / (float)n;
  } else {
    for (int i = 0; i < n; i++) step(i);
    chg = 1.0f;
  }
  replaceText(geno, GenoConv_fn0::vectorToString(values).c_str());
  return GENOPER_OK;
}

int Geno_fn::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  // The random share lies between 0.5 and 1, the same range the table gives the fixed setting. At
  // 0.5 the children are averages of the parents; at 1 they equal them.
  double share = settings.xover_random ? 0.5 + 0.5 * getRandomGenerator().nextUnit() : settings.xover;
  chg1 = (float)share;
  chg2 = (float)(1 - share);
  std::vector<double> v1 = GenoConv_fn0::stringToVector(g1), v2 = GenoConv_fn0::stringToVector(g2);
  // Mixing pairs the variables by index, so parents of different lengths are refused before either
  // text is touched.
  if (v1.size() != v2.size()) {
    logPrintf("GenoOper_fn", "crossOver", LOG_ERROR,
              "Tried to cross over solutions with a differing number of variables (%d and %d)", (int)v1.size(),
              (int)v2.size());
    return GENOPER_OPFAIL;
  }
  // The mix overwrites v1 and v2 in place, and each then replaces its own parent's text.
  linearMix(v1, v2, share);
  replaceText(g1, GenoConv_fn0::vectorToString(v1).c_str());
  replaceText(g2, GenoConv_fn0::vectorToString(v2).c_str());
  return GENOPER_OK;
}

uint32_t Geno_fn::style(const char* geno, int pos) {
  // strnlen reads at most pos + 1 characters, so a long genotype is not scanned to its end for
  // each position. For "[1]" and pos 3 it returns 3, and the position is rejected. This also keeps
  // the terminating null away from strchr below, which would match it.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return GENSTYLE_UNDERLINE;
  char c = geno[pos];
  // The letter e and the minus sign belong to the number set so that a value such as 1e-05 gets
  // one colour throughout.
  if (std::strchr("-.e 0123456789", c)) return genStyleRGB(200, 0, 0);
  if (std::strchr("[,]", c)) return GENSTYLE_BOLD;
  return GENSTYLE_UNDERLINE;
}
