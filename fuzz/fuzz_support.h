// fuzz/fuzz_support.h - what the fuzz targets share: the process set-up and the input as text.
#pragma once

#include "foundation/text/sstring.h"
#include <cstddef>
#include <cstdint>

// Once per process: the divide-by-zero trap on, as in the programs, and HOME
// pointed at a fresh temporary folder, so nothing a target runs can reach the
// user's files. Returns true, for use as a static initializer.
bool fuzzSetUp();

// The input as text, zero bytes included (readers that take a length must
// cope with them), cut after maxLength bytes (longer inputs only slow the
// search down).
SString fuzzText(const uint8_t* data, size_t size, size_t maxLength = 1 << 16);
// The same, also cut at the first zero byte: only for a reader that takes a C
// string, whose harness says so.
SString fuzzCText(const uint8_t* data, size_t size, size_t maxLength = 1 << 16);
