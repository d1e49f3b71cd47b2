// foundation/value/vector_operations.cpp - the script Vector's operations that value arithmetic needs.
#include "foundation/value/vector_operations.h"

#include "foundation/process_hooks.h"
#include <atomic>

namespace {
std::atomic<const VectorOperations*> installed{nullptr};
}

void setVectorOperations(const VectorOperations* operations) { installed.store(operations); }

const VectorOperations* getVectorOperations() { return installed.load(); }
