// model/geno.cpp - Geno, a genotype: genes text, format, name and info, with validation and conversion.
#include "model/geno.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "model/gen_conv_manager.h"
#include <cstring>

namespace {

// Holds a genotype as genes plus format, splitting a format declaration off the text when no
// format is given and putting it back in getGenotype. Validity is worked out on demand and kept,
// and so is one plain conversion to the f0 family; replacing the genes resets both. Validation and
// conversion use the validator list and converter manager set for the current thread, so each
// thread that needs them must set its own. These pointers start null and are not owned here.
thread_local GenoValidatorList* threadValidators = nullptr;
thread_local GenConvManager* threadConvManager = nullptr;

// How the declaration is named in messages: at most 20 characters (then "..."),
// its first line only, C-escaped.
SString declarationForMessage(const SString& declaration) {
  SString shown = declaration;
  if (shown.len() > 20) shown = shown.substr(0, 20) + SString("...");
  int lineEnd = shown.indexOf('\n');
  if (lineEnd >= 0) {
    if (lineEnd > 0 && shown.c_str()[lineEnd - 1] == '\r') lineEnd--;
    shown = shown.substr(0, lineEnd);
  }
  // Escaping comes after the cuts, so no escape sequence is split; the result may therefore be
  // longer than the cut text.
  shown.escapeC();
  return shown;
}

// A declared format without surrounding control characters and blanks; "invalid"
// when nothing is left or white space remains inside.
SString cleanFormat(const SString& declared) {
  SString cleaned = declared.trim();
  if (cleaned.len() == 0 || strContainsAnyOf(cleaned.c_str(), " \r\n\t")) return Geno::invalidFormat();
  return cleaned;
}

// Whether test(entry, length) holds for an entry of a list with commas, split as getNextToken splits it
// (an entry ends at a comma before the first zero byte; nothing follows a trailing comma), without a copy of each.
template <typename Test>
bool someEntry(const SString& list, Test test) {
  const char* end = list.c_str() + list.len();
  for (const char* p = list.c_str(); p < end;) {
    const char* comma = strchr(p, ',');
    const char* stop = comma ? comma : end;
    // The entry is not zero-terminated, so test must respect the length. "0,0s" calls it with
    // length 1 at position 0, then with length 2 at position 2.
    if (test(p, (int)(stop - p))) return true;
    p = comma ? comma + 1 : end;
  }
  return false;
}

// SString's == on two pieces: equal lengths, then compared as C strings.
bool sameText(const char* a, int n, const char* b, int m) { return n == m && strncmp(a, b, (size_t)n) == 0; }

}  // namespace

const SString& Geno::invalidFormat() {
  // A static inside the function is built on first use, so it is ready even for Genos made during
  // static initialisation elsewhere.
  static const SString text("invalid");
  return text;
}

const SString& Geno::noFormat() { return SString::empty(); }

const SString& Geno::f0Family() {
  static const SString text("0,0s");
  return text;
}

Geno::Geno(const char* genesText, const char* formatText, const char* nameText, const char* infoText)
    : name(nameText), info(infoText) {
  incref();
  init(SString(genesText), SString(formatText));
}

Geno::Geno(const SString& genesText, const SString& formatText, const SString& nameText,
           const SString& infoText)
    : name(nameText), info(infoText) {
  incref();
  init(genesText, formatText);
}

Geno::Geno(const char* genesText, char formatChar, const char* nameText, const char* infoText)
    : name(nameText), info(infoText) {
  incref();
  // The cast gives the same result whether plain char is signed or not: zero and codes above 127
  // count as no format, and the text is then searched for a declaration.
  init(SString(genesText), (signed char)formatChar <= 0 ? noFormat() : SString(formatChar));
}

Geno::Geno(const SString& text) {
  incref();
  init(text, noFormat());
}

// The cached conversion is copied deeply because each Geno deletes its own in the destructor.
// DestrBase is constructed afresh rather than copied from other.
Geno::Geno(const Geno& other)
    : DestrBase(),
      genes(other.genes),
      name(other.name),
      format(other.format),
      info(other.info),
      validity(other.validity),
      cachedConversion(other.cachedConversion ? new Geno(*other.cachedConversion) : nullptr),
      cachedConverterMissing(other.cachedConverterMissing),
      genesOffset(other.genesOffset),
      multiline(other.multiline) {
  incref();
}

Geno& Geno::operator=(const Geno& other) {
  // Without this test, assigning a Geno to itself would throw away its cached conversion.
  if (this == &other) return *this;
  // Dropping first frees the old conversion and leaves null, which stays when other has none.
  dropCachedConversion();
  genes = other.genes;
  name = other.name;
  format = other.format;
  info = other.info;
  validity = other.validity;
  if (other.cachedConversion) cachedConversion = new Geno(*other.cachedConversion);
  cachedConverterMissing = other.cachedConverterMissing;
  genesOffset = other.genesOffset;
  multiline = other.multiline;
  return *this;
}

Geno::~Geno() { dropCachedConversion(); }

void Geno::dropCachedConversion() {
  delete cachedConversion;
  cachedConversion = nullptr;
  cachedConverterMissing = false;
}

void Geno::init(const SString& text, const SString& givenFormat) {
  genesOffset = 0;
  SString newGenes = text;
  SString newFormat = givenFormat;
  // With a format given, the whole text becomes genes, even if it starts like a declaration, and
  // genesOffset stays 0.
  if (givenFormat.len() == 0) {
    newFormat = "1";
    SString declaration;
    const char* t = text.c_str();
    bool declared = false;
    int end = -1;  // position of the declaration's terminator, -1 when missing
    if (t[0] == '/' && t[1] == '*') {
      declared = true;
      end = text.indexOf("*/");
      if (end >= 0) {
        newFormat = cleanFormat(text.substr(2, end - 2));
        genesOffset = end + 2;
        declaration = text.substr(0, end + 2);
      }
    } else if (t[0] == '/' && t[1] == '/') {
      declared = true;
      end = text.indexOf('\n');
      if (end >= 0) {
        // With a "\r\n" line end the '\r' is still in this piece; cleanFormat trims it off.
        newFormat = cleanFormat(text.substr(2, end - 2));
        genesOffset = end + 1;
        declaration = text.substr(0, (end > 0 && t[end - 1] == '\r') ? end - 1 : end);
      }
    }
    if (declared) {
      if (end < 0) {  // unterminated: the rest is the format, no genes
        newFormat = cleanFormat(text.substr(2));
        genesOffset = text.len();
        declaration = text;
      }
      newGenes = text.substr(genesOffset);
      if (newFormat == invalidFormat()) {
        SString where;
        // The constructors set name in their initialiser lists, before init runs, so the message
        // can use it; Geno(text) has no name to show yet.
        if (name.len() > 0) where.sprintf(" in '%s'", name.c_str());
        logPrintf("Geno", "init", LOG_ERROR, "Invalid genotype format declaration: '%s'%s",
                  declarationForMessage(declaration).c_str(), where.c_str());
      }
    }
  }
  genes = newGenes;
  multiline = genes.indexOf('\n') >= 0;
  format = newFormat;
  dropCachedConversion();
  // -1 means not checked yet, so the next validate asks the validators about the new genes.
  validity = -1;
}

void Geno::setGenes(const SString& newGenes) {
  genes = newGenes;
  multiline = genes.indexOf('\n') >= 0;
  dropCachedConversion();
  validity = -1;
}

SString Geno::getGenotype() const {
  if (format == "1") return genes;
  if (multiline) return SString("//") + format + SString("\n") + genes;
  return SString("/*") + format + SString("*/") + genes;
}

void Geno::setValidity(int newValidity) {
  if (newValidity < -1 || newValidity > 1) {
    logPrintf("Geno", "setValidity", LOG_ERROR, "Validity must be -1, 0 or 1, %d given", newValidity);
    return;
  }
  validity = newValidity;
}

void Geno::validate() {
  // A known result is final until the genes change or setValidity is called, so validators run,
  // and the warning below appears, once per check rather than once per call.
  if (validity == 0 || validity == 1) return;
  if (genes.len() == 0 || format == invalidFormat()) {
    validity = 0;
    return;
  }
  if (GenoValidatorList* validators = threadValidators) {
    for (GenoValidator* validator : *validators) {
      validity = validator->checkGeno(*this);
      // A negative answer leaves the decision to the next validator in the list; the first 0 or
      // higher wins.
      if (validity >= 0) return;
    }
  }
  // Nobody decided, so the genotype counts as invalid.
  validity = 0;
  logPrintf("Geno", "validate", LOG_WARN,
            "Wrong configuration? No genotype validators defined for genetic format 'f%s'.",
            format.c_str());
}

bool Geno::isValid() {
  if (validity == 0 || validity == 1) return validity > 0;
  LoggerToMemory collected(LOGGER_ENABLE | MEMORY_KEEP_ALL, 0);
  validate();
  // Collecting stops before the summary is logged, so that message goes to the other loggers
  // instead of into this one. The level used is the worst one collected.
  collected.disable();
  SString summary = collected.getCountSummary();
  if (summary.len() > 0)
    logPrintf("Geno", "isValid", collected.getWorstLevel(), "%s while checking validity of '%s'\n%s",
              summary.c_str(), name.c_str(), collected.getMessages().c_str());
  return validity > 0;
}

Geno Geno::getConverted(const SString& targets, MultiMap* map, bool checkpoints, bool* converterMissing) {
  bool missing = false;
  Geno result;
  if (formatIsOneOf(format, targets)) {
    result = *this;
  } else if (!threadConvManager) {
    missing = true;
    result = Geno(nullptr, nullptr, nullptr, "GenConvManager not available");
  } else if (formatsAreF0Family(targets) && !map && !checkpoints) {
    // Only requests without map and checkpoints get here, because the kept result was made without
    // either. A failed conversion is kept too and is not tried again until the cache is dropped.
    if (!cachedConversion) {
      cachedConversion = new Geno(threadConvManager->convert(*this, targets, nullptr, false, &missing));
      cachedConverterMissing = missing;
    }
    // A cached failure keeps telling whether a converter was missing.
    missing = cachedConverterMissing;
    result = *cachedConversion;
  } else {
    result = threadConvManager->convert(*this, targets, map, checkpoints, &missing);
  }
  if (converterMissing) *converterMissing = missing;
  return result;
}

int Geno::mapTextToGenes(int position) const {
  int p = position - genesOffset;
  if (p < 0) return -1;
  // The position just after the last gene is allowed. With genesOffset 5 and genes "XY", text
  // position 4 gives -1, 6 gives 1, 7 gives 2 and 8 gives -2.
  if (p > genes.len()) return -2;
  return p;
}

int Geno::mapGenesToText(int position) const {
  if (position > genes.len()) return -2;
  if (position < 0) return -1;
  return position + genesOffset;
}

bool Geno::formatIsOneOf(const SString& format, const SString& list) {
  if (list.indexOf(',') < 0) return format == list;
  // Entries must match in full, so format "0" is not found in a list such as "0s,1".
  return someEntry(list, [&](const char* entry, int n) { return sameText(entry, n, format.c_str(), format.len()); });
}

bool Geno::formatsAreF0Family(const SString& list) {
  if (list.indexOf(',') < 0) return formatIsOneOf(list, f0Family());
  // The double negation reads: no entry lies outside the family. "0s,0" passes, while "0,1" fails
  // at "1".
  return !someEntry(list, [](const char* entry, int n) {
    return !someEntry(f0Family(), [&](const char* f0, int m) { return sameText(entry, n, f0, m); });
  });
}

GenoValidatorList* Geno::setThreadValidators(GenoValidatorList* validators) {
  GenoValidatorList* previous = threadValidators;
  threadValidators = validators;
  // Returning the previous list lets a caller put it back when its own use ends;
  // setThreadConvManager works the same way.
  return previous;
}

GenoValidatorList* Geno::getThreadValidators() { return threadValidators; }

GenConvManager* Geno::setThreadConvManager(GenConvManager* manager) {
  GenConvManager* previous = threadConvManager;
  threadConvManager = manager;
  return previous;
}

GenConvManager* Geno::getThreadConvManager() { return threadConvManager; }
