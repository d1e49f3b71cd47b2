// genetics/fH/fh_connection_handle.h - fH_ConnectionHandle, an fH handle that joins the neurons nearest to its ends.
#pragma once

#include "genetics/fH/fh_handle.h"

class fH_ConnectionHandle : public fH_Handle {
 public:
  fH_ConnectionHandle(int dimensions, int begin, int end);
  double distance(const fH_Handle& other) const override;
};
