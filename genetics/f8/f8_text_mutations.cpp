// genetics/f8/f8_text_mutations.cpp - the f8 mutation kinds and operations that edit the genotype text line by line.
#include "genetics/f8/f8_postfix.h"
#include "genetics/f8/geno_f8.h"

#include <algorithm>

namespace {

std::vector<SString> splitLines(const SString& text) {
  std::vector<SString> lines;
  SString line;
  for (int pos = 0; text.getNextToken(pos, line, '\n');) lines.push_back(line);
  return lines;
}

SString joinLines(const std::vector<SString>& lines) {
  SString text;
  for (const SString& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

// The part of the text that changed, measured against the length before the edit: 3 characters of
// 60 give 0.05.
float share(double changed, const SString& text) { return (float)(changed / text.len()); }

// A condition on one of the header's parameters: name, '>' or '<', -10 to 10.
SString randomCondition(const f8_ProductionHeader& header) {
  SString condition = header.paramNames[Geno_f8::randomIndex(header.paramCount)];
  condition += Geno_f8::randomIndex(2) == 0 ? ">" : "<";
  condition += SString::valueOf(Geno_f8::randomIndex(21) - 10);
  return condition;
}

bool beginsWithNumber(const SString& text) {
  try {
    parseDouble(text);
    return true;
  } catch (const f8_BadConversion&) {
    return false;
  }
}

// A loose test: it asks only that the marks occur somewhere in the line, not in which order.
bool isDefinitionLine(const SString& line) {
  return line.startsWith("P") && line.indexOf('(') >= 0 && line.indexOf(')') >= 0 && line.indexOf(':') >= 0;
}

}  // namespace

SString Geno_f8::changeBeginningArg(const SString& text, float& chg) {
  std::vector<SString> lines = splitLines(text);
  size_t end = 1;
  while (end < lines.size() && !lines[end].startsWith("---")) end++;
  int k = lines.empty() ? 0 : (int)end - 1;
  chg = 0;
  if (k == 0) return text;
  SString& line = lines[1 + randomIndex(k)];
  int equals = line.indexOf('=');
  SString name = equals < 0 ? line : line.substr(0, equals);
  SString valueText;
  if (equals >= 0) {
    int next = line.indexOf('=', equals + 1);
    // The value stops at a second '=': "a=3=4" yields "3", and the rewritten line drops the rest.
    valueText = line.substr(equals + 1, (next < 0 ? line.len() : next) - equals - 1);
  }
  double value;
  try {
    value = parseDouble(valueText);
  } catch (const f8_BadConversion&) {
    chg = -1;
    return text;
  }
  // Shifts the value by a whole number from -5 to 5; 0 is possible and leaves it the same.
  SString newValue = SString::valueOf(value + randomIndex(11) - 5);
  line = name + "=" + newValue;
  chg = share(newValue.len(), text);
  return joinLines(lines);
}

SString Geno_f8::addCondition(const SString& text, float& chg) {
  std::vector<f8_ProductionHeader> headers = readProductionHeaders(text);
  std::vector<const f8_ProductionHeader*> candidates;
  for (const f8_ProductionHeader& header : headers)
    if (header.paramCount > 0) candidates.push_back(&header);
  chg = -1;
  if (candidates.empty()) return text;
  const f8_ProductionHeader& h = *candidates[randomIndex((int)candidates.size())];
  std::vector<SString> lines = splitLines(text);
  float change = -1;
  for (SString& line : lines) {
    // A start line consisting of the name alone is passed over here; otherwise it would reach the
    // colon count with none and end the mutation without a change.
    if (!line.startsWith(h.name.c_str()) || line.len() <= h.name.len()) continue;
    int colons = (int)std::count(line.c_str(), line.c_str() + line.len(), ':');
    if (colons == 0) return text;
    int e = randomIndex(colons);
    int s = -1;
    // Steps to colon number e, counted from 0, and then past it. In "P1(a):L:R" with e = 1, s goes
    // from 5 to 7 and ends at 8, the start of "R".
    for (int i = 0; i <= e; i++) s = line.indexOf(':', s + 1);
    s++;
    SString condition = randomCondition(h);
    int nextColon = line.indexOf(':', s);
    if (nextColon < 0) nextColon = line.len();
    int bar = line.indexOf('|', s);
    // Only a '|' before the next colon belongs to this subproduction. The condition then joins the
    // existing ones, "a>1|L" becoming "a>1,a<5|L"; otherwise it brings its own '|'.
    if (bar >= 0 && bar < nextColon) {
      line = line.substr(0, bar) + "," + condition + line.substr(bar);
      change = share(condition.len() + 1, text);
    } else {
      line = line.substr(0, s) + condition + "|" + line.substr(s);
      change = share(condition.len(), text);
    }
  }
  // Still -1 if no line matched; with several matches the last one's share is reported.
  chg = change;
  return joinLines(lines);
}

SString Geno_f8::addSubproduction(const SString& text, float& chg) {
  std::vector<f8_ProductionHeader> headers = readProductionHeaders(text);
  chg = -1;
  if (headers.empty()) return text;
  const f8_ProductionHeader& h = headers[randomIndex((int)headers.size())];
  std::vector<SString> lines = splitLines(text);
  chg = 0;
  for (SString& line : lines) {
    if (!line.startsWith(h.name.c_str()) || line.indexOf(':') < 0) continue;
    SString rule(":");
    if (h.paramCount > 0) {
      rule += randomCondition(h);
      rule += "|";
    }
    rule += "X";
    line += rule;
    chg = share(rule.len() + 1, text);
  }
  return joinLines(lines);
}

SString Geno_f8::addLoop(const SString& text, float& chg) {
  chg = 0;
  return joinLines(splitLines(text));
}

// Definitions count only after the start line, taken to be the first line beginning with 'P' that
// has no '('. "P1(a,b):L" then gives the name "P1" and the parameters "a" and "b".
std::vector<f8_ProductionHeader> Geno_f8::readProductionHeaders(const SString& text) {
  std::vector<f8_ProductionHeader> headers;
  bool reading = false;
  for (const SString& line : splitLines(text)) {
    if (!line.startsWith("P")) continue;
    int open = line.indexOf('(');
    if (open < 0) {
      reading = true;
      continue;
    }
    int close = line.indexOf(')');
    if (!reading || close < 0) continue;
    f8_ProductionHeader header(line.substr(0, open), 0);
    // With ')' before '(' the parameter list is treated as empty instead of asking for a negative
    // length.
    SString inside = close > open ? line.substr(open + 1, close - open - 1) : SString();
    SString name;
    for (int pos = 0; inside.getNextToken(pos, name, ',');) header.paramNames.push_back(name);
    header.paramCount = (int)header.paramNames.size();
    headers.push_back(std::move(header));
  }
  return headers;
}

// Counts the lines after the separator, leaving out the one directly below it, which is the start
// line's place. The counted lines are not checked for being definitions.
int Geno_f8::countProductionLines(const SString& text) {
  int count = 0;
  bool afterSeparator = false, skipNext = false;
  for (const SString& line : splitLines(text)) {
    if (skipNext) {
      skipNext = false;
    } else if (line.startsWith("---")) {
      afterSeparator = true;
      skipNext = true;
    } else if (afterSeparator) {
      count++;
    }
  }
  return count;
}

bool Geno_f8::hasHeaderNamed(const std::vector<f8_ProductionHeader>& headers, const SString& name) {
  return std::any_of(headers.begin(), headers.end(), [&](const f8_ProductionHeader& h) { return h.name == name; });
}

bool Geno_f8::hasText(const std::vector<SString>& texts, const SString& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The logical negation, not the mirrored relation: ">" gives "<=", so for any number exactly one
// of the two holds. An unknown relation gives "<".
SString Geno_f8::oppositeRelation(const SString& relation) {
  if (relation == "==") return "!=";
  if (relation == "!=") return "==";
  if (relation == ">") return "<=";
  if (relation == "<") return ">=";
  if (relation == ">=") return "<";
  if (relation == "<=") return ">";
  return "<";
}

// Cuts from each 'P' to the next ')', so "LP1(a)R" becomes "LR". If no ')' follows, the rest of
// the text is dropped.
SString Geno_f8::stripProductionCalls(const SString& text) {
  SString compact = removeBlanks(text);
  SString result;
  for (int i = 0; i < compact.len(); i++) {
    if (compact.c_str()[i] != 'P') {
      result += compact.c_str()[i];
      continue;
    }
    int close = compact.indexOf(')', i);
    if (close < 0) break;
    i = close;
  }
  return result;
}

// Appends 0.0 to the arguments of the calls found after the first colon, leaving the head alone:
// with the name "P2", "P1(a):P2(a)P2()" becomes "P1(a):P2(a,0.0)P2(0.0)".
SString Geno_f8::addCallArgument(const SString& line, const SString& name) {
  int colon = line.indexOf(':');
  if (colon < 0 || line.indexOf(name, colon) < 0) return line;
  SString result;
  int start = 0;
  for (int found = line.indexOf(name, colon); found >= 0; found = line.indexOf(name, start)) {
    int close = line.indexOf(')', found);
    if (close < 0) break;
    result += line.substr(start, close - start);
    if (result.len() == 0 || result.c_str()[result.len() - 1] != '(') result += ",";
    result += "0.0";
    start = close;
  }
  return result + line.substr(start);
}

// position counts from 0: removing 1 from "P2(a,b,c)" gives "P2(a,c)". A position past the last
// argument removes nothing.
SString Geno_f8::removeCallArgument(const SString& line, const SString& name, int position) {
  int colon = line.indexOf(':');
  if (colon < 0 || line.indexOf(name, colon) < 0) return line;
  SString result;
  int start = 0;
  for (int found = line.indexOf(name, colon); found >= 0; found = line.indexOf(name, start)) {
    int open = line.indexOf('(', found);
    if (open < 0) break;
    result += line.substr(start, open + 1 - start);
    int close = line.indexOf(')', open);
    if (close < 0) close = line.len();
    SString arguments = line.substr(open + 1, close - open - 1);
    SString argument;
    bool first = true;
    int index = 0;
    for (int pos = 0; arguments.getNextToken(pos, argument, ','); index++) {
      if (index == position) continue;
      // Commas depend on what has been written, not on the index, so dropping the first argument
      // leaves no leading comma.
      if (!first) result += ",";
      result += argument;
      first = false;
    }
    result += ")";
    // An unclosed call has close at the line's length, and start must not pass the end.
    start = std::min(close + 1, line.len());
  }
  return result + line.substr(start);
}

// Keeps the lines that fit their section and drops the others, then replaces the caller's text. A
// missing step count becomes 10.
int Geno_f8::repairGenotype(char*& genotype) {
  SString text(genotype);
  std::vector<SString> lines = splitLines(text);
  std::vector<SString> kept;
  kept.push_back(!lines.empty() && beginsWithNumber(text) ? lines[0] : SString("10"));
  enum { BEFORE_SEPARATOR, EXPECT_START, DEFINITIONS } state = BEFORE_SEPARATOR;
  for (size_t i = 1; i < lines.size(); i++) {
    const SString& line = lines[i];
    switch (state) {
      case BEFORE_SEPARATOR:
        // A definition met before any separator supplies the missing "---" itself, and no start
        // line is looked for after it.
        if (isDefinitionLine(line)) {
          kept.push_back("---");
          kept.push_back(line);
          state = DEFINITIONS;
        } else if (line.startsWith("n") && line.indexOf('=') >= 0) {
          kept.push_back(line);
        } else if (line == "---") {
          kept.push_back(line);
          state = EXPECT_START;
        }
        break;
      case EXPECT_START:
        if (line.startsWith("P")) {
          char last = line.c_str()[line.len() - 1];
          // Accepts a bare "P" or a line ending in a digit. The first line beginning with 'P' ends
          // the wait even when it is dropped.
          if (line.len() == 1 || (last >= '0' && last <= '9')) kept.push_back(line);
          state = DEFINITIONS;
        }
        break;
      case DEFINITIONS:
        if (isDefinitionLine(line)) kept.push_back(line);
        break;
    }
  }
  replaceText(genotype, joinLines(kept).c_str());
  return GENOPER_OK;
}
