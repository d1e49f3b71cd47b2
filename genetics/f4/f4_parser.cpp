// genetics/f4/f4_parser.cpp - the f4 reader: closing search, links and the tree builder.
#include "genetics/f4/f4_parser.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "genetics/f4/f4_node.h"
#include "genetics/geno_operators.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace {

bool opensGroup(char c) { return c == '(' || c == '<' || c == '#'; }

// The closing search for every start position at once. A search for c from p
// returns p when text[p] is c; an opener ("(", "<", "#") that is not the last
// character makes it search for its own closer after it and go on after that
// closer, or three characters further when there is none; anything else moves
// it on by one. Filling the answers from the end makes every search a lookup:
// searched one by one, nested groups cost quadratic and unclosed ones
// exponential time.
class ClosingIndex {
 public:
  ClosingIndex(const char* text, int length)
      : text(text), length(length), gt((size_t)length + 1, -1), paren((size_t)length + 1, -1),
        bracket((size_t)length + 1, -1) {
    for (int p = length - 1; p >= 0; p--) {
      char c = text[p];
      bool opens = opensGroup(c) && p < length - 1;
      int next = p + 1;
      if (opens) {
        int inner = (c == '(' ? paren : gt)[(size_t)p + 1];
        next = inner >= 0 ? inner + 1 : p + 3;
      }
      auto answer = [&](std::vector<int>& answers, char closing) {
        answers[(size_t)p] = c == closing ? p : (next < length ? answers[(size_t)next] : -1);
      };
      answer(gt, '>');
      answer(paren, ')');
      answer(bracket, ']');
    }
  }

  // Absolute index of the closing character found from p, or -1.
  int find(int p, char closing) const {
    if (p >= length) return -1;
    if (closing == '>') return gt[(size_t)p];
    if (closing == ')') return paren[(size_t)p];
    if (closing == ']') return bracket[(size_t)p];
    while (p < length) {
      char c = text[p];
      if (c == closing) return p;
      if (opensGroup(c) && p < length - 1) {
        int inner = (c == '(' ? paren : gt)[(size_t)p + 1];
        p = inner >= 0 ? inner + 1 : p + 3;
      } else {
        p++;
      }
    }
    return -1;
  }

  // f4_findClosing over the text from `from` to the end.
  int offset(int from, char closing) const {
    int found = find(from, closing);
    return found >= 0 ? found - from : 1;
  }

 private:
  const char* text;
  int length;
  std::vector<int> gt, paren, bracket;  // answers of the searches for '>', ')' and ']'
};

// ":" sign property ":".
bool isPropertyToken(const char* text, int available) {
  return available >= 4 && text[3] == ':' && (text[1] == '+' || text[1] == '-') &&
         (text[2] == '!' || text[2] == '=' || text[2] == '/');
}

f4_Node* newNode(const std::string& name, f4_Node* parent, int position) {
  assert(parent && parent->childCount() < 2);
  return new f4_Node(name, parent, position);
}

f4_Node* newNode(char name, f4_Node* parent, int position) { return newNode(std::string(1, name), parent, position); }

// ":" number "]" right at text; the position after it, or null.
const char* parseWeightAndClose(const char* text, double& weight) {
  if (*text != ':') return nullptr;
  ExtValue number;
  const char* end = number.parseNumber(text + 1, TypeFloat);
  if (!end || *end != ']') return nullptr;
  weight = number.getDouble();
  return end + 1;
}

}  // namespace

int f4_findClosing(const char* text, int length, char closing) {
  if (!text || length <= 0) return 1;
  return ClosingIndex(text, length).offset(0, closing);
}

const char* f4_parseNumericLink(const char* text, int& offset, double& weight) {
  if (!text || *text != '[') return nullptr;
  ExtValue number;
  const char* end = number.parseNumber(text + 1, TypeInt);
  if (!end) return nullptr;
  double w = 0;
  const char* after = parseWeightAndClose(end, w);
  if (!after) return nullptr;
  offset = number.getInt();
  weight = w;
  return after;
}

const char* f4_parseNamedLink(const char* text, SString& className, double& weight) {
  className = "";
  if (!text || *text != '[') return nullptr;
  const char* cursor = text + 1;
  NeuroClass* cls = GenoOperators::matchNeuroClassPrefix(cursor);
  if (!cls) return nullptr;
  className = cls->getName();
  return parseWeightAndClose(cursor, weight);
}

int f4_parseRec(const char* text, int start, f4_Node* parent) {
  if (!parent) {
    logPrintf("f4_Node", "f4_parseRec", LOG_ERROR, "no parent node to parse into");
    return 1;
  }
  int length = text ? (int)strlen(text) : 0;
  if (start < 0 || start >= length) return 1;
  ClosingIndex closing(text, length);

  // A "#" or "<" whose body is being read, and where its continuation starts.
  struct OpenGroup {
    f4_Node* group;
    int restStart;
  };
  std::vector<OpenGroup> open;
  int i = start;
  f4_Node* p = parent;  // the next node goes under p
  while (true) {
    // One chain: nodes under p until a ">" or the end of the text.
    int chainEnd = length;  // the ">" that ended it, length at the text end
    while (i < length && chainEnd == length) {
      char c = text[i];
      switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
          i++;
          break;
        case '#':
        case '<': {
          int bodyStart = i + 1;
          int count = 1;
          if (c == '#') {
            ExtValue number;
            if (const char* end = number.parseNumber(text + i + 1, TypeInt)) {
              count = number.getInt();
              bodyStart = (int)(end - text);
            }
          }
          f4_Node* group = newNode(c, p, i);
          group->ivalue = c == '#' ? count : 0;
          if (bodyStart >= length) return 1;
          open.push_back({group, i + closing.offset(i + 1, '>') + 2});
          p = group;
          i = bodyStart;
          break;
        }
        case '>':
          newNode('>', p, i);
          chainEnd = i;
          break;
        case ':': {
          if (!isPropertyToken(text + i, length - i)) return i + 2;
          f4_Node* property = newNode(':', p, i);
          property->ivalue = text[i + 2];
          property->ivalue2 = text[i + 1] == '+' ? 1 : 0;
          i += 2 + closing.offset(i + 1, ':');
          p = property;
          break;
        }
        case '@':
        case '|':
          if (!p->is('N')) return i + 1;
          p = newNode(c, p, i);
          i++;
          break;
        case 'N':
          // "N:" starts a class name unless a whole property token follows:
          // "N:Ch:+!:" is the class Ch with a property, "N:NN:N" two neurons
          // N, as the writer writes them.
          if (i + 1 < length && text[i + 1] == ':' && !isPropertyToken(text + i + 1, length - i - 1)) {
            // "N:" and the longest class name after it ("" when none matches).
            const char* cursor = text + i + 2;
            NeuroClass* cls = GenoOperators::matchNeuroClassPrefix(cursor);
            p = newNode(cls ? cls->getName().c_str() : "", p, i);
            i = (int)(cursor - text);
          } else {
            p = newNode('N', p, i);
            i++;
          }
          break;
        case '[': {
          f4_Node* link = newNode('[', p, i);
          int offset = 0;
          double weight = 0;
          SString className;  // of the named form, kept when it fails
          if (f4_parseNumericLink(text + i, offset, weight)) {
            link->ivalue = f4_Node::kLinkRelative;
            link->ivalue2 = offset;
            link->fvalue = weight;
          } else if (f4_parseNamedLink(text + i, className, weight)) {
            link->ivalue = f4_Node::kLinkSensor;
            link->svalue = className.c_str();
            link->fvalue = weight;
          } else {
            link->ivalue = f4_Node::kLinkUnreadable;
            link->svalue = className.c_str();
          }
          i += 2 + closing.offset(i + 1, ']');
          p = link;
          break;
        }
        default:
          p = newNode(c, p, i);
          i++;
      }
    }
    if (chainEnd == length && !p->is('>')) newNode('>', p, length - 1);

    // The chain ended a group's body (or a continuation): go on after the
    // innermost open group, never before what was already read.
    bool resumed = false;
    while (!open.empty() && !resumed) {
      OpenGroup g = open.back();
      open.pop_back();
      int rest = std::max(g.restStart, chainEnd + 1);
      if (rest < length) {
        i = rest;
        p = g.group;
        resumed = true;
      } else {
        newNode('>', g.group, length - 1);
      }
    }
    if (!resumed) return 0;
  }
}

f4_Node* f4_parseGenotype(const char* text) {
  f4_Node* root = new f4_Node("?", nullptr, -1);
  if (f4_parseRec(text, 0, root) != 0 || !root->child1) {
    delete root;
    return nullptr;
  }
  return root->child1;
}
