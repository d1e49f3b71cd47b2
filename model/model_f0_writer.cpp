// model/model_f0_writer.cpp - writing a Model as f0 text, with the optional map from written lines to element codes.
#include "model/model.h"

#include "foundation/param/param.h"
#include "model/f0_tables.h"
#include <algorithm>
#include <cstdint>

namespace {
// One line: the kind name, the fields through table (fields equal to those of
// defaults left out when it is given), '\n'. A line that would have no field
// is written only when `always` is set.
void writeLine(SString& text, const char* kindName, const ParamEntry* table, void* object, void* defaults,
               bool always = true) {
  Param param(table, object);
  int start = text.len();
  text += kindName;
  int fields = text.len();
  param.saveSingleLine(text, defaults, false, defaults == nullptr);
  if (!always && text.len() == fields) {
    text.endWrite(start);
    return;
  }
  text += '\n';
}

void mapLine(MultiMap* map, int begin, const SString& text, int code) {
  if (map) map->add(begin, text.len() - 1, MultiRange(code, code));
}
}  // namespace

void Model::makeGeno(Geno& out, MultiMap* outMap, bool handleDefaults, bool canBeInvalid) {
  if (buildstatus != STATE_VALID && !canBeInvalid) {
    out = Geno("", Geno::invalidFormat(), "", "invalid model");
    return;
  }
  static Model defaultModel;
  static Part defaultPart(Part::SHAPE_BALL_AND_STICK);
  static Joint defaultJoint;
  static Neuro defaultNeuro;
  static F0Connection defaultConnection;
  auto defaults = [handleDefaults](void* d) { return handleDefaults ? d : nullptr; };

  SString text;
  // About a line each, so that the text is not grown line by line (a hint: capped for huge Models).
  text.reserve((int)std::min<int64_t>(48 * ((int64_t)getElementCount() + 1), 1 << 24));
  writeLine(text, "m:", f0ModelTable, this, defaults(&defaultModel), false);
  for (Part* p : parts) {
    int begin = text.len();
    writeLine(text, "p:", f0PartTable, p, defaults(&defaultPart));
    mapLine(outMap, begin, text, partToMap(p->refno));
  }
  for (Joint* j : joints) {
    int begin = text.len();
    writeLine(text, "j:", j->isDelta() ? f0JointTable : f0JointNoDeltaTable, j, defaults(&defaultJoint));
    mapLine(outMap, begin, text, jointToMap(j->refno));
  }
  for (Neuro* n : neurons) {
    int begin = text.len();
    writeLine(text, "n:", f0NeuroTable, n, defaults(&defaultNeuro));
    mapLine(outMap, begin, text, neuroToMap(n->refno));
  }
  for (Neuro* n : neurons)
    for (int i = 0; i < n->getInputCount(); i++) {
      F0Connection c;
      double weight = 0;
      Neuro* source = n->getInput(i, weight);
      c.n1 = n->refno;
      c.n2 = source ? source->refno : -1;
      c.w = weight;
      c.i = n->getInputInfo(i);
      int begin = text.len();
      writeLine(text, "c:", f0ConnectionTable, &c, defaults(&defaultConnection));
      mapLine(outMap, begin, text, neuroToMap(n->refno));
    }
  for (Model* cp : checkpoints) {
    text += "checkpoint:\n";
    text += cp->getGeno().getRawGenotype();
  }
  out = Geno(text, shapeTypeToFormat(shapetype), SString(), SString());
}
