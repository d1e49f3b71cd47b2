// desktop/gui/controls/gui_edge_layout.h - GUIEdgeLayout, a bar of three chains: two from the left edge, one ending at the right edge.
#pragma once

#include "desktop/gui/controls/gui_chain_layout.h"

class GUIEdgeLayout : public GUIControl {
 public:
  GUIEdgeLayout();
  ~GUIEdgeLayout() override;

  // Each chain gets the bar's height and spacing and is laid out at once, so its width is known.
  void layoutChildren() override;

  GUIChainLayout startChain;   // at the left edge
  GUIChainLayout secondChain;  // also at the left edge, not centred
  GUIChainLayout endChain;     // ends at the right edge
  float spacing = 1.0f;        // handed to the chains
};
