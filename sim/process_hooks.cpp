// sim/process_hooks.cpp - the per-thread pointers of sim declared in process_hooks.h.
#include "sim/process_hooks.h"

namespace {

thread_local GenMan* currentGenMan = nullptr;

}  // namespace

GenMan* getCurrentGenMan() { return currentGenMan; }

GenMan* setCurrentGenMan(GenMan* manager) {
  GenMan* previous = currentGenMan;
  currentGenMan = manager;
  return previous;
}
