// desktop/scene/szmatex/using_szmatex.h - UsingSzmatex, the mix-in of nodes that sway with a wind, and setWindSource over a subtree.
#pragma once

class INode3D;
class Szmatex;

class UsingSzmatex {
 public:
  // The own source, else the process-wide one.
  Szmatex& wind() const;

  Szmatex* windSource = nullptr;  // not owned; null: Szmatex::instance

 protected:
  ~UsingSzmatex() = default;
};

// The source of node (when it is a UsingSzmatex) and of all its descendants; null: the process-wide one.
void setWindSource(INode3D* node, Szmatex* wind);
