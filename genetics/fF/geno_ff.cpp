// genetics/fF/geno_ff.cpp - Geno_fF, the genetic operators of the foraminifera encoding fF.
#include "genetics/fF/geno_ff.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "genetics/fF/ff_growth_params.h"
#include <cstddef>
#include <cstring>

namespace {

// Runs the fF genetic operators on a genotype string. Each operator loads the string into a local
// fF_GrowthParams record, works on its numbers, and saves the record over the caller's string, so
// nothing carries over between calls except the crossover share in settings. This table describes
// that share, and the constructor binds it to the settings member.
constexpr ParamEntry fFSettingsTable[] = {
    {"Genetics: fF", 1, 1, "Genetics: fF", nullptr, 0, nullptr, nullptr, nullptr},
    {"fF_xover", 0, 0, "Inherited in linear mix crossover", "f 0.5 1.0 0.5",
     MEMBER_OFFSET(Geno_fF::Settings, xover), nullptr, nullptr,
     "0.5 => children are averaged parents.\n0.8 => children are only 20% different from parents.\n1.0 => each "
     "child is identical to one parent (no crossover)."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(fFSettingsTable));

// Table positions a mutation may change: n, the scales, the translation and
// the angles; the starting radii stay.
const int MUTABLE_FIELDS[] = {0, 4, 5, 6, 7, 8, 9};
// Computed from the array, 7 at present, so a position added to the list is drawn without a second
// edit.
constexpr int MUTABLE_FIELD_COUNT = sizeof(MUTABLE_FIELDS) / sizeof(MUTABLE_FIELDS[0]);

}  // namespace

Geno_fF::Geno_fF() {
  supported_format = "F";
  par.setup(fFSettingsTable, &settings);
  // Needs the binding made by setup: the defaults are written through it into settings.
  par.setDefaults();
}

int Geno_fF::checkValidity(const char* geno, const char* /*genoname*/) {
  fF_GrowthParams g;
  return g.load(geno) ? GENOPER_OK : 1;
}

int Geno_fF::validate(char*& geno, const char* /*genoname*/) {
  fF_GrowthParams g;
  // The result of load is not checked, so text that checkValidity refuses is still replaced by
  // whatever the record then holds.
  g.load(geno);
  replaceText(geno, g.save().c_str());
  return GENOPER_OK;
}

int Geno_fF::mutate(char*& geno, float& chg, int& method) {
  method = 0;
  fF_GrowthParams g;
  g.load(geno);
  // A view onto g, so the mutation lands directly in the record that is saved below.
  Param record(fF_GrowthParams::getParamTable(), &g);
  mutatePropertyInRange(record, MUTABLE_FIELDS[randomIndex(MUTABLE_FIELD_COUNT)]);
  replaceText(geno, g.save().c_str());
  // One number in ten, 0.1, whichever field was drawn and however far it moved.
  chg = 1.0f / fF_GrowthParams::kFieldCount;
  return GENOPER_OK;
}

int Geno_fF::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  fF_GrowthParams p1, p2;
  p1.load(g1);
  p2.load(g2);
  chg1 = (float)settings.xover;
  chg2 = (float)(1 - settings.xover);
  Param record1(fF_GrowthParams::getParamTable(), &p1), record2(fF_GrowthParams::getParamTable(), &p2);
  // Both records change in place, a field at a time. With a share of 0.8, parents holding 1 and 2
  // give children near 1.2 and 1.8.
  for (int i = 0; i < fF_GrowthParams::kFieldCount; i++) linearMix(record1, i, record2, i, settings.xover);
  replaceText(g1, p1.save().c_str());
  replaceText(g2, p2.save().c_str());
  return GENOPER_OK;
}

uint32_t Geno_fF::style(const char* geno, int pos) {
  // Looks at no more than pos + 1 characters. For "6,1", position 2 passes (3 > 2) and position 3
  // is refused. The terminator must be refused here, because strchr below would also find '\0' and
  // colour it as a number.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return GENSTYLE_UNDERLINE;
  char c = geno[pos];
  if (std::strchr("-.e 0123456789", c)) return genStyleRGB(200, 0, 0);
  if (c == ',') return GENSTYLE_BOLD;
  return GENSTYLE_UNDERLINE;
}
