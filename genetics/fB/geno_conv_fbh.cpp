// genetics/fB/geno_conv_fbh.cpp - fB to fH: genes read letter by letter into the handles of an fH_Builder.
#include "genetics/fB/geno_conv_fbh.h"

#include "foundation/log/log.h"
#include "foundation/param/param_object.h"
#include "genetics/fB/fb_genes.h"
#include "genetics/fH/fh_builder.h"
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Range {
  int begin, end;
};

// One conversion: the builder, the text and the ranges of the handles made, by kind.
class GeneReader {
 public:
  GeneReader(const SString& text, int dimensions) : text(text.c_str()), length(text.len()), builder(dimensions) {
    builder.prepareParams();
  }

  // False when the conversion must give the empty text.
  bool readGene(const fB_Gene& gene);
  SString result(MultiMap* map);

 private:
  fH_Handle* createHandle(char type, int begin, int end);
  // Applies the letter at r to the current handle (or starts the next one) and
  // moves r to the next letter; false when the letter cannot be applied.
  bool processLetter(const fB_Gene& gene, int& r);
  // Moves r past the letter there and a quoted text right after it.
  bool nextLetterPosition(const fB_Gene& gene, int& r);
  // The content of the k-th quoted text of the gene (the last one when there
  // are fewer, "N" when none); false for an unclosed quoted text.
  bool getNeuronDetails(const fB_Gene& gene, int k, SString& details);
  void complete();
  // True (logged, the current handle dropped) past the handle limit.
  bool tooManyHandles();

  const char* text;
  int length;
  fH_Builder builder;
  std::vector<Range> ranges[3];
  std::unique_ptr<fH_Handle> current;
  int field = 0;
  int quoted = 1;
  int handles = 0;
};

fH_Handle* GeneReader::createHandle(char type, int begin, int end) {
  fH_Handle* handle;
  int n = builder.dimensions;
  if (type >= 'a' && type <= 'i')
    handle = new fH_StickHandle(n, begin, end);
  else if (type >= 'j' && type <= 'p')
    handle = new fH_NeuronHandle(n, begin, end);
  else
    handle = new fH_ConnectionHandle(n, begin, end);
  ranges[handle->type].push_back(Range{begin, end});
  handle->properties = builder.newProperties(handle->type);
  handles++;
  return handle;
}

void GeneReader::complete() {
  current->loadProperties(current->properties);
  builder.addHandle(current.release());
}

bool GeneReader::nextLetterPosition(const fB_Gene& gene, int& r) {
  r++;
  if (r <= gene.end && text[r] == '"') {
    int closing = fB_closingQuote(text, gene.end + 1, r);
    if (closing < 0) return false;
    r = closing + 1;
  }
  return true;
}

bool GeneReader::getNeuronDetails(const fB_Gene& gene, int k, SString& details) {
  details = "N";
  int found = 0;
  for (int i = gene.begin; i <= gene.end && found < k; i++) {
    if (text[i] != '"') continue;
    int closing = fB_closingQuote(text, gene.end + 1, i);
    if (closing < 0) return false;
    details = SString(text + i + 1, closing - i - 1);
    found++;
    i = closing;
  }
  return true;
}

bool GeneReader::processLetter(const fB_Gene& gene, int& r) {
  Param& view = current->properties->getParam();
  int fields = view.getPropCount();
  if (field >= fields) {
    complete();
    current.reset(createHandle(text[r], r, gene.end));
    field = 0;
  } else {
    const char* type = view.getType(field);
    if (type[0] != 'f') {
      if (current->type != fH_Handle::NEURON || view.getId(field)[0] != 'd') return false;
      SString details;
      if (!getNeuronDetails(gene, quoted, details)) return false;
      view.setString(field, details);
      quoted++;
    } else if (current->type == fH_Handle::CONNECTION && view.getId(field)[0] == 'w') {
      view.setDouble(field, GenoConv_fBH::letterToWeight(text[r]));
    } else {
      double min = 0, max = 0, def = 0;
      view.getMinMaxDouble(field, min, max, def);
      view.setDouble(field, GenoConv_fBH::letterToValue(text[r], min, max));
    }
    field++;
  }
  return nextLetterPosition(gene, r);
}

bool GeneReader::tooManyHandles() {
  if (handles <= GenoConv_fBH::kMaxHandles) return false;
  logPrintf("GenoConv_fBH", "convert", LOG_ERROR, "More than %d handles in one genotype", GenoConv_fBH::kMaxHandles);
  current.reset();
  return true;
}

bool GeneReader::readGene(const fB_Gene& gene) {
  int bodyEnd = gene.closed ? gene.end - 1 : gene.end + 1;  // the trailing "zz" gives no value
  if (bodyEnd - gene.begin < 3) {  // no room for a type letter
    current.reset(createHandle('a', gene.begin, gene.end));
    complete();
    return !tooManyHandles();
  }
  int r = gene.begin + 2;
  if (text[r] == '"') {
    int closing = fB_closingQuote(text, gene.end + 1, r);
    if (closing < 0) return false;
    r = closing + 1;
  }
  current.reset(createHandle(r <= gene.end ? text[r] : 0, gene.begin, gene.end));
  field = 0;
  quoted = 1;
  while (r < bodyEnd) {
    if (tooManyHandles()) return false;
    if (!processLetter(gene, r)) {
      logPrintf("GenoConv_fBH", "convert", LOG_ERROR, "Property of fH could not be parsed");
      current.reset();
      return false;
    }
  }
  if (tooManyHandles()) return false;
  if (current->type == fH_Handle::NEURON && field <= 2 * builder.dimensions) {
    SString details;
    if (!getNeuronDetails(gene, quoted, details)) {
      current.reset();
      return false;
    }
    current->properties->getParam().setString(2 * builder.dimensions, details);
  }
  complete();
  return true;
}

SString GeneReader::result(MultiMap* map) {
  SString out = builder.toString();
  if (!map) return out;
  int line = out.indexOf('\n', 0) + 1;
  for (const std::vector<Range>& kind : ranges)
    for (const Range& range : kind) {
      int newline = out.indexOf('\n', line);
      if (newline < 0) return out;
      MultiRange target;
      target.add(line, newline);
      map->add(range.begin, range.end, target);
      line = newline + 1;
    }
  return out;
}

}  // namespace

GenoConv_fBH::GenoConv_fBH() {
  name = "Biological encoding";
  inFormat = "B";
  outFormat = "H";
  mapSupport = 1;
}

double GenoConv_fBH::letterToValue(char c, double min, double max) {
  double v = (double)((signed char)c - 'a') / 25 * (max - min) + min;
  return v < min ? min : (v > max ? max : v);
}

double GenoConv_fBH::letterToWeight(char c) {
  int code = (signed char)c;
  if (code >= 'n') return std::ldexp(0.001, code - 'n');
  return -std::ldexp(0.001, 'm' - code);
}

SString GenoConv_fBH::convert(const SString& genes, MultiMap* map, bool /*checkpoints*/) {
  int lineEnd = genes.indexOf('\n', 0);
  if (lineEnd < 0) lineEnd = genes.len();
  int dimensions = 0;
  if (!fH_Builder::parseDimensions(genes.substr(0, lineEnd), dimensions, "f2::Builder", "parseGenotype"))
    return SString();
  GeneReader reader(genes, dimensions);
  for (const fB_Gene& gene : fB_findGenes(genes.c_str(), genes.len()))
    if (!reader.readGene(gene)) return SString();
  return reader.result(map);
}
