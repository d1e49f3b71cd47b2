// sim/population/g_param.h - GParam, a group's property view whose group name is a fixed prefix followed by the group's name.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"

class TheGroup;

class GParam : public Param {
 public:
  GParam(const ParamEntry* table, TheGroup* group, const char* prefix);

  // Every group number gives prefix + the group's current name.
  const char* getGroupName(int g) override;

 private:
  SString prefix;
  SString cachedName;
  SString composedName;
  TheGroup* group;
};
