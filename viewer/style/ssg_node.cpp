// viewer/style/ssg_node.cpp - SSGNode, a script object holding one scene-graph node.
#include "viewer/style/ssg_node.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include <plib/ssg.h>

namespace {

constexpr ParamEntry ssgNodeTable[] = {
    {"SSGNode", 1, 0, "SSGNode", "SSG Scene Graph Node.", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(ssgNodeTable));

}  // namespace

SSGNode::SSGNode(ssgEntity* node) : node(node) {
  // The reference taken here is the one the destructor gives back. A null node is allowed, and the
  // prototype in getStaticParam relies on that.
  if (node) node->ref();
}

SSGNode::~SSGNode() {
  ssgDeRefDelete(node);
}

Param& SSGNode::getStaticParam() {
  static SSGNode prototype(nullptr);
  static Param param(ssgNodeTable, static_cast<DestrBase*>(&prototype));
  return param;
}

ExtValue SSGNode::makeValue(ssgEntity* node) {
  ExtValue value;
  value.setObject(node ? ExtObject::refCounted(new SSGNode(node), &getStaticParam()) : ExtObject());
  return value;
}

ssgEntity* SSGNode::nodeOf(const ExtValue& value) {
  void* target = value.getObjectTarget("SSGNode", false);
  // The untyped target is read back as DestrBase, the type getStaticParam also hands over, and
  // only then narrowed to SSGNode. A direct cast would be right only if both addresses happened to
  // agree.
  return target ? static_cast<SSGNode*>(static_cast<DestrBase*>(target))->node : nullptr;
}
