// viewer/style/ssg_node.h - SSGNode, a script object holding one scene-graph node.
//
// The object holds one library reference on its node, so the node lives at
// least as long as a script keeps the object.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_value.h"

class Param;
class ssgEntity;

class SSGNode : public DestrBase {
 public:
  explicit SSGNode(ssgEntity* node);
  ~SSGNode() override;

  ssgEntity* getNode() const { return node; }

  // A counted value of class "SSGNode" over node; a null object without node.
  static ExtValue makeValue(ssgEntity* node);
  // The node of an "SSGNode" value, else null.
  static ssgEntity* nodeOf(const ExtValue& value);
  static Param& getStaticParam();

 private:
  ssgEntity* node;
};
