// genetics/fL/fl_builder.cpp - fL_Builder: reading an fL genotype into words, rules and a sequence, and writing it.
#include "genetics/fL/fl_builder.h"

#include "genetics/fL/fl_branch.h"
#include "foundation/log/log.h"
#include "foundation/param/load_options.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include <algorithm>
#include <cstring>

namespace {

// Reads fL text into word definitions, an axiom sequence and rules, and writes them back as text.
// parseGenotype adds the built-in words, then passes each line to processLine, which fills an
// element from its parameter table, and to that element's processDefinition. The builder itself is
// the element of the info line, and its processDefinition tokenizes the axiom into sequence.
// Because createWord looks each name up in words, definitions must be read before any sequence
// that uses them. Writing goes the other way: toString rebuilds the axiom from sequence and prunes
// rules before saving.
constexpr ParamEntry infoTable[] = {
    {"LSystemInfo", 1, 4, "i", nullptr, 0, nullptr, nullptr, nullptr},
    {"axiom", 0, 0, "starting sequence of L-System", "s", MEMBER_OFFSET(fL_Builder, axiom), nullptr, nullptr,
     nullptr},
    {"time", 0, PARAM_NAMEOPTIONAL, "development time", "f 0.0 100.0 1.0", MEMBER_OFFSET(fL_Builder, time),
     nullptr, nullptr, nullptr},
    {"numckp", 0, PARAM_NAMEOPTIONAL, "number of checkpoints", "d 1 50 1", MEMBER_OFFSET(fL_Builder, numckp),
     nullptr, nullptr, nullptr},
    {"maxwords", 0, PARAM_NAMEOPTIONAL, "Maximum number of words within genotype sequence", "d -1 9999 -1",
     MEMBER_OFFSET(fL_Builder, maxwords), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 4 in the header row must match the field rows up to the null row, or the build stops here.
static_assert(paramFieldCountMatches(infoTable));

void logError(const char* method, const char* text, const SString& detail = SString()) {
  SString message(text);
  message += detail;
  logMessage("fL_Builder", method, LOG_ERROR, message.c_str());
}

// A built-in word's parameter field: id, name (also its help).
struct BuiltinField {
  const char* id;
  const char* name;
  const char* help;
  int flags;
};

const BuiltinField stickFields[] = {
    {"dn", "density", "density", PARAM_NAMEOPTIONAL},
    {"fr", "friction", "friction", PARAM_NAMEOPTIONAL},
    {"ing", "ingestion", "ingestion", PARAM_NAMEOPTIONAL},
    {"as", "assimilation", "assimilation", PARAM_NAMEOPTIONAL},
    {"stif", "stiffness", "stiffness", PARAM_NAMEOPTIONAL},
    {"rotstif", "rotation stiffness", "rotation stiffness", PARAM_NAMEOPTIONAL},
    {"stam", "stamina", "stamina", PARAM_NAMEOPTIONAL},
    {"l", "length", "length", PARAM_NAMEOPTIONAL},
};
// Neuron details are always written with their name.
const BuiltinField neuronFields[] = {{"d", "details", "details", 0}};
const BuiltinField connectionFields[] = {
    {"w", "weight", "weight", PARAM_NAMEOPTIONAL},
    {"attr", "attractor", "connection attractor", PARAM_NAMEOPTIONAL},
};

// No ")" before its "(" and none left open.
bool parenthesesBalance(const SString& text) {
  int depth = 0;
  for (const char* p = text.c_str(); *p; p++) {
    if (*p == '(') depth++;
    // The early return catches text such as ")(", whose depth ends at 0 although the order is
    // wrong.
    if (*p == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

}  // namespace

const ParamEntry* fL_Builder::getInfoTable() { return infoTable; }

// As an fL_Element of TYPE_INFO the builder can stand in for the element of the "i:" line; the
// parser therefore compares element with this before deleting anything.
fL_Builder::fL_Builder(bool useMapping, bool useCheckpoints)
    : fL_Element(TYPE_INFO), useCheckpoints(useCheckpoints), useMapping(useMapping) {}

fL_Builder::~fL_Builder() {
  // Occurrences point into the definitions' tables, so they go first.
  sequence.clear();
  // Rules hold occurrences too, in their predecessors and successors, so they also go before
  // words.
  rules.clear();
  words.clear();
}

// Null for an unknown name. The word stays owned by words, so the pointer is valid only while that
// entry is kept.
const fL_Word* fL_Builder::findWord(const SString& name) const {
  auto found = words.find(std::string(name.c_str()));
  return found == words.end() ? nullptr : found->second.get();
}

// Takes ownership of the word, whose name must already be set as it becomes the key. A word
// already stored under that name is destroyed, which leaves occurrences of it dangling. wordNames
// keeps the order of adding, in which toString writes.
void fL_Builder::addWord(fL_Word* word) {
  words[std::string(word->name.c_str())].reset(word);
  wordNames.push_back(word->name);
}

void fL_Builder::addBuiltinWords() {
  struct Builtin {
    const char* name;
    const BuiltinField* fields;
    int count;
  };
  // The counts must match the field arrays above, since the loop below reads that many entries.
  const Builtin builtins[] = {{"S", stickFields, 8}, {"N", neuronFields, 1}, {"C", connectionFields, 2}};
  for (const Builtin& b : builtins) {
    fL_Word* word = new fL_Word(true);
    word->name = b.name;
    word->npar = b.count;
    for (int i = 0; i < b.count; i++)
      word->addParameter(b.fields[i].id, b.fields[i].name, b.fields[i].help, b.fields[i].flags);
    word->buildParamTable();
    addWord(word);
  }
  for (const char* rotation : {"rotX", "rotY", "rotZ"}) {
    fL_Word* word = new fL_Word(true);
    word->name = rotation;
    word->npar = 1;
    word->processDefinition(*this);
  }
  // Taken before any "w:" line is read, so defined words are not counted.
  builtinCount = (int)words.size();
}

// genotype -> ("w:" line)* "i:" line ("r:" line)*, lines separated by "\n", empty lines skipped
int fL_Builder::parseGenotype(const SString& text) {
  // Returns 0 on success. A failure gives a 1-based text position, that of the zero byte or of the
  // start of the bad line, or plain 1 when the info line is missing or an element's
  // processDefinition fails.
  addBuiltinWords();
  int state = 0;  // 0 word definitions, 1 after the info line, 2 rules
  int pos = 0;
  int lineStart = 0;
  int lineNumber = 0;
  int length = text.len();
  // The writer and the line reader see text only up to a zero byte: a genotype holding one cannot read back.
  if (const void* zero = memchr(text.c_str(), 0, length)) {
    logError("parseGenotype", "Zero byte in the genotype");
    return static_cast<int>(static_cast<const char*>(zero) - text.c_str()) + 1;
  }
  while (true) {
    if (pos >= length) {
      // Rules are optional: a text may end right after the info line.
      if (state != 0) return 0;
      logError("parseGenotype", "Info line was not declared");
      return 1;
    }
    int lineFeed = text.indexOf('\n', pos);
    int lineEnd = lineFeed < 0 ? length : lineFeed;
    SString line = text.substr(pos, lineEnd - pos);
    pos = lineFeed < 0 ? length : lineFeed + 1;
    // Empty lines are counted as well, so the number in an error message is the line's place in
    // the whole text.
    lineNumber++;
    if (line.len() == 0) {
      lineStart = pos;
      continue;
    }
    if (line.startsWith("w:") && state != 0) {
      logError("parseGenotype", "All words should be defined in the beginning of genotype");
      return lineStart + 1;
    }
    if (line.startsWith("i:")) {
      // state leaves 0 at the first info line and never returns to it, so this also rejects a
      // second one.
      if (state != 0) {
        logError("parseGenotype", "Axioms and iteration number should be defined after word definitions");
        return lineStart + 1;
      }
      state = 1;
    } else if (line.startsWith("r:")) {
      if (state == 0) {
        logError("parseGenotype", "Axiom is not defined - define it after words definition");
        return lineStart + 1;
      }
      state = 2;
    }
    fL_Element* element = nullptr;
    if (int result = processLine(state, line.len() > 2 ? line.substr(2) : SString(), element, lineNumber,
                                 lineStart, pos - 1))
      return result;
    // The range is stored before processDefinition runs, because that passes begin and end on to
    // the words of the axiom.
    if (element == this) {
      begin = lineStart;
      end = pos - 1;
    }
    // After success the element is no longer this method's to delete. After a failure it is
    // deleted here, unless it is the builder itself.
    if (element->processDefinition(*this) != 0) {
      if (element != this) delete element;
      return 1;
    }
    lineStart = pos;
  }
}

// Hands back through element a new word or rule, or the builder for an info line. On a failed
// parse a new element is deleted, element becomes null and the result is the 1-based start of the
// line.
int fL_Builder::processLine(int kind, const SString& line, fL_Element*& element, int lineNumber, int lineBegin,
                            int lineEnd) {
  Param param;
  if (kind == 0) {
    element = new fL_Word(false);
    param.setup(fL_Word::getDefinitionTable(), element);
  } else if (kind == 1) {
    element = this;
    param.setup(infoTable, this);
  } else {
    element = new fL_Rule(lineBegin, lineEnd);
    param.setup(fL_Rule::getTable(), element);
  }
  // Defaults go in before the line is loaded, so fields the line leaves out hold defined values.
  param.setDefaults();
  LoadOptions options;
  param.loadSingleLine(line, options);
  if (options.parseFailed) {
    logError("processLine", "Error in parsing parameters at line:  ", SString::valueOf(lineNumber));
    if (element != this) delete element;
    element = nullptr;
    return lineBegin + 1;
  }
  return 0;
}

int fL_Builder::processDefinition(fL_Builder&) {
  // The variable count is 0 because an axiom has no predecessor whose parameters its formulas
  // could use.
  if (tokenize(axiom, sequence, 0, begin, end) != 0) {
    logError("processDefinition", "Unable to process axiom sequence");
    return 1;
  }
  // tokenize accepts an empty text and returns an empty list, so a missing axiom is caught only
  // here.
  if (sequence.empty()) {
    logError("processDefinition", "Axiom sequence is empty");
    return 1;
  }
  return 0;
}

// Cuts the next word or bracket from text and moves pos behind it. "S(l=2)[N()]" gives "S(l=2)",
// "[", "N()" and "]", with pos at 6, 7, 10 and 11. False with pos unchanged means the end was
// reached; false with pos -1 means malformed text, such as a bracket inside parentheses or a word
// without them. Nested parentheses are counted, so an attractor word can stand inside a parameter.
bool fL_Builder::getNextObject(int& pos, const SString& text, SString& token) {
  const char* s = text.c_str();
  int length = text.len();
  if (pos < 0 || pos >= length) return false;
  int depth = -1;  // unset until the first "("
  for (int i = pos; i < length; i++) {
    char c = s[i];
    if (c == '[' || c == ']') {
      if (depth != -1) break;
      token = text.substr(pos, i - pos + 1);
      pos = i + 1;
      return true;
    }
    if (c == '(') {
      depth = depth == -1 ? 1 : depth + 1;
    } else if (c == ')') {
      if (depth == -1) break;
      depth--;
    }
    if (depth == 0) {
      token = text.substr(pos, i - pos + 1);
      pos = i + 1;
      return true;
    }
  }
  pos = -1;
  return false;
}

// sequence -> (word | "[" | "]")*; word -> name "(" params ")"
int fL_Builder::tokenize(const SString& text, Sequence& list, int variableCount, int lineBegin, int lineEnd) {
  // The list is refilled from scratch, and after an error it keeps the items read so far, so
  // callers must go by the result.
  list.clear();
  int openBranches = 0;
  int pos = 0;
  SString token;
  while (true) {
    if (!getNextObject(pos, text, token)) {
      if (pos == -1) {
        logError("tokenize", "Parenthesis mismatch at:  ", text);
        return 1;
      }
      if (openBranches > 0) {
        logError("tokenize", "Branching mismatch at:  ", text);
        return 1;
      }
      return 0;
    }
    if (token.indexOf('[') >= 0) {
      list.push_back(std::make_unique<fL_Branch>(fL_Branch::OPEN));
      openBranches++;
      continue;
    }
    if (token.indexOf(']') >= 0) {
      // Checked at each "]", because a total alone would accept "][".
      if (openBranches == 0) {
        logError("tokenize", "Branch parenthesis mismatch at:  ", text);
        return 1;
      }
      list.push_back(std::make_unique<fL_Branch>(fL_Branch::CLOSE));
      openBranches--;
      continue;
    }
    std::unique_ptr<fL_Word> word;
    if (createWord(token, word, variableCount, lineBegin, lineEnd) != 0) {
      logError("tokenize", "Error during parsing words sequence:  ", text);
      return 1;
    }
    if (word->builtin && word->name == "C") {
      SString attractor = word->getParamText(word->findParam("attr"));
      if (attractor.indexOf("$t") >= 0) {
        logError("tokenize", "Attractor definition cannot contain time variable");
        return 1;
      }
      if (attractor.len() > 0) {
        // The attractor word is built only as a trial of its name and parameters and then dropped;
        // the connection keeps the text.
        std::unique_ptr<fL_Word> target;
        if (createWord(attractor, target, variableCount, lineBegin, lineEnd) != 0) {
          logError("tokenize", "Error during parsing attractor word:  ", attractor);
          return 1;
        }
        if (target->builtin) {
          logError("tokenize", "Attractor words cannot be built-in");
          return 1;
        }
      }
    }
    list.push_back(std::move(word));
  }
}

int fL_Builder::createWord(const SString& token, std::unique_ptr<fL_Word>& word, int variableCount, int lineBegin,
                           int lineEnd) {
  // Tokens from getNextObject end in ")", but an attractor comes straight from its parameter and
  // may be a bare name, which then has no parameters.
  int paren = token.indexOf('(');
  SString name = (paren < 0 ? token : token.substr(0, paren)).trim();
  const fL_Word* definition = findWord(name);
  if (!definition) {
    SString message("Word '");
    message += name;
    message += "' in sequence does not exist";
    logMessage("fL_Builder", "createWord", LOG_ERROR, message.c_str());
    return 1;
  }
  // The occurrence is made from the definition in words, which must outlive it.
  word = std::make_unique<fL_Word>(*definition, lineBegin, lineEnd);
  // Drops the name and both parentheses: "S(l=2)" has length 6 and paren 1, so 3 characters from
  // index 2 give "l=2".
  SString params = paren < 0 ? SString() : token.substr(paren + 1, std::max(0, token.len() - paren - 2));
  if (word->npar == 0) {
    if (params.len() > 0) {
      logError("createWord", "Too many parameters for word:  ", token);
      word.reset();
      return 1;
    }
    return 0;
  }
  word->createParamValues();
  if (word->paramValues) {
    LoadOptions options;
    word->paramValues->getParam().loadSingleLine(params, options);
  }
  // One slot for each parameter, in the same order. A slot stays null for an empty value or a
  // plain text, so users of formulas must test it.
  word->formulas.resize((size_t)word->npar);
  for (int i = 0; i < word->npar; i++) {
    const char* id = word->getParamId(i);
    SString value = word->getParamText(i);
    // Neuron details and attractors are texts, not expressions, so they are not converted to
    // formulas.
    if (word->builtin && id && (strcmp(id, "d") == 0 || strcmp(id, "attr") == 0)) {
      // A plain text is written back inside the word's parentheses, so it must balance its own.
      if (!parenthesesBalance(value)) {
        logError("createWord", "Word in sequence has invalid parameter:  ", params);
        word.reset();
        return 1;
      }
      continue;
    }
    if (value.len() == 0) continue;
    auto formula = std::make_unique<fL_MathEvaluation>(variableCount);
    if (formula->convertString(value) != 0) {
      logError("createWord", "Word in sequence has invalid parameter:  ", params);
      word.reset();
      return 1;
    }
    word->formulas[(size_t)i] = std::move(formula);
  }
  return 0;
}

// Keeps one rule for each pair of predecessor name and condition text, and puts rules with a
// condition before the unconditional one of the same name. For one name, the rules "none, c1, c1"
// become "c1, none": the first two swap, then the third equals the first and is erased. Erasing
// does not advance j, since the next rule slides into its place.
void fL_Builder::removeRedundantRules() {
  for (size_t i = 0; i < rules.size(); i++) {
    for (size_t j = i + 1; j < rules.size();) {
      if (rules[j]->predecessor->name != rules[i]->predecessor->name) {
        j++;
        continue;
      }
      if (rules[i]->condition) {
        // Conditions are compared as text, so two that mean the same but read differently both
        // stay.
        if (rules[j]->condition && rules[j]->condition->RPNToText() == rules[i]->condition->RPNToText())
          rules.erase(rules.begin() + (long)j);
        else
          j++;
      } else if (rules[j]->condition) {
        // Only these two trade places, so rules of other predecessors keep their positions. From
        // here on rule i has a condition, and later rules are compared with that.
        std::swap(rules[i], rules[j]);
        j++;
      } else {
        rules.erase(rules.begin() + (long)j);
      }
    }
  }
}

// sequence is the authority once a genotype has been read; axiom is only its text form and is
// overwritten here.
SString fL_Builder::storeAxiom() {
  SString text;
  for (auto& item : sequence) text += item->toWordString(false);
  axiom = text;
  return axiom;
}

// Changes the builder as well as writing it: axiom is rebuilt and redundant rules are erased for
// good. storeAxiom must run before saveSingleLine, which writes the axiom field.
SString fL_Builder::toString() {
  SString text;
  for (const SString& name : wordNames) {
    // Each entry of wordNames must have its word in words: for a missing key operator[] would
    // insert a null pointer, which is then dereferenced.
    fL_Word& word = *words[std::string(name.c_str())];
    // Built-in words are left out, since parseGenotype adds them itself at each reading.
    if (!word.builtin) text += word.toString();
  }
  storeAxiom();
  removeRedundantRules();
  // A fresh builder supplies the values that the fields are compared with when saving.
  fL_Builder defaults;
  Param param(infoTable, this);
  text += "i:";
  param.saveSingleLine(text, &defaults, true, false);
  for (auto& rule : rules) text += rule->toString();
  return text;
}

// Counts the items of the axiom, the words with the built-in ones, and the successor items of each
// rule; predecessors and conditions add nothing.
int fL_Builder::getGenotypeSize() const {
  size_t size = sequence.size() + words.size();
  for (const auto& rule : rules) size += rule->successor.size();
  return (int)size;
}

int fL_Builder::countSticks(const Sequence& list) {
  int count = 0;
  for (const auto& item : list)
    if (item->builtin && item->name == "S") count++;
  return count;
}
