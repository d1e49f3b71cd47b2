// desktop/windows/vr/vr_help_topic.h - VRHelpTopic, one page of the controller help: a text and the inputs it labels.
#pragma once

#include <string>
#include <vector>

struct VRHelpEntry {
  enum Style { Button = 0, Pulse = 1, Beat = 2, Stick = 3 };
  int input;
  int style;
  std::string label;
};

struct VRHelpTopic {
  std::string title;
  std::string body;  // markup with "<b>"
  std::vector<VRHelpEntry> entries;
};
