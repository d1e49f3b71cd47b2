// sim/population/g_param.cpp - GParam, a group's property view whose group name is a fixed prefix followed by the group's name.
#include "sim/population/g_param.h"

#include "sim/population/the_group.h"

GParam::GParam(const ParamEntry* table, TheGroup* group, const char* prefix)
    : Param(table, group), prefix(prefix), composedName(prefix), group(group) {}

const char* GParam::getGroupName(int) {
  if (!(group->name == cachedName)) {
    cachedName = group->name;
    composedName = prefix;
    composedName += cachedName;
  }
  return composedName.c_str();
}
