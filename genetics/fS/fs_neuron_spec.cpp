// genetics/fS/fs_neuron_spec.cpp - fS_NeuronSpec: reading a neuron of an fS node and its input connections.
#include "genetics/fS/fs_neuron_spec.h"

#include "genetics/fS/fs_exception.h"
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The definition ends at the first "," that a digit follows.
size_t definitionLength(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); i++)
    if (text[i] == ',' && text[i + 1] >= '0' && text[i + 1] <= '9') return i;
  return text.size();
}

}  // namespace

fS_NeuronSpec::fS_NeuronSpec(const fS_TextRange& range) : start(range.start), end(range.start + range.length) {
  if (range.empty()) return;
  std::string text = range.str();
  size_t definition = definitionLength(text);
  std::string inputText;
  std::string className = text.substr(0, std::min(text.find(':'), definition));
  if (Neuro::getClass(SString(className.c_str()))) {
    setDetails(SString(text.substr(0, definition).c_str()));
    if (definition < text.size()) inputText = text.substr(definition + 1);
  } else {
    inputText = text;  // as an input list, so "Q" is a bad number
  }

  std::vector<std::string> pieces = fS_strSplit(inputText, ',');
  if (pieces[0].empty()) return;
  for (const std::string& piece : pieces) {
    size_t colon = piece.find(':');
    double index = fS_parseNumber(piece.substr(0, colon).c_str(), start);
    double weight = colon == std::string::npos ? 1.0 : fS_parseNumber(piece.c_str() + colon + 1, start);
    index = std::trunc(index);
    if (index < INT_MIN || index > INT_MAX) throw fS_Exception("Invalid neuron input", 0);
    inputs[(int)index] = weight;
  }
}

SString fS_NeuronSpec::toString() const {
  SString out = getDetails();
  for (const auto& [index, weight] : inputs) {
    out += ',';
    out += SString::valueOf(index);
    if (weight != 1.0) {
      out += ':';
      out += SString::valueOf(weight);
    }
  }
  return out;
}
