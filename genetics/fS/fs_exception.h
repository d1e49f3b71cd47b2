// genetics/fS/fs_exception.h - fS_Exception, a fault in an fS genotype text and where it lies.
//
// The fS classes throw it from deep inside parsing and building; the entry
// points (the converter, the operators) catch it, log it and report failure,
// so it never leaves the encoding.
#pragma once

#include <stdexcept>
#include <string>

class fS_Exception : public std::runtime_error {
 public:
  // position: 0-based character of the genotype text, 0 when the fault belongs to no place.
  fS_Exception(const std::string& message, int position) : std::runtime_error(message), position(position) {}

  int position;
};
