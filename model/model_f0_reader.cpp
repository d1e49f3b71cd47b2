// model/model_f0_reader.cpp - reading f0 text into a Model: the line loop and one element per line.
#include "model/model.h"

#include "foundation/param/load_options.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/param/param.h"
#include "model/f0_line.h"
#include "model/f0_tables.h"
#include "model/repeated_warning_filter_internal.h"

namespace {
// Reads value into the object through table; false when a value could not be parsed.
bool readSingleLine(const ParamEntry* table, void* object, const SString& value) {
  Param param(table, object);
  LoadOptions options;
  param.loadSingleLine(value, options);
  return !options.parseFailed;
}

SString invalidReference(const char* what, int index) {
  SString error;
  error.sprintf("Invalid reference to %s #%d", what, index);
  return error;
}
}  // namespace

// Converts the genotype to f0, feeds it line by line to build, and then joins the maps. A failed
// conversion or the first failed line sets STATE_INVALID and returns early, and each such exit has
// to free convmap. On the way to the end, close is called once for the Model itself and once for
// each checkpoint.
void Model::buildFromGeno() {
  // Conversion and reading: a long genotype may repeat one warning per element.
  RepeatedWarningFilter repeats(genoNameSuffix().c_str());
  f0errorposition = -1;
  f0warnposition = -1;
  MultiMap* convmap = buildmaps ? new MultiMap : nullptr;

  SString targets;
  switch (declared_shapetype) {
    case SHAPETYPE_UNKNOWN: targets = Geno::f0Family(); break;
    case SHAPETYPE_BALL_AND_STICK: targets = "0"; break;
    case SHAPETYPE_SOLIDS: targets = "0s"; break;
    default: targets = Geno::invalidFormat(); break;
  }
  f0geno = geno.getConverted(targets, convmap, using_checkpoints);
  f0genoknown = true;
  if (f0geno.getValidity() == 0) {
    buildstatus = STATE_INVALID;
    delete convmap;
    return;
  }
  // Without a declared type the converted format supplies one, which internalCheck later compares
  // with the type found in the elements.
  if (declared_shapetype == SHAPETYPE_UNKNOWN) declared_shapetype = formatToShapeType(f0geno.getFormat());

  buildstatus = STATE_BUILDING;
  if (buildmaps) {
    mappingChanged = false;
    getMap().clear();
    if (!f0map) f0map = new MultiMap;
    f0map->clear();
  }

  const SString& genes = f0geno.getRawGenotype();
  Model* current = this;
  {
    // Counts the warnings of each line; every message still reaches the loggers below.
    LoggerToMemory counter(LOGGER_ENABLE | LOGGER_PASSTHROUGH);
    int lineNumber = 0;
    int lineStart = 0;  // just after the last line that was not skipped
    SString value;      // one buffer for every line's value
    for (int pos = 0; pos < genes.len();) {
      int end = genes.indexOf('\n', pos);
      bool terminated = end >= 0;
      if (!terminated) end = genes.len();
      // Skipped lines count too, so the number in an error message matches the line in the text.
      lineNumber++;
      int kind = F0_UNKNOWN;
      if (splitF0Line(genes, pos, end, kind, value)) {
        int warningsBefore = counter.getWarningCount();
        // A checkpoint line ends the current Model and starts a new one that takes all lines up to
        // the next checkpoint. The lines before the first checkpoint build this Model itself.
        if (kind == F0_CHECKPOINT) {
          current->close(false);
          Model* next = new Model(SHAPETYPE_UNKNOWN);
          next->open(false, true);
          checkpoints.push_back(next);
          current = next;
        } else {
          // Both ends are inclusive and the newline belongs to the line. As lineStart stays put
          // over skipped lines, an element's range covers those before it: a skipped line at 0 to
          // 2 followed by "p:" and a newline at 3 to 5 gives 0 to 5.
          MultiRange range = buildmaps ? MultiRange(lineStart, terminated ? end : genes.len() - 1) : MultiRange();
          if (current->build(kind, value, lineNumber, buildmaps ? &range : nullptr) < 0) {
            buildstatus = STATE_INVALID;
            f0errorposition = lineStart;
            delete convmap;
            return;
          }
        }
        // Only the first line that raised a warning is kept; the count taken before the line tells
        // its warnings from earlier ones.
        if (counter.getWarningCount() > warningsBefore && f0warnposition < 0) f0warnposition = lineStart;
        lineStart = end + 1;
      }
      pos = end + 1;
    }
  }
  // Closes the Model still being filled, which is the last checkpoint if there was one.
  current->close(false);

  if (convmap) {
    // At this point the map leads from f0 text positions to elements, and f0map keeps that form.
    // For a genotype in another format the conversion map is put in front, so that the final map
    // leads from the original genotype to the elements.
    f0map->copyFrom(getMap());
    if (!Geno::formatIsOneOf(geno.getFormat(), Geno::f0Family())) {
      MultiMap combined;
      combined.addCombined(*convmap, *f0map);
      getMap().copyFrom(combined);
    }
    delete convmap;
  }
}

// Adds one line's content and logs any failure with its line number and genotype name. The result
// is the new element's refno, 0 for lines that add no element, or negative on failure. A
// lineNumber of 0 or less leaves the line out of the message.
int Model::build(int kind, const SString& value, int lineNumber, const MultiRange* range) {
  SString error;
  int result = addFromString(kind, value, error, range);
  if (result >= 0) return result;
  SString message = error.len() > 0 ? error : SString("Invalid f0 code");
  if (lineNumber > 0) {
    SString where;
    where.sprintf(", line #%d", lineNumber);
    message += where;
  }
  message += genoNameSuffix();
  logPrintf("Model", "build", LOG_ERROR, "%s", message.c_str());
  return result;
}

int Model::addFromString(int kind, const SString& value, SString& error, const MultiRange* range) {
  bool addsElement = kind == F0_PART || kind == F0_JOINT || kind == F0_NEURO;
  // Only Parts, Joints and Neuros count towards the limit. With a limit of 100 and 100 elements
  // present, another Part is refused while a connection is still accepted.
  if (addsElement && getElementCount() >= getElementLimit()) {
    error.sprintf("More than %d elements (Parts, Joints and Neuros)", getElementLimit());
    return -1;
  }
  switch (kind) {
    case F0_MODEL:
      if (!readSingleLine(f0ModelTable, this, value)) {
        error = "Invalid 'm:'";
        return -1;
      }
      return 0;

    case F0_PART: {
      // The Part joins the Model only after its line has been read, so a failed read can simply
      // delete it.
      Part* p = new Part(Part::SHAPE_BALL_AND_STICK);
      if (!readSingleLine(f0PartTable, p, value)) {
        delete p;
        error = "Invalid 'p:'";
        return -1;
      }
      p->o = Orient(p->rot);
      addPart(p);
      if (range) p->setMapping(*range);
      return p->refno;
    }

    case F0_JOINT: {
      Joint* j = new Joint;
      j->owner = this;
      if (!readSingleLine(f0JointTable, j, value)) {
        delete j;
        error = "Invalid 'j:'";
        return -1;
      }
      // Only Parts already added can be referred to, so a Joint line has to come after the lines
      // of both its Parts. The check stands before addJoint, while the Joint can still be deleted
      // here.
      int partCount = getPartCount();
      auto outOfRange = [partCount](int refno) { return refno < 0 || refno >= partCount; };
      if (outOfRange(j->p1_refno) || outOfRange(j->p2_refno)) {
        error = invalidReference("Part", outOfRange(j->p1_refno) ? j->p1_refno : j->p2_refno);
        delete j;
        return -1;
      }
      addJoint(j);
      // A Joint whose line gave a delta is switched to using it. internalCheck places the second
      // Part from the delta only when both isDelta and isDeltaSet hold, and otherwise computes the
      // delta from the Parts.
      if (j->isDeltaSet()) {
        j->useDelta(true);
        j->clearUnsetDelta();
      }
      j->attachToParts(j->p1_refno, j->p2_refno);
      if (range) j->setMapping(*range);
      return j->refno;
    }

    case F0_NEURO: {
      Neuro* n = new Neuro;
      n->owner = this;
      if (!readSingleLine(f0NeuroTable, n, value)) {
        delete n;
        error = "Invalid 'n:'";
        return -1;
      }
      if (n->getClassName().len() == 0) n->setClassName("N");
      // A negative number means no attachment and is accepted; only one past the last Part is an
      // error. The Joint reference below works the same way.
      if (n->part_refno >= 0) {
        if (n->part_refno >= getPartCount()) {
          error = invalidReference("Part", n->part_refno);
          delete n;
          return -1;
        }
        n->attachToPart(n->part_refno);
      }
      if (n->joint_refno >= 0) {
        if (n->joint_refno >= getJointCount()) {
          error = invalidReference("Joint", n->joint_refno);
          delete n;
          return -1;
        }
        n->attachToJoint(n->joint_refno);
      }
      if (range) n->setMapping(*range);
      // The Neuro is added last, after both references have been checked, so the error paths above
      // can delete it without taking it out of the Model.
      addNeuro(n);
      return n->refno;
    }

    case F0_CONNECTION: {
      F0Connection c;
      if (!readSingleLine(f0ConnectionTable, &c, value)) {
        error = "Invalid 'c:'";
        return -1;
      }
      // Both Neuros must exist already. When both numbers are bad, the message names the
      // receiver's.
      bool n1ok = c.n1 >= 0 && c.n1 < getNeuroCount();
      bool n2ok = c.n2 >= 0 && c.n2 < getNeuroCount();
      if (!n1ok || !n2ok) {
        error = invalidReference("Neuro", n1ok ? c.n2 : c.n1);
        return -1;
      }
      Neuro* receiver = getNeuro(c.n1);
      receiver->addInput(getNeuro(c.n2), c.w, &c.i);
      // The connection's range is added to the receiver's mapping, not set, because the Neuro must
      // keep the range of its own line.
      if (range) receiver->addMapping(*range);
      return 0;
    }

    default:
      // The error text stays empty here, and build then reports "Invalid f0 code".
      return -1;
  }
}
