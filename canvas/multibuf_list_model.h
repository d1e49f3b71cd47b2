// canvas/multibuf_list_model.h - MultibufListModel, the complete lines of a line queue as a list model.
#pragma once

#include "canvas/list_model.h"
#include "cli/line_queue.h"

class MultibufListModel : public ListModel, public LineQueue {
 public:
  int count() override { return lineCount(); }
  // One record serves every call.
  const ListModelLine* get(int index) override;

 private:
  ListModelLine current{"", 0};
};
