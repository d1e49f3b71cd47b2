// canvas/selection_group.cpp - SelectionGroup, keeps the selections of one model's views in step.
#include "canvas/selection_group.h"

#include <algorithm>

#include "canvas/select_interface.h"
#include "foundation/containers/callback_node.h"
#include "model/model.h"

namespace {

// A group's registration in one member's changed list.
class MemberNode : public CallbackNode {
 public:
  using Handler = void (*)(void* group, SelectInterface* source);
  MemberNode(Handler handler, void* group, SelectInterface* member)
      : handler(handler), group(group), member(member) {}

  void action(intptr_t) override { handler(group, member); }
  // Compares the three fields by address, so leave can name an earlier registration by building a
  // fresh node with the same handler, group and member. The dynamic_cast gives null for a node of
  // another class, which then does not match.
  bool equals(const CallbackNode* other) const override {
    auto* same = dynamic_cast<const MemberNode*>(other);
    return same && same->handler == handler && same->group == group && same->member == member;
  }

 private:
  Handler handler;
  void* group;
  SelectInterface* member;
};

}  // namespace

// Each pass takes the last member and leave erases it, so both loops end. The nodes hold a raw
// pointer to this group, so they have to be off the members' lists before it goes.
SelectionGroup::~SelectionGroup() {
  while (!elementSide.empty()) removeSelection(elementSide.back());
  while (!genotypeSide.empty()) removeGenotypeSelection(genotypeSide.back());
}

void SelectionGroup::join(std::vector<SelectInterface*>& list, SelectInterface* s,
                          void (*onChange)(void*, SelectInterface*)) {
  // Null and a selection already in this list are ignored; a second registration would run the
  // handler twice for one change.
  if (!s || std::find(list.begin(), list.end(), s) != list.end()) return;
  list.push_back(s);
  s->changed.add(new MemberNode(onChange, this, s));
  s->destroyed.add(new MemberNode(memberGone, this, s));
}

void SelectionGroup::leave(std::vector<SelectInterface*>& list, SelectInterface* s,
                           void (*onChange)(void*, SelectInterface*)) {
  auto it = std::find(list.begin(), list.end(), s);
  if (it == list.end()) return;
  // s is a pointer passed by value, so it stays usable after its entry is erased, even when the
  // caller passed list.back().
  list.erase(it);
  s->changed.removeMatching(new MemberNode(onChange, this, s));
  s->destroyed.removeMatching(new MemberNode(memberGone, this, s));
}

// The node does not tell which side the member was on, so both are tried; leave returns at once
// for a list without it.
void SelectionGroup::memberGone(void* groupData, SelectInterface* member) {
  auto* group = static_cast<SelectionGroup*>(groupData);
  group->removeSelection(member);
  group->removeGenotypeSelection(member);
}

void SelectionGroup::addSelection(SelectInterface* s) { join(elementSide, s, elementSideChanged); }
void SelectionGroup::removeSelection(SelectInterface* s) { leave(elementSide, s, elementSideChanged); }
void SelectionGroup::addGenotypeSelection(SelectInterface* s) { join(genotypeSide, s, genotypeSideChanged); }
void SelectionGroup::removeGenotypeSelection(SelectInterface* s) { leave(genotypeSide, s, genotypeSideChanged); }

void SelectionGroup::setModel(Model* m) {
  model = m;
  // The cached reverse map was made from the previous model's map; the next element-side change
  // that needs it builds it anew.
  reverseBuilt = false;
}

void SelectionGroup::selectAllExcept(const std::vector<SelectInterface*>& list, const MultiRange& selection,
                                     const SelectInterface* source) {
  // notify is false, so a member taking the selection does not start another round through this
  // group.
  for (SelectInterface* s : list)
    if (s != source) s->setSelection(selection, false);
}

void SelectionGroup::elementSideChanged(void* groupData, SelectInterface* source) {
  auto* group = static_cast<SelectionGroup*>(groupData);
  MultiRange copy = source->getSelection();
  selectAllExcept(group->elementSide, copy, source);
  if (!group->model || group->genotypeSide.empty()) return;
  if (!group->reverseBuilt) {
    group->reverse.clear();
    group->reverse.addReversed(group->model->getMap());
    group->reverseBuilt = true;
  }
  selectAllExcept(group->genotypeSide, group->reverse.map(copy), nullptr);
}

void SelectionGroup::genotypeSideChanged(void* groupData, SelectInterface* source) {
  auto* group = static_cast<SelectionGroup*>(groupData);
  if (!group->model) return;
  MultiRange copy = source->getSelection();
  selectAllExcept(group->genotypeSide, copy, source);
  if (group->elementSide.empty()) return;
  // The model's map already runs from genotype positions to model codes, so this direction needs
  // no reversed copy. The source is on the other side, hence no member is left out.
  selectAllExcept(group->elementSide, group->model->getMap().map(copy), nullptr);
}
