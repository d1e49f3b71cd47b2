// model/gen_conv_manager.cpp - GenConvManager, the registry of genotype converters.
#include "model/gen_conv_manager.h"

#include <cstring>

namespace {

// Keeps the list of converters and runs genotypes through chains of them. convert asks
// findConverterChain for ever longer chains, then feeds each converter the text made by the one
// before and joins their position maps. Adding or removing a converter is followed by
// param.rebuild(), since param is built over the same list. A failed conversion comes back as a
// Geno of invalid format with the reason in its info.
Geno failedConversion(const char* reason) { return Geno("", Geno::invalidFormat().c_str(), "", reason); }

}  // namespace

// The class declares converters before param, so the list already exists when param is bound to
// it; keep that order.
GenConvManager::GenConvManager() : param(converters) {}

GenConvManager::~GenConvManager() {
  for (GenoConverter* converter : converters) delete converter;
}

void GenConvManager::addConverter(GenoConverter* converter) {
  converters.push(converter);
  param.rebuild();
}

void GenConvManager::removeConverter(GenoConverter* converter) {
  int index = converters.find(converter);
  if (index >= 0) converters.remove(index);
  param.rebuild();
}

GenoConverter* GenConvManager::getConverters(PtrListTempl<GenoConverter*>* out, const SString& inFormat,
                                             const SString& outFormat, int enabled, const char* name) const {
  GenoConverter* first = nullptr;
  for (GenoConverter* converter : converters) {
    if (inFormat.len() > 0 && converter->inFormat != inFormat) continue;
    if (outFormat.len() > 0 && converter->outFormat != outFormat) continue;
    if (enabled != -1 && converter->enabled != enabled) continue;
    if (name && strcmp(name, converter->name ? converter->name : "") != 0) continue;
    if (!first) first = converter;
    if (!out) break;
    out->push(converter);
  }
  return first;
}

GenoConverter** GenConvManager::findConverterChain(const SString& source, const SString& targets,
                                                   GenoConverter** chain, int maxLength, int* mapSupport) const {
  if (maxLength <= 0) return nullptr;
  for (GenoConverter* converter : converters) {
    if (!converter) break;
    if (!converter->enabled || converter->inFormat != source) continue;
    chain[0] = converter;
    if (Geno::formatIsOneOf(converter->outFormat, targets)) {
      if (mapSupport) *mapSupport = converter->mapSupport;
      return chain;
    }
    if (maxLength - 1 > 0) {
      int restMapSupport = 0;
      // The rest is written from chain + 1 on, so a later attempt overwrites what a failed one
      // left there. The shrinking limit also ends the recursion when formats lead back to each
      // other.
      GenoConverter** last = findConverterChain(converter->outFormat, targets, chain + 1, maxLength - 1,
                                                &restMapSupport);
      if (last) {
        if (mapSupport) *mapSupport = (converter->mapSupport && restMapSupport) ? 1 : 0;
        return last;
      }
    }
  }
  return nullptr;
}

Geno GenConvManager::convert(const Geno& source, const SString& targets, MultiMap* map, bool checkpoints,
                             bool* converterMissing) const {
  if (converterMissing) *converterMissing = false;
  if (Geno::formatIsOneOf(source.getFormat(), targets)) return source;
  // Only a genotype known to be invalid is refused; one not checked yet (validity -1) goes on.
  if (source.getValidity() == 0) return failedConversion("Invalid genotype cannot be converted");

  GenoConverter* chain[maxChainLength];
  GenoConverter** last = nullptr;
  int chainMapSupport = 0;
  // Raising the limit by one each time makes the depth-first search find a shortest chain: with A
  // to B, B to C and A to C registered in that order, length 1 already finds A to C, while a first
  // try with length 2 would return the detour through B.
  for (int length = 1; length <= maxChainLength && !last; length++)
    last = findConverterChain(source.getFormat(), targets, chain, length, &chainMapSupport);
  if (!last) {
    if (converterMissing) *converterMissing = true;
    return failedConversion("Converter not found");
  }

  // One step without map support turns mapping off for the whole chain; accumulated then stays
  // empty, and the copy at the end empties the caller's map.
  bool mapping = map && chainMapSupport;
  SString text = source.getRawGenotype();
  MultiMap accumulated, step;
  for (GenoConverter** c = chain; c <= last; c++) {
    GenoConverter* converter = *c;
    text = converter->convert(text, mapping ? &step : nullptr, checkpoints);
    if (text.len() == 0) {
      // A partial map would describe text that was never produced.
      if (map) map->clear();
      SString reason;
      reason.sprintf("f%s->f%s conversion failed (%s)", converter->inFormat.c_str(),
                     converter->outFormat.c_str(), converter->name ? converter->name : "");
      return failedConversion(reason.c_str());
    }
    if (mapping) {
      if (c == chain) {
        accumulated.copyFrom(step);
      } else {
        MultiMap combined;
        // accumulated leads from the source to this step's input, and step from there to its
        // output, so their order matters.
        combined.addCombined(accumulated, step);
        accumulated.copyFrom(combined);
      }
      step.clear();
    }
  }
  if (map) map->copyFrom(accumulated);
  return Geno(text, (*last)->outFormat, source.getName(), source.getInfo());
}
