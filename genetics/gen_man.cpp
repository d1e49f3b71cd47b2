// genetics/gen_man.cpp - GenMan: the operator sets with their settings, validation, mutation and crossover with retries, colouring, statistics.
#include "genetics/gen_man.h"

#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "genetics/f0/geno_f0.h"
#include "genetics/f0/geno_f0s.h"
#include "genetics/f1/geno_f1.h"
#include "genetics/f2/geno_f2.h"
#include "genetics/f3/geno_f3.h"
#include "genetics/f4/geno_f4.h"
#include "genetics/f8/geno_f8.h"
#include "genetics/f9/geno_f9.h"
#include "genetics/fB/geno_fb.h"
#include "genetics/fF/geno_ff.h"
#include "genetics/fH/geno_fh.h"
#include "genetics/fL/geno_fl.h"
#include "genetics/fn/geno_fn.h"
#include "genetics/fS/geno_fs.h"
#include "genetics/genotype_colouring.h"
#include "model/geno_object.h"
#include <cstddef>
#include <cstring>

namespace {

// The cast holds because the constructor binds both parameter tables to this, so the object
// pointer handed to the procedures below is a GenMan.
GenMan* self(void* object) { return static_cast<GenMan*>(object); }

void p_operReport(void* object, ExtValue*, ExtValue* result) {
  self(object)->Report();
  result->setNull();
}

void p_toHTML(void* object, ExtValue* a, ExtValue* result) {
  result->setString(self(object)->toHTML(a[0].getString(), false));
}

void p_toHTMLshort(void* object, ExtValue* a, ExtValue* result) {
  result->setString(self(object)->toHTML(a[0].getString(), true));
}

void p_toLaTeX(void* object, ExtValue* a, ExtValue* result) {
  result->setString(self(object)->toLaTeX(a[0].getString()));
}

// The result wraps a new heap copy of the genotype, so it does not depend on the temporary that
// Validate(), Mutate() or CrossOver() returned.
void setGenoResult(ExtValue* result, const Geno& geno) {
  result->setObject(GenoObject::makeObject(new Geno(geno)));
}

// Null tells the script that the argument was not a Geno object. A genotype that cannot be
// validated still gives an object, with empty genes and the reason in its info. p_mutate and
// p_crossOver make the same distinction.
void p_validate(void* object, ExtValue* a, ExtValue* result) {
  if (Geno* g = GenoObject::fromObject(a[0]))
    setGenoResult(result, self(object)->Validate(*g));
  else
    result->setNull();
}

void p_mutate(void* object, ExtValue* a, ExtValue* result) {
  if (Geno* g = GenoObject::fromObject(a[0]))
    setGenoResult(result, self(object)->Mutate(*g));
  else
    result->setNull();
}

// The first parent comes from a[1] and the second from a[0]. The order matters, since CrossOver()
// takes the format from its first argument and names that parent first in the child's info.
void p_crossOver(void* object, ExtValue* a, ExtValue* result) {
  Geno* g1 = GenoObject::fromObject(a[1]);
  Geno* g2 = GenoObject::fromObject(a[0]);
  if (g1 && g2)
    setGenoResult(result, self(object)->CrossOver(*g1, *g2));
  else
    result->setNull();
}

// The operators are looked up first so that an unknown format gives null here, whereas
// GenMan::getSimplest() itself would return an empty Geno.
void p_getSimplest(void* object, ExtValue* a, ExtValue* result) {
  SString format = a[0].getString();
  if (self(object)->getOperators(format))
    setGenoResult(result, self(object)->getSimplest(format));
  else
    result->setNull();
}

void p_clrstats(void* object, ExtValue*, ExtValue* result) {
  self(object)->clearStats();
  result->setNull();
}

const char GENMAN_DESCRIPTION[] =
    "Manages various genetic operations, using appropriate operators for the argument genotype format.";

// The 11 in the group row is the number of field rows between it and the closing null row, so
// adding or removing a row means changing that number too. The rows with MEMBER_OFFSET reach the
// public settings of GenMan directly, and the procedure rows go through the p_ functions above.
constexpr ParamEntry genManTable[] = {
    {"Genetics", 1, 11, "GenMan", GENMAN_DESCRIPTION, 0, nullptr, nullptr, nullptr},
    {"gen_hist", 0, PARAM_NOTSAVED, "Remember history of genetic operations", "d 0 1 0",
     MEMBER_OFFSET(GenMan, gen_hist), nullptr, nullptr, "Required for phylogenetic analysis"},
    {"gen_hilite", 0, 0, "Use syntax highlighting", "d 0 1 1", MEMBER_OFFSET(GenMan, gen_hilite), nullptr, nullptr,
     "Use colors for genes?\n(slows down viewing/editing of huge genotypes)"},
    {"gen_extmutinfo", 0, 0, "Extended mutation info", "d 0 2 0 ~Off~Method ID~Method description",
     MEMBER_OFFSET(GenMan, gen_extmutinfo), nullptr, nullptr,
     "If active, information about employed mutation method will be stored in the 'info' field of each "
     "mutated genotype."},
    {"operReport", 0, PARAM_NOTSAVED, "Operators report", "p()", 0, p_operReport, nullptr,
     "Show available genetic operators"},
    {"toHTML", 0, PARAM_NOTSAVED, "HTMLize a genotype", "p s(s)", 0, p_toHTML, nullptr,
     "returns genotype expressed as colored HTML"},
    {"toHTMLshort", 0, PARAM_NOTSAVED, "HTMLize a genotype, shorten if needed", "p s(s)", 0, p_toHTMLshort,
     nullptr, "returns genotype (abbreviated if needed) in colored HTML format"},
    {"toLaTeX", 0, PARAM_NOTSAVED, "LaTeXize a genotype", "p s(s)", 0, p_toLaTeX, nullptr,
     "returns genotype in colored LaTeX format"},
    {"validate", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Validate", "p oGeno(oGeno)", 0, p_validate, nullptr,
     "returns validated (if possible) Geno object from supplied Geno"},
    {"mutate", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Mutate", "p oGeno(oGeno)", 0, p_mutate, nullptr,
     "returns mutated Geno object from supplied Geno"},
    {"crossOver", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Crossover", "p oGeno(oGeno,oGeno)", 0, p_crossOver,
     nullptr, "returns crossed over genotype"},
    {"getSimplest", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Get simplest genotype", "p oGeno(s format)", 0,
     p_getSimplest, nullptr,
     "returns the simplest genotype for a given encoding (format). \"0\" means f0, \"4\" means f4, etc."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(genManTable));

// These fields are read-only to scripts and are written by Mutate() and CrossOver(). Each try
// there adds one to gen_count and one to exactly one of the eight outcome counters, so gen_count
// equals their sum. The two total effects add up the change of accepted offspring.
constexpr ParamEntry genManStatsTable[] = {
    {"Genetics", 1, 12, "GenManStats", "Statistics for genetic operations.", 0, nullptr, nullptr, nullptr},
    {"gen_count", 0, PARAM_READONLY, "Number of genetic operations so far", "d", MEMBER_OFFSET(GenMan, gen_count),
     nullptr, nullptr, nullptr},
    {"gen_mvalid", 0, PARAM_READONLY, "Mutations valid", "d", MEMBER_OFFSET(GenMan, gen_mvalid), nullptr, nullptr,
     nullptr},
    {"gen_mvalidated", 0, PARAM_READONLY, "Mutations validated", "d", MEMBER_OFFSET(GenMan, gen_mvalidated), nullptr,
     nullptr, nullptr},
    {"gen_minvalid", 0, PARAM_READONLY, "Mutations invalid", "d", MEMBER_OFFSET(GenMan, gen_minvalid), nullptr, nullptr,
     "couldn't be repaired"},
    {"gen_mfailed", 0, PARAM_READONLY, "Mutations failed", "d", MEMBER_OFFSET(GenMan, gen_mfailed), nullptr, nullptr,
     "couldn't be performed"},
    {"gen_xovalid", 0, PARAM_READONLY, "Crossovers valid", "d", MEMBER_OFFSET(GenMan, gen_xovalid), nullptr, nullptr,
     nullptr},
    {"gen_xovalidated", 0, PARAM_READONLY, "Crossovers validated", "d", MEMBER_OFFSET(GenMan, gen_xovalidated), nullptr,
     nullptr, nullptr},
    {"gen_xoinvalid", 0, PARAM_READONLY, "Crossovers invalid", "d", MEMBER_OFFSET(GenMan, gen_xoinvalid), nullptr,
     nullptr, "couldn't be repaired"},
    {"gen_xofailed", 0, PARAM_READONLY, "Crossovers failed", "d", MEMBER_OFFSET(GenMan, gen_xofailed), nullptr, nullptr,
     "couldn't be performed"},
    {"gen_mutimpr", 0, PARAM_READONLY, "Mutations total effect", "f", MEMBER_OFFSET(GenMan, gen_mutimpr), nullptr,
     nullptr, "total cumulative mutation change"},
    {"gen_xoimpr", 0, PARAM_READONLY, "Crossovers total effect", "f", MEMBER_OFFSET(GenMan, gen_xoimpr), nullptr,
     nullptr, "total cumulative crossover change"},
    {"clrstats", 0, PARAM_NOTSAVED, "Clear stats and history", "p()", 0, p_clrstats, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(genManStatsTable));

// The empty genes carry the invalid format as a marker, which getStyle() tests for, and the info
// text holds the reason for the caller to show.
Geno failure(const char* info) { return Geno("", Geno::invalidFormat().c_str(), "", info); }

}  // namespace

// The order of the body matters: the operator sets come first, then the formats and choices
// derived from them, then the script object that lists them all, and last the defaults, which run
// over the finished sets.
GenMan::GenMan(std::unique_ptr<MutableParamInterface> neuronsToAddFlags)
    : settingsParam(genManTable, this),
      statsParam(genManStatsTable, this),
      operatorChoices("GenOperators", "Genetics: Active operators", 1),
      neuronsToAdd(std::move(neuronsToAddFlags)),
      scriptObject("GenMan", GENMAN_DESCRIPTION) {
  // The operator sets of the encodings, in this order; an encoding joins the list once it is built.
  operatorSets.push_back(std::make_unique<Geno_f0>());
  // Among sets with the same supported_format, the earlier one gets the lower choice index. All
  // choices start at 0, so the order of these lines also decides which set is active at first.
  operatorSets.push_back(std::make_unique<Geno_f0s>());
  operatorSets.push_back(std::make_unique<Geno_f1>());
  operatorSets.push_back(std::make_unique<Geno_f2>());
  operatorSets.push_back(std::make_unique<Geno_f3>());
  operatorSets.push_back(std::make_unique<Geno_f4>());
  operatorSets.push_back(std::make_unique<Geno_f8>());
  operatorSets.push_back(std::make_unique<Geno_f9>());
  operatorSets.push_back(std::make_unique<Geno_fF>());
  operatorSets.push_back(std::make_unique<Geno_fn>());
  operatorSets.push_back(std::make_unique<Geno_fB>());
  operatorSets.push_back(std::make_unique<Geno_fH>());
  operatorSets.push_back(std::make_unique<Geno_fL>());
  operatorSets.push_back(std::make_unique<Geno_fS>());

  std::vector<std::vector<SString>> setNames;  // per format
  for (const auto& set : operatorSets) {
    // A linear search for the set's format, which leaves f at formats.size() when the format has
    // not been met before.
    int f = 0;
    while (f < (int)formats.size() && formats[f] != set->supported_format) f++;
    // formats and setNames grow together, so one index f addresses the same format in both, and
    // later in choices.
    if (f == (int)formats.size()) {
      formats.push_back(set->supported_format);
      setNames.emplace_back();
    }
    setNames[f].push_back(set->name);
  }
  choices.assign(formats.size(), 0);  // not resized again: the choice fields point into it
  for (int f = 0; f < (int)formats.size(); f++) {
    SString id, name, type;
    id.sprintf("genoper_f%s", formats[f].c_str());
    name.sprintf("Operators for f%s", formats[f].c_str());
    // The highest choice index of this format. Two sets named A and B give the type "d 0 1 ~A~B",
    // a choice between 0 and 1 with those labels. A lone set gives "d 0 0 ~A", and since nothing
    // can be chosen the field is made read-only.
    int further = (int)setNames[f].size() - 1;
    type.sprintf("d 0 %d ", further);
    for (const SString& setName : setNames[f]) {
      type += "~";
      type += setName;
    }
    operatorChoices.addProperty(&choices[f], id.c_str(), type.c_str(), name.c_str(), "",
                                further == 0 ? PARAM_READONLY : 0, 0);
  }

  scriptObject.add(settingsParam);
  scriptObject.addMutable(operatorChoices);
  // The flags object is optional. The test has to look at the member, because the constructor
  // argument was moved from in the initialiser list.
  if (neuronsToAdd) scriptObject.addMutable(*neuronsToAdd);
  // Sets without a parameter table have no settings to show and are left out of the script object.
  for (const auto& set : operatorSets)
    if (set->par.getParamTable()) scriptObject.add(set->par);
  setDefaults();
}

// Members go in reverse order: the script object before what it lists.
GenMan::~GenMan() = default;

// For each set the defaults of its table are applied first and its own setDefaults() second, so
// whatever the set assigns there has the last word over the table.
void GenMan::setDefaults() {
  for (const auto& set : operatorSets) {
    set->par.setDefaults();
    set->setDefaults();
  }
  settingsParam.setDefaults();
}

// The pointer returned still belongs to operatorSets, so callers must not delete it. It is looked
// up anew for each operation, which lets a changed choice take effect at the next call.
GenoOperators* GenMan::getOperators(const SString& format) {
  for (int f = 0; f < (int)formats.size(); f++) {
    if (formats[f] != format) continue;
    int wanted = choices[f];
    // wanted counts down over the sets of this format; the && keeps sets of other formats from
    // using it up. With choice 1, the first matching set compares 1 with 0 and lowers wanted to 0,
    // and the second matching set is returned.
    for (const auto& set : operatorSets)
      if (set->supported_format == format && wanted-- == 0) return set.get();
    // Reached when the stored choice is negative or not below the number of sets of this format.
    return nullptr;
  }
  return nullptr;
}

SString GenMan::getOpName(const SString& format) {
  GenoOperators* set = getOperators(format);
  return set ? set->name : SString("n/a");
}

// On entry repair asks for a repair, on return it reports one. The code returned is that of the
// original text even after a successful repair, so callers must read both: code 0 means valid, a
// nonzero code with repair true means repaired, and a positive code with repair false means the
// genotype stays invalid.
int GenMan::testValidity(Geno& geno, bool& repair) {
  GenoOperators* set = getOperators(geno.getFormat());
  if (!set) {
    repair = false;
    return GENOPER_NOOPER;
  }
  SString name = geno.getName();
  int rc = set->checkValidity(geno.getRawGenotype().c_str(), name.c_str());
  if (repair) {
    if (rc == GENOPER_OK) {
      // A valid genotype needs no repair, so the flag is cleared and the genes stay exactly as
      // they were.
      repair = false;
    } else {
      // The repair works on a copy because validate() may rewrite or replace the buffer. The genes
      // of geno change further down, once the outcome is known.
      char* buffer = GenoOperators::newText(geno.getRawGenotype().c_str());
      if (set->validate(buffer, name.c_str()) == GENOPER_NOOPER) {
        // This set has no validate(), so geno is left alone.
        repair = false;
      } else if (rc == GENOPER_NOOPER) {
        // The set can repair but not check. Its rewritten text is taken over, yet repair goes back
        // to false because no check has confirmed the result. judgeOffspring() recognises this
        // case by the code GENOPER_NOOPER.
        geno.setGenes(buffer);
        repair = false;
      } else if (set->checkValidity(buffer, "validated") == GENOPER_OK) {
        // The one path on which repair stays true: the first check failed, and the rewritten text
        // passed a second one.
        geno.setGenes(buffer);
      } else {
        // The rewritten text fails the check as well, so it is dropped and geno keeps its original
        // genes.
        repair = false;
      }
      GenoOperators::freeText(buffer);
    }
  }
  return rc;
}

// With repair false this is a pure test that leaves the genes unchanged. GENOPER_NOOPER has to be
// singled out before the comparison with GENOPER_OK, or a format without a check would be reported
// as invalid.
int GenMan::checkGeno(Geno& geno) {
  bool repair = false;
  int rc = testValidity(geno, repair);
  if (rc == GENOPER_NOOPER) return -1;
  return rc == GENOPER_OK ? 1 : 0;
}

GenMan::Judgement GenMan::judgeOffspring(const char* genes, const SString& format, Geno& offspring) {
  offspring = Geno(genes, format.c_str(), "", "");
  // The object stays in scope until the function returns, so it covers the messages of the checks
  // as well as those of the repair.
  LoggerToMemory quiet(LOGGER_ENABLE | MEMORY_KEEP_FIRST, LOG_ERROR);
  bool repair = true;
  int rc = testValidity(offspring, repair);
  // The code is tested before repair because both a valid and an unrepairable offspring come back
  // with repair false. A code of 5 with repair true is judged validated, a code of 5 with repair
  // false invalid.
  if (rc == GENOPER_OK) return OFFSPRING_VALID;
  // A format without a check cannot call its offspring invalid, so the offspring is accepted and
  // counted as validated.
  if (rc == GENOPER_NOOPER || repair) return OFFSPRING_VALIDATED;
  return OFFSPRING_INVALID;
}

// The callers raise gen_count first, so the record carries the number of the successful try. If
// the first three tries fail and the fourth succeeds, starting from a count of 0, the record says
// 4. While gen_hist is on, the history grows until clearStats().
void GenMan::remember(const SString& parent1, const SString& parent2, const SString& offspring, float change) {
  if (gen_hist) history.push_back({gen_count, parent1, parent2, offspring, change});
}

// The result rests on the return code of validate() alone; the rewritten text is not checked again
// here, unlike in testValidity(). Name and info of the source are kept.
Geno GenMan::Validate(const Geno& geno) {
  SString format = geno.getFormat();
  GenoOperators* set = getOperators(format);
  SString info;
  if (!set) {
    info.sprintf("GENOPER_NOOPER: Validate(): don't know how to handle genetic format %s", format.c_str());
    return failure(info.c_str());
  }
  char* buffer = GenoOperators::newText(geno.getRawGenotype().c_str());
  int rc = set->validate(buffer, geno.getName().c_str());
  Geno result;
  if (rc != GENOPER_OK) {
    info.sprintf("GENOPER_NOOPER: validate() for format %s returned invalid value", format.c_str());
    result = failure(info.c_str());
  } else {
    result = Geno(SString(buffer), format, geno.getName(), geno.getInfo());
  }
  // validate() takes the pointer by reference and may have put another buffer in its place, so
  // what is freed is whatever buffer points to now. This runs for both outcomes.
  GenoOperators::freeText(buffer);
  return result;
}

// The source genotype is repaired once if needed, then mutated until an offspring is accepted or
// 100 tries are used up. The offspring starts without a name; its info text mentions the parent's
// name instead.
Geno GenMan::Mutate(const Geno& geno) {
  SString format = geno.getFormat();
  GenoOperators* set = getOperators(format);
  SString info;
  if (!set) {
    info.sprintf("GENOPER_NOOPER: Mutate(): don't know how to handle genetic format %s", format.c_str());
    return failure(info.c_str());
  }
  Geno work(geno);
  bool repair = true;
  // The comparison with > 0 lets GENOPER_NOOPER, a negative code, pass, so formats without a check
  // can still be mutated. A positive code is an error and stops here unless the repair succeeded.
  if (testValidity(work, repair) > 0 && !repair)
    return failure("GENOPER_OPFAIL: Mutate(): cannot validate invalid source genotype");
  for (int attempt = 0; attempt < 100; attempt++) {
    // Each try starts from a fresh copy of the source in work, so changes made by a failed or
    // rejected try do not pile up.
    char* buffer = GenoOperators::newText(work.getRawGenotype().c_str());
    float chg = 0;
    // This start value stands for an unknown method. If the operator leaves it alone, the info
    // text below falls back to "unspecified method name".
    int method = -1;
    int r = set->mutate(buffer, chg, method);
    if (r != GENOPER_OK) {
      GenoOperators::freeText(buffer);
      // A try the operator could not perform still counts as an operation and uses up one of the
      // 100.
      gen_mfailed++;
      gen_count++;
      continue;
    }
    Geno offspring;
    Judgement judgement = judgeOffspring(buffer, format, offspring);
    GenoOperators::freeText(buffer);
    if (judgement == OFFSPRING_VALID) gen_mvalid++;
    if (judgement == OFFSPRING_VALIDATED) gen_mvalidated++;
    if (judgement == OFFSPRING_INVALID) gen_minvalid++;
    gen_count++;
    // An offspring beyond repair is dropped while work still holds the source, so the next try
    // starts from the same genotype.
    if (judgement == OFFSPRING_INVALID) continue;
    work = offspring;
    gen_mutimpr += chg;
    // The history stores the parent as it was passed in, not its repaired form, and an empty
    // second parent marks a mutation.
    remember(geno.getRawGenotype(), SString(), work.getRawGenotype(), chg);
    SString name = geno.getName();
    if (gen_extmutinfo == 1) {
      // chg is a fraction and is shown as a percentage: 0.25 gives "25.00%".
      info.sprintf("%.2f%% mutation(%d) of '%s'", chg * 100.0, method, name.c_str());
    } else if (gen_extmutinfo == 2) {
      const auto& names = set->mutation_method_names;
      // The method number comes from the operator and may lie outside its list of names, so it is
      // checked before it is used as an index.
      const char* methodName =
          method >= 0 && method < (int)names.size() ? names[method].c_str() : "unspecified method name";
      info.sprintf("%.2f%% mutation(%s) of '%s'", chg * 100.0, methodName, name.c_str());
    } else {
      info.sprintf("%.2f%% mutation of '%s'", chg * 100.0, name.c_str());
    }
    work.setInfo(info);
    return work;
  }
  logPrintf("GenMan", "Mutate", LOG_WARN, "Tried 100x and failed: %s", geno.getRawGenotype().c_str());
  return Geno("", "", "", "GENOPER_OPFAIL: Mutate() tried 100x and failed");
}

// Both parents must be valid or repairable before any try is made. Every try produces two children
// at most, of which one is judged and, if accepted, returned.
Geno GenMan::CrossOver(const Geno& geno1, const Geno& geno2) {
  SString format = geno1.getFormat();
  SString info;
  // One operator set has to read both parents, so differing formats are refused before any
  // operators are looked up.
  if (format != geno2.getFormat()) {
    info.sprintf("GENOPER_NOOPER: CrossOver(): does not work for parents with differing genetic formats (%s and %s)",
                 format.c_str(), geno2.getFormat().c_str());
    return failure(info.c_str());
  }
  GenoOperators* set = getOperators(format);
  if (!set) {
    info.sprintf("GENOPER_NOOPER: CrossOver(): no operators found for genetic format %s", format.c_str());
    return failure(info.c_str());
  }
  Geno work1(geno1), work2(geno2);
  {
    // The extra block ends the life of this logger after the parents are checked, so the warning
    // after 100 failed tries is logged outside it.
    LoggerToMemory quiet(LOGGER_ENABLE | MEMORY_KEEP_FIRST, LOG_ERROR);
    bool repair = true;
    if (testValidity(work1, repair) > 0 && !repair)
      return failure("GENOPER_OPFAIL: CrossOver(): cannot validate invalid source genotype #1");
    // repair has to be set again: a valid first parent leaves it false, and the second parent
    // would then be tested without any attempt at repair.
    repair = true;
    if (testValidity(work2, repair) > 0 && !repair)
      return failure("GENOPER_OPFAIL: CrossOver(): cannot validate invalid source genotype #2");
  }
  for (int attempt = 0; attempt < 100; attempt++) {
    char* b1 = GenoOperators::newText(geno1.getRawGenotype().c_str());
    char* b2 = GenoOperators::newText(geno2.getRawGenotype().c_str());
    float chg1 = 0, chg2 = 0;
    int r = set->crossOver(b1, b2, chg1, chg2);
    if (r != GENOPER_OK) {
      GenoOperators::freeText(b1);
      GenoOperators::freeText(b2);
      gen_xofailed++;
      gen_count++;
      continue;
    }
    // An empty text means that the operator delivered no such child. With b1 empty the second is
    // taken, with just b2 empty the first, and with both present a coin decides. If both are
    // empty, the second is taken and judged like any other text.
    bool second = !*b1 || (*b2 && GenoOperators::randomCoin());
    const char* child = second ? b2 : b1;
    float chg = second ? chg2 : chg1;
    Geno offspring;
    // child points into b1 or b2, so both buffers must outlive this call and are freed right after
    // it.
    Judgement judgement = judgeOffspring(child, work1.getFormat(), offspring);
    GenoOperators::freeText(b1);
    GenoOperators::freeText(b2);
    if (judgement == OFFSPRING_VALID) gen_xovalid++;
    if (judgement == OFFSPRING_VALIDATED) gen_xovalidated++;
    if (judgement == OFFSPRING_INVALID) gen_xoinvalid++;
    gen_count++;
    if (judgement == OFFSPRING_INVALID) continue;
    work1 = offspring;
    gen_xoimpr += chg;
    remember(geno1.getRawGenotype(), geno2.getRawGenotype(), work1.getRawGenotype(), chg);
    // chg is read as the share of the first parent in the chosen child. If an operator mixes with
    // a share of 0.9, setting chg1 to 0.9 and chg2 to 0.1, the first child is reported with 90.00%
    // and 10.00%, the second with 10.00% and 90.00%.
    info.sprintf("Crossing over of '%s' (%.2f%%) and '%s' (%.2f%%)", geno1.getName().c_str(), chg * 100.0,
                 geno2.getName().c_str(), (1 - chg) * 100.0);
    work1.setInfo(info);
    return work1;
  }
  logPrintf("GenMan", "CrossOver", LOG_WARN, "Tried 100x and failed: %s and %s", geno1.getRawGenotype().c_str(),
            geno2.getRawGenotype().c_str());
  return failure("GENOPER_OPFAIL: CrossOver() tried 100x and failed");
}

Geno GenMan::getSimplest(const SString& format) {
  GenoOperators* set = getOperators(format);
  if (!set) return Geno("", "", "", "");
  SString info;
  info.sprintf("The simplest genotype of format f%s for operators '%s'.", format.c_str(), set->name.c_str());
  return Geno(SString(set->getSimplest()), format, SString("Root"), info);
}

// The base GenoOperators::similarity() also returns -3, so a caller cannot tell a set without a
// measure of its own from differing formats.
float GenMan::similarity(const Geno& geno1, const Geno& geno2) {
  SString format = geno1.getFormat();
  GenoOperators* set = format == geno2.getFormat() ? getOperators(format) : nullptr;
  if (!set) return (float)GENOPER_NOOPER;
  return set->similarity(geno1.getRawGenotype().c_str(), geno2.getRawGenotype().c_str());
}

// pos counts characters of the declared text, while the operators know just the genes, so the
// position is translated before style() is called. The result -1 marks a character outside the
// genes. It is handled before the operator lookup, so that declarations get their style even in
// formats without operators.
uint32_t GenMan::getStyle(const char* text, const Geno& geno, int pos) {
  if (geno.getFormat() == Geno::invalidFormat()) return GENSTYLE_INVALID;
  int genesPos = geno.mapTextToGenes(pos);
  if (genesPos == -1) return GENSTYLE_DECLARATION;
  GenoOperators* set = getOperators(geno.getFormat());
  if (!set || genesPos < 0 || !text) return 0;
  return set->style(geno.getRawGenotype().c_str(), genesPos);
}

// This parses the whole text into a Geno for a single character. For a whole text, getFullStyle()
// builds the Geno once and reuses it.
uint32_t GenMan::getStyle(const char* text, int pos) { return getStyle(text, Geno(SString(text)), pos); }

// The caller provides room for strlen(text) entries. A null or empty text writes nothing, so
// styles may then be null as well.
void GenMan::getFullStyle(const char* text, const Geno& geno, uint32_t* styles) {
  int length = text ? (int)strlen(text) : 0;
  for (int i = 0; i < length; i++) styles[i] = getStyle(text, geno, i);
}

void GenMan::getFullStyle(const char* text, uint32_t* styles) { getFullStyle(text, Geno(SString(text)), styles); }

SString GenMan::toHTML(const SString& text, bool shorten) {
  // One entry per character, which is what getFullStyle() fills. For an empty text the vector has
  // no storage, and the loop there does not touch it.
  std::vector<uint32_t> styles(text.len());
  getFullStyle(text.c_str(), styles.data());
  return genotypeToHTML(text, styles.data(), shorten);
}

SString GenMan::toLaTeX(const SString& text) {
  std::vector<uint32_t> styles(text.len());
  getFullStyle(text.c_str(), styles.data());
  return genotypeToLaTeX(text, styles.data());
}

// Capabilities are found by trial: each operation is run on the simplest genotype, and any code
// other than GENOPER_NOOPER, even a failure, shows that it is implemented. The operators are
// called directly, so counters and history do not change.
void GenMan::Report() {
  logPrintf("GenMan", "Report", LOG_INFO, "The following genetic operators are available:");
  for (const auto& set : operatorSets) {
    SString capabilities;
    if (set->checkValidity("", "") != GENOPER_NOOPER) capabilities += " checkValidity";
    if (const char* simplest = set->getSimplest()) {
      // Two separate copies are needed because crossOver() may rewrite both of its texts. b1
      // passes through validate() and mutate() first, so the crossover sees whatever they left in
      // it.
      char* b1 = GenoOperators::newText(simplest);
      char* b2 = GenoOperators::newText(simplest);
      float chg1, chg2;
      int method;
      if (set->validate(b1, "") != GENOPER_NOOPER) capabilities += " validate";
      if (set->mutate(b1, chg1, method) != GENOPER_NOOPER) capabilities += " mutate";
      if (set->crossOver(b1, b2, chg1, chg2) != GENOPER_NOOPER) capabilities += " crossover";
      capabilities += " getSimplest";
      GenoOperators::freeText(b1);
      GenoOperators::freeText(b2);
    }
    logPrintf("GenMan", "Report", LOG_INFO, "format f%s (%s):%s", set->supported_format.c_str(), set->name.c_str(),
              capabilities.c_str());
  }
}

// The history is cleared together with gen_count because its records are numbered by that counter;
// old records would otherwise share numbers with new ones.
void GenMan::clearStats() {
  gen_count = gen_mvalid = gen_mvalidated = gen_minvalid = gen_mfailed = 0;
  gen_xovalid = gen_xovalidated = gen_xoinvalid = gen_xofailed = 0;
  gen_mutimpr = gen_xoimpr = 0;
  history.clear();
}
