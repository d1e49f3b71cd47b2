// foundation/param/param_load_save.cpp - the multi-line text object format: ParamInterface::save, saveField, load.
//
// Escaping: the writer puts a backslash before every "~" and nothing else; the
// reader turns every "\~" back into "~" and keeps all other backslashes, so any
// run of backslashes before a tilde reads back as written. A block whose text
// ends in a backslash gets a carriage return before its closing "~" (readers
// drop CRs from blocks), so that the last backslash cannot escape the tilde.
#include "foundation/param/param_interface.h"

#include "foundation/log/log.h"
#include "foundation/files/string_file.h"
#include "foundation/value/value_serializer_hook.h"
#include "foundation/files/virt_file.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLongestPlainValue = 50;
const char kSerializedPrefix[] = "@Serialized:";

const char* pathOf(VirtFILE* file) {
  const char* path = file->VgetPath();
  return path ? path : "";
}

// " while reading from 'path'" (with " (line n)" when counting), or "" without a path.
SString whileReading(VirtFILE* file, const int* lineNumber) {
  SString suffix;
  const char* path = pathOf(file);
  if (!*path) return suffix;
  suffix.sprintf(" while reading from '%s'", path);
  if (lineNumber) {
    SString line;
    line.sprintf(" (line %d)", *lineNumber);
    suffix += line;
  }
  return suffix;
}

// Reads up to a "~" that does not directly follow a backslash (consumed, not
// kept); false at the end of input. Backslashes are kept.
bool readUntilTilde(VirtFILE* file, SString& text) {
  text = "";
  int previous = 0;
  for (;;) {
    int c = file->Vgetc();
    if (c < 0) return false;
    if (c == '~' && previous != '\\') return true;
    text += static_cast<char>(c);
    previous = c;
  }
}

// Every "\~" becomes "~"; other backslashes stay. SString::unquoteTilde pairs
// backslashes instead, which would read the written form of "\~" as "\\~".
void unescapeTildes(SString& text) {
  const char* p = strstr(text.c_str(), "\\~");
  if (!p) return;
  SString out;
  out.reserve(text.len());
  for (p = text.c_str(); *p; p++)
    if (!(p[0] == '\\' && p[1] == '~')) out += *p;
  text = std::move(out);
}

int countLines(const SString& text) {
  int lines = 1;
  for (const char* p = text.c_str(); (p = strchr(p, '\n')) != nullptr; p++) lines++;
  return lines;
}

}  // namespace

bool ParamInterface::save(VirtFILE* file, const char* header, bool force) {
  if (!file) {
    logPrintf("ParamInterface", "save", LOG_ERROR, "No file to write to");
    return true;
  }
  const char* name = header ? header : getName();
  bool withHeader = name && *name;
  bool failed = false;
  if (withHeader) failed |= file->Vputs(name) < 0 || file->Vputs(":\n") < 0;
  for (int i = 0; i < getPropCount() && getId(i); i++) failed |= saveField(file, i, getId(i), force);
  if (withHeader) failed |= file->Vputc('\n') < 0;
  return failed;
}

bool ParamInterface::saveField(VirtFILE* file, int i, const char* id, bool force) {
  if (!file) {
    logPrintf("ParamInterface", "saveField", LOG_ERROR, "No file to write to");
    return true;
  }
  if (!checkIndex(i, "ParamInterface", "saveField")) return true;
  char letter = typeLetter(i);
  if (((getFlags(i) & PARAM_NOTSAVED) && !force) || letter == 'p') return false;
  SString value;
  if (letter == 'x' || letter == 'o') {
    value = kSerializedPrefix;
    value += serializeValue(get(i), 0);
  } else {
    value = getText(i);
  }
  value.quoteTilde();
  bool failed = file->Vputs(id ? id : "") < 0 || file->Vputc(':') < 0;
  if (value.len() > kLongestPlainValue || strpbrk(value.c_str(), "\n\r")) {
    failed |= file->Vputs("~\n") < 0 || file->Vputs(value.c_str()) < 0;
    if (value.len() > 0 && value.c_str()[value.len() - 1] == '\\') failed |= file->Vputc('\r') < 0;
    failed |= file->Vputs("~\n") < 0;
  } else {
    failed |= file->Vputs(value.c_str()) < 0 || file->Vputc('\n') < 0;
  }
  return failed;
}

int ParamInterface::load(VirtFILE* file, LoadOptions& options) {
  if (!file) {
    logPrintf("ParamInterface", "load", LOG_ERROR, "No file to read from");
    return 0;
  }
  int propCount = getPropCount();
  std::vector<bool> seen(propCount > 0 ? propCount : 0, false);
  int unexpected = 0;
  int fieldsSet = 0;
  ExtValue ignoredResult;  // procedures may write a result even when none is asked for
  int beforeLoad = findId("beforeLoad");
  if (beforeLoad >= 0) call(beforeLoad, nullptr, &ignoredResult);

  SString line, block, scratch;
  while (!(options.abortFlag && *options.abortFlag)) {
    if (!loadSStringLine(file, line)) break;
    if (options.lineNumber) ++*options.lineNumber;
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t') p++;
    if (!*p) break;
    if (*p == '#') {
      unexpected = 0;
      continue;
    }
    const char* colon = strchr(p, ':');
    if (!colon) {
      if (unexpected == 0) {
        SString where;
        if (options.lineNumber)
          where.sprintf("%d", *options.lineNumber);
        else
          where.sprintf("'%s'", line.c_str());
        logPrintf("ParamInterface", "load", LOG_WARN, "Ignored unexpected line %s while reading object '%s'",
                  where.c_str(), getName());
      } else if (unexpected == 1) {
        logPrintf("ParamInterface", "load", LOG_WARN, "The following line(s) were also unexpected and were ignored");
      }
      unexpected++;
      continue;
    }
    unexpected = 0;
    int idLength = static_cast<int>(colon - p);
    int i = idLength > 0 ? findIdN(p, idLength) : -1;
    const char* value = colon + 1;
    bool isBlock = *value == '~';
    bool ignored = i < 0 || (getFlags(i) & PARAM_NOTLOADED);

    if (i >= 0) {
      if (seen[i])
        logPrintf("ParamInterface", "load", LOG_WARN, "Multiple '%s.%s' properties found%s", getName(), getId(i),
                  whileReading(file, options.lineNumber).c_str());
      seen[i] = true;
    } else if (options.warnUnknownFields) {
      logPrintf("ParamInterface", "load", LOG_WARN, "Ignored unknown property '%s.%s'", getName(),
                SString(p, idLength).c_str());
    }

    if (!isBlock) {
      if (ignored) continue;
      SString text(value);
      unescapeTildes(text);
      set(i, text, false);
      fieldsSet++;
      continue;
    }

    int firstLine = options.lineNumber ? *options.lineNumber + 1 : 0;
    if (!readUntilTilde(file, block)) {
      SString field;
      if (ignored)
        field.sprintf("unknown property of '%s'", getName());
      else
        field = describeProperty(i);
      SString suffix;
      if (*pathOf(file)) suffix.sprintf(" while reading from '%s'", pathOf(file));
      logPrintf("ParamInterface", "load", LOG_WARN, "Closing '~' (tilde) not found in %s%s", field.c_str(),
                suffix.c_str());
    } else {
      loadSStringLine(file, scratch);  // the rest of the closing line
    }
    int blockLines = countLines(block);
    if (!ignored) {
      block.removeCR();
      unescapeTildes(block);
      if (options.lineNumber && (getFlags(i) & PARAM_SCRIPTTEXT)) {
        SString marked;
        marked.sprintf("@file %s\n@line %d\n", pathOf(file), firstLine);
        block = marked + block;
      }
    }
    if (options.lineNumber) *options.lineNumber += blockLines;
    if (ignored) continue;
    set(i, block, false);
    fieldsSet++;
  }

  int afterLoad = findId("afterLoad");
  if (afterLoad >= 0) call(afterLoad, nullptr, &ignoredResult);
  return fieldsSet;
}

int ParamInterface::loadFromFile(int format, VirtFILE* file, LoadOptions* options) {
  LoadOptions defaults;
  LoadOptions& used = options ? *options : defaults;
  switch (format) {
    case 0: return load(file, used);
    case 1: {
      if (!file) {
        logPrintf("ParamInterface", "loadFromFile", LOG_ERROR, "No file to read from");
        return -1;
      }
      if (dynamic_cast<StringFILE*>(file)) {
        // The whole text, read without moving the file: offset tells where the line ended.
        long position = file->Vtell();
        SString text;
        file->Vseek(0, SEEK_SET);
        loadSStringFromVirtFILE(file, text);
        file->Vseek(position, SEEK_SET);
        used.offset += static_cast<int>(position);
        return loadSingleLine(text, used);
      }
      SString line;
      if (!loadSStringLine(file, line)) return -1;
      used.offset = 0;
      return loadSingleLine(line, used);
    }
    default: return -1;
  }
}

int ParamInterface::loadFromString(int format, const SString& text, LoadOptions* options) {
  LoadOptions defaults;
  LoadOptions& used = options ? *options : defaults;
  switch (format) {
    case 0: {
      std::string copy(text.c_str(), static_cast<size_t>(text.len()));
      StringFILE file(copy);
      return load(&file, used);
    }
    case 1: return loadSingleLine(text, used);
    default: return -1;
  }
}
