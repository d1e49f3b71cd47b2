// desktop/gui/controls/gui_edge_layout.cpp - sizing the three chains and placing them at the edges.
#include "desktop/gui/controls/gui_edge_layout.h"

GUIEdgeLayout::GUIEdgeLayout() {
  passThrough = true;
  addChild(&startChain);
  addChild(&secondChain);
  addChild(&endChain);
}

// The embedded chains go before the base would release them.
GUIEdgeLayout::~GUIEdgeLayout() { removeAllChildren(); }

void GUIEdgeLayout::layoutChildren() {
  GUIControl::layoutChildren();
  for (GUIChainLayout* chain : {&startChain, &secondChain, &endChain}) {
    chain->spacing = spacing;
    chain->setSize(chain->getWidth(), getHeight());
    chain->layoutChildren();
    chain->needsLayout = false;
  }
  startChain.setPosition(0, 0);
  secondChain.setPosition(0, 0);
  endChain.setPosition(getWidth() - endChain.getWidth(), 0);
}
