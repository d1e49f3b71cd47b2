// desktop/scene/szmatex/using_szmatex.cpp - UsingSzmatex and setWindSource.
#include "desktop/scene/szmatex/using_szmatex.h"

#include "desktop/scene/inode3d.h"
#include "desktop/scene/szmatex/szmatex.h"

Szmatex& UsingSzmatex::wind() const { return windSource ? *windSource : Szmatex::instance(); }

// Nodes that do not use wind are passed over, but their children are still visited. Children
// attached later keep their own source until this runs again.
void setWindSource(INode3D* node, Szmatex* wind) {
  if (!node) return;
  if (auto* user = dynamic_cast<UsingSzmatex*>(node)) user->windSource = wind;
  for (int i = 0; i < node->childCount(); i++) setWindSource(node->getChild(i), wind);
}
