// model/geno.h - Geno, a genotype: genes text, format, name and info, with validation and conversion.
//
// A genotype text may start with a format declaration, "//F\n" (line form) or
// "/*F*/" (inline form); without one the format is "1". Validity and the
// conversion into the f0 family are cached until the genes change. Geno does
// not judge or convert by itself: it asks the validator list and the converter
// registry that the calling thread installed (each thread starts with none).
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/script_handle.h"
#include "foundation/containers/multi_map.h"
#include "foundation/text/sstring.h"
#include "model/geno_validator.h"

class GenConvManager;

class Geno : public DestrBase {
 public:
  // Every constructor leaves the reference count at 1 (the creator's reference).
  // An empty format means "take it from the declaration"; a given format is
  // kept as it is and the whole text becomes the genes. Null texts count as empty.
  Geno(const char* genes = nullptr, const char* format = nullptr, const char* name = nullptr,
       const char* info = nullptr);
  Geno(const SString& genes, const SString& format, const SString& name, const SString& info);
  // A format character of code 0 or less (as a signed char) means "from the declaration".
  Geno(const char* genes, char format, const char* name, const char* info);
  explicit Geno(const SString& text);
  Geno(const Geno& other);
  Geno& operator=(const Geno& other);
  ~Geno() override;

  // Shared format texts, compared by value.
  static const SString& invalidFormat();  // "invalid": a failed or unusable genotype
  static const SString& noFormat();       // "": taken from the declaration
  static const SString& f0Family();       // "0,0s": formats a Model is read from directly

  const SString& getRawGenotype() const { return genes; }
  SString getName() const { return name; }
  SString getFormat() const { return format; }
  SString getInfo() const { return info; }
  void setName(const SString& newName) { name = newName; }
  void setInfo(const SString& newInfo) { info = newInfo; }
  // Keeps the format; validity back to -1, cached conversion dropped.
  void setGenes(const SString& newGenes);
  // The genes with their declaration ("1": the genes alone).
  SString getGenotype() const;
  int getGenesOffset() const { return genesOffset; }
  bool isMultiline() const { return multiline != 0; }

  // -1 not yet determined, 0 invalid, 1 valid.
  int getValidity() const { return validity; }
  // -1 makes the next query check again; other values than -1, 0, 1 are refused.
  void setValidity(int newValidity);
  // Fills the validity when undetermined, asking the thread's validators.
  void validate();
  // validate() with its messages collected and logged as one, naming this genotype.
  bool isValid();

  // This genotype in one of the comma-separated targets, as a new Geno.
  // Failures come back as a Geno with empty genes whose info tells why.
  // converterMissing: true only when no chain exists or the thread has no registry.
  Geno getConverted(const SString& targets, MultiMap* map = nullptr, bool checkpoints = false,
                    bool* converterMissing = nullptr);

  // Declared text position -> genes position; -1 inside the declaration, -2 past the genes.
  int mapTextToGenes(int position) const;
  // Genes position -> declared text position; -1 for a negative position, -2 past the genes.
  int mapGenesToText(int position) const;

  static bool formatIsOneOf(const SString& format, const SString& list);
  static bool formatsAreF0Family(const SString& list);

  // The calling thread's validators and registry (not owned); set returns the previous one.
  static GenoValidatorList* setThreadValidators(GenoValidatorList* validators);
  static GenoValidatorList* getThreadValidators();
  static GenConvManager* setThreadConvManager(GenConvManager* manager);
  static GenConvManager* getThreadConvManager();

  // The script values of a Geno owned natively (a Model's or a gene pool record's);
  // they expire with it. Copies and assignment leave it alone.
  ScriptAnchor scriptAnchor;

 private:
  // Parses the declaration when no format is given (see the class comment).
  void init(const SString& text, const SString& givenFormat);
  void dropCachedConversion();

  SString genes;
  SString name;
  SString format;
  SString info;
  int validity = -1;
  Geno* cachedConversion = nullptr;  // owned; into the f0 family
  bool cachedConverterMissing = false;
  int genesOffset = 0;  // where the genes begin in the declared text that was parsed
  int multiline = 0;    // the genes hold a line feed
};
