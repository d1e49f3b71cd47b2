// foundation/param/multi_param_loader.cpp - object headers, comments and includes of multi-object files.
#include "foundation/param/multi_param_loader.h"

#include "foundation/param/load_options.h"
#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include <cstring>

namespace {

// Reads past objects: a class without fields.
constexpr ParamEntry emptyTable[] = {
    {"Empty", 1, 0, "Empty", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(emptyTable));

const char* pathOf(VirtFILE* file) {
  const char* path = file ? file->VgetPath() : nullptr;
  return path ? path : "";
}

}  // namespace

MultiParamLoader::MultiParamLoader() : skipParam(emptyTable, nullptr) {}

MultiParamLoader::~MultiParamLoader() {
  closeFile();
  clearObjects();
}

void MultiParamLoader::reset() {
  status = Finished;
  breakFlags = OnError;
  closed = false;
  lineNumber = 0;
  skipParam.setup(emptyTable, nullptr);
}

void MultiParamLoader::addObject(const ExtObject& object) { objects.push(new ExtObject(object)); }

int MultiParamLoader::findObject(const ExtObject& object) {
  for (int k = 0; k < objects.size(); k++)
    if (*objects[k] == object) return k;
  return -1;
}

void MultiParamLoader::removeObject(const ExtObject& object) {
  int k = findObject(object);
  if (k < 0) return;
  delete objects[k];
  objects.remove(k);
}

void MultiParamLoader::clearObjects() {
  for (ExtObject* object : objects) delete object;
  objects.clear();
}

bool MultiParamLoader::openFile(const char* path) {
  closeFile();
  file = path ? Vfopen(path, "rb") : nullptr;
  ownsFile = file != nullptr;
  finishOpen();
  return file != nullptr;
}

void MultiParamLoader::setFile(VirtFILE* newFile) {
  closeFile();
  file = newFile;
  ownsFile = false;
  finishOpen();
}

void MultiParamLoader::deleteIncludedFiles() {
  // The first file on the stack is the caller's unless it was opened by name.
  for (int k = 0; k < includeStack.size(); k++)
    if (k > 0 || ownsFile) fclose(includeStack[k]);
  includeStack.clear();
}

void MultiParamLoader::finishOpen() {
  deleteIncludedFiles();
  unexpectedRun = 0;
  if (file) {
    status = Ready;
    closed = false;
  } else {
    errorText = "can't open file";
    status = OnError;
  }
}

void MultiParamLoader::closeFile() {
  if (file && ownsCurrentFile()) fclose(file);
  deleteIncludedFiles();
  file = nullptr;
  ownsFile = false;
  status = Finished;
  closed = true;
}

bool MultiParamLoader::closeCurrentAndPop() {
  int top = includeStack.size() - 1;
  if (top < 0) return false;
  fclose(file);  // included files are always the loader's
  file = includeStack[top];
  includeStack.remove(top);
  return true;
}

bool MultiParamLoader::run() {
  breakFlags |= OnError;
  for (;;) {
    int result = go();
    if (result == Finished) return true;
    if (result == OnError) {
      closeFile();
      return false;
    }
  }
}

SString MultiParamLoader::fileSuffix() {
  SString suffix;
  if (*pathOf(file)) suffix.sprintf(" in '%s'", pathOf(file));
  return suffix;
}

void MultiParamLoader::loadObjectInto(const ExtObject& target, bool warnUnknown) {
  if (!file) return;
  ExtObject held(target);  // target may be currentObject, which a load handler may replace
  Param temp;
  ParamInterface* param = held.getParamInterface(temp);
  if (!param) {
    param = &skipParam;
    warnUnknown = false;
  }
  LoadOptions options;
  options.warnUnknownFields = warnUnknown;
  options.abortFlag = &closed;
  options.lineNumber = &lineNumber;
  param->load(file, options);
  if (status != Finished) status = AfterObject;
}

void MultiParamLoader::skipObject() { loadObjectInto(ExtObject::uncounted(nullptr, &skipParam), false); }

bool MultiParamLoader::loadCurrent() {
  loadObjectInto(currentObject, true);
  return status == Finished || (breakFlags & AfterObject);
}

bool MultiParamLoader::handleUnknown() {
  if (!currentObject.isEmpty()) return loadCurrent();
  logPrintf("MultiParamLoader", "go", LOG_WARN, "Skipping object '%s'", objectName.c_str());
  skipObject();
  return status == Finished;
}

int MultiParamLoader::go() {
  if (status == OnError) {
    status = Finished;  // an open error is reported once
    return OnError;
  }
  if (status == Finished) return Finished;
  if (status == BeforeObject && loadCurrent()) return status;
  if (status == BeforeUnknown && handleUnknown()) return status;

  SString line;
  while (status != Finished && file) {
    if (!loadSStringLine(file, line)) {
      if (closeCurrentAndPop()) continue;
      break;
    }
    lineNumber++;
    if (line.c_str()[0] == '#') {
      unexpectedRun = 0;
      if (line.startsWith("#include")) {
        includeLine(line);
        continue;
      }
      status = OnComment;
      if (breakFlags & OnComment) {
        comment = line.substr(1);
        return OnComment;
      }
      continue;
    }
    SString trimmed = line.trim();
    if (trimmed.len() == 0) {
      unexpectedRun = 0;
      continue;
    }
    if (trimmed.len() >= 2 && trimmed.c_str()[trimmed.len() - 1] == ':') {
      unexpectedRun = 0;
      objectName = trimmed.substr(0, trimmed.len() - 1);
      currentObject.reset();
      bool found = false;
      for (ExtObject* object : objects)
        if (objectName == object->getClassName()) {
          currentObject = *object;
          found = true;
          break;
        }
      if (found) {
        status = BeforeObject;
        if ((breakFlags & BeforeObject) || loadCurrent()) return status;
      } else {
        status = BeforeUnknown;
        if ((breakFlags & BeforeUnknown) || handleUnknown()) return status;
      }
      continue;
    }
    if (unexpectedRun == 0) {
      SString where;
      if (*pathOf(file)) where.sprintf(" while reading '%s'", pathOf(file));
      logPrintf("MultiParamLoader", "go", LOG_WARN, "Ignored unexpected line %d%s", lineNumber, where.c_str());
    } else if (unexpectedRun == 1) {
      logPrintf("MultiParamLoader", "go", LOG_WARN, "The following line(s) were also unexpected and were ignored");
    }
    unexpectedRun++;
  }
  if (status != Finished) closeFile();
  return Finished;
}

void MultiParamLoader::includeLine(const SString& line) {
  const char* text = line.c_str();
  const char* open = strchr(text, '"');
  const char* close = open ? strchr(open + 1, '"') : nullptr;
  if (!close) {
    const char* path = pathOf(file);
    logPrintf("MultiParamLoader", "go", LOG_WARN, "invalid \"%s\"%s%s", text, *path ? " in " : "", path);
    return;
  }
  include(SString(open + 1, static_cast<int>(close - open - 1)));
}

void MultiParamLoader::include(const SString& name) {
  const char* current = pathOf(file);
  const char* slash = strrchr(current, '/');
  SString path;
  if (slash) path = SString(current, static_cast<int>(slash - current + 1));
  path += name;
  for (VirtFILE* suspended : includeStack)
    if (path == pathOf(suspended)) {
      logPrintf("MultiParamLoader", "include", LOG_WARN, "circular reference ignored (\"%s\")", name.c_str());
      return;
    }
  if (includeStack.size() >= MAX_INCLUDE_DEPTH) {
    logPrintf("MultiParamLoader", "include", LOG_ERROR, "more than %d nested includes, \"%s\" ignored",
              MAX_INCLUDE_DEPTH, path.c_str());
    return;
  }
  VirtFILE* opened = Vfopen(path.c_str(), "rb");
  if (!opened) {
    logPrintf("MultiParamLoader", "include", LOG_WARN, "\"%s\" not found", path.c_str());
    return;
  }
  includeStack.push(file);
  file = opened;
}
