// sim/population/the_library.cpp - TheLibrary, the base of the gene pool and population libraries: owned groups in order.
#include "sim/population/the_library.h"

#include "sim/population/the_group.h"

TheLibrary::TheLibrary(Simulator* simulator, const ParamEntry* memberTable)
    : memberView(memberTable), simulator(simulator) {}

void TheLibrary::appendGroup(TheGroup* group) {
  group->index = size();
  group->library = this;
  add(group);
}

void TheLibrary::removeGroupEntry(int position) {
  remove(position);
  for (int i = 0; i < size(); i++) getGroup(i)->index = i;
}

ParamInterface* TheLibrary::getGroupParam(int index) {
  TheGroup* group = getGroup(index);
  return group ? &group->getParam() : nullptr;
}
