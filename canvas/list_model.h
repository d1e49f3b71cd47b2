// canvas/list_model.h - ListModel, a list of text lines that a multi-line label draws.
#pragma once

struct ListModelLine {
  const char* text;
  int length;
};

class ListModel {
 public:
  ListModel() = default;
  ListModel(const ListModel&) = delete;
  ListModel& operator=(const ListModel&) = delete;
  virtual ~ListModel() = default;

  virtual int count() = 0;
  // Null for an index outside 0 .. count() - 1; the record may be shared
  // between calls, so it is valid until the next one.
  virtual const ListModelLine* get(int index) = 0;
};
