// model/model_element.cpp - ModelElement, the common base of Part, Joint and Neuro.
#include "model/model_element.h"

#include "model/model.h"

// Looks after an element's genotype mapping and info text: the mapping is allocated on first use
// by ensureMapping, which also reports the change to the owner Model, and is freed by clearMapping
// or here.
ModelElement::~ModelElement() { delete mapping; }

MultiRange& ModelElement::ensureMapping() {
  if (!mapping) mapping = new MultiRange;
  // An element not yet in a Model has nobody to tell.
  if (owner) owner->markMappingChanged();
  return *mapping;
}

void ModelElement::setMapping(const MultiRange& range) {
  MultiRange& m = ensureMapping();
  m = range;
}

void ModelElement::addMapping(const MultiRange& range) { ensureMapping().addAll(range); }

void ModelElement::addMapping(int from, int to) { ensureMapping().add(from, to); }

void ModelElement::clearMapping() {
  delete mapping;
  // Null makes the destructor's delete harmless and lets ensureMapping allocate again.
  mapping = nullptr;
}

SString ModelElement::getInfo(const SString& key) const { return info.getKeyValue(key); }

void ModelElement::setInfo(const SString& key, const SString& value) { info.setKeyValue(key, value); }

void ModelElement::setInfo(const SString& key, int value) { setInfo(key, SString::valueOf(value)); }

void ModelElement::setInfo(const SString& key, double value) { setInfo(key, SString::valueOf(value)); }
