// canvas/multibuf_list_model.cpp - MultibufListModel, the complete lines of a line queue as a list model.
#include "canvas/multibuf_list_model.h"

const ListModelLine* MultibufListModel::get(int index) {
  const TextBuffer* buffer = line(index);
  if (!buffer)
    return nullptr;
  current.text = buffer->data ? buffer->data : "";
  current.length = buffer->used;
  return &current;
}
