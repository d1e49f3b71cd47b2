// viewer/style/style_launches.h - StyleLaunches, the cached launches through which the viewer calls a style's functions.
//
// A variant launch is kept under style_element_action and tries the names of
// styleFunctionNames; a named launch is kept under its function name, apart
// from the variants (whose keys read like function names). Launches
// live as long as the cache; a changed style code makes them compile again.
#pragma once

#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include <memory>
#include <string>
#include <unordered_map>

class VMachine;
class VMCode;
class VMLaunchCode;

class StyleLaunches {
 public:
  // code: the style's code, the launches' parent; neither is owned.
  StyleLaunches(VMCode* code, VMachine* vm);
  ~StyleLaunches();
  StyleLaunches(const StyleLaunches&) = delete;
  StyleLaunches& operator=(const StyleLaunches&) = delete;

  VMLaunchCode* variantLaunch(const SString& style, const SString& elementStyle, const char* action);
  VMLaunchCode* namedLaunch(const SString& functionName);
  // Run the launch when its function exists: callLaunch through the machine's
  // execute, runLaunch through invoke (with a result cell). False when nothing ran.
  bool callLaunch(VMLaunchCode* launch);
  bool runLaunch(VMLaunchCode* launch);
  // callLaunch with the arguments pushed first to last and dropped after the run.
  bool callLaunch(VMLaunchCode* launch, const ExtValue* arguments, int count);

 private:
  VMCode* code;
  VMachine* vm;
  using Launches = std::unordered_map<std::string, std::unique_ptr<VMLaunchCode>>;
  Launches variants, named;
};
