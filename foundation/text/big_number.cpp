// foundation/text/big_number.cpp - fixed-size unsigned big integers for exact decimal digit generation.
#include "foundation/text/big_number.h"

#include <cassert>

namespace {

// Does unsigned arithmetic on numbers held as 32-bit blocks, carrying from block to block, mostly
// through 64-bit intermediates. Between operations a number stays trimmed: its highest counted
// block is nonzero and zero has length 0, which compare and the division rely on. Powers of ten
// are multiplied together from two constant tables. Operations that overwrite their own operand
// either build the result in a temporary or read each block before replacing it.
const uint32_t POW10_32[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// A power of ten in BigNumber's block order. 10^256 takes 851 bits and so all 27 blocks; in
// shorter entries the blocks from length on are zero and are not copied.
struct BigConstant {
  int length;
  uint32_t blocks[27];
};

// 10^8, 10^16, 10^32, 10^64, 10^128, 10^256: the factors selected by the bits of n / 8.
const BigConstant POW10_BIG[6] = {
    {1, {0x05f5e100}},
    {2, {0x6fc10000, 0x002386f2}},
    {4, {0x00000000, 0x85acef81, 0x2d6d415b, 0x000004ee}},
    {7, {0x00000000, 0x00000000, 0xbf6a1f01, 0x6e38ed64, 0xdaa797ed, 0xe93ff9f4, 0x00184f03}},
    {14, {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x2e953e01, 0x03df9909, 0x0f1538fd,
          0x2374e42f, 0xd3cff5ec, 0xc404dc08, 0xbccdb0da, 0xa6337f19, 0xe91f2603, 0x0000024e}},
    {27, {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
          0x00000000, 0x982e7c01, 0xbed3875b, 0xd8d99f72, 0x12152f87, 0x6bde50c6, 0xcf4a6e70,
          0xd595d80f, 0x26b2716e, 0xadc666b0, 0x1d153624, 0x3c42d35a, 0x63ff540e, 0xcc5573c0,
          0x65f9ef17, 0x55bc28f2, 0x80dcc7f7, 0xf46eeddc, 0x5fdcefce, 0x000553f7}},
};

// floor(log2(b)) for every byte b (0 for 0).
struct Log2Table {
  uint8_t value[256];
  constexpr Log2Table() : value() {
    // Halving a byte lowers its logarithm by one, and the smaller entry is already filled in:
    // value[8] = value[4] + 1 = 3.
    for (int b = 2; b < 256; b++) value[b] = uint8_t(value[b / 2] + 1);
  }
};
constexpr Log2Table LOG2_BYTE;

}  // namespace

void BigNumber::trim() {
  while (length > 0 && blocks[length - 1] == 0) length--;
}

void BigNumber::setBlocks(const uint32_t* source, int n) {
  assert(n <= MAX_BLOCKS);
  for (int i = 0; i < n; i++) blocks[i] = source[i];
  length = n;
}

void BigNumber::setUInt64(uint64_t value) {
  blocks[0] = uint32_t(value);
  blocks[1] = uint32_t(value >> 32);
  length = 2;
  trim();
}

void BigNumber::setUInt32(uint32_t value) {
  blocks[0] = value;
  length = value ? 1 : 0;
}

// Exponent 70 gives top = 2 and a shift of 6, so the blocks are 0, 0, 64.
void BigNumber::setPow2(unsigned exponent) {
  int top = int(exponent / 32);
  assert(top < MAX_BLOCKS);
  for (int i = 0; i < top; i++) blocks[i] = 0;
  blocks[top] = uint32_t(1) << (exponent % 32);
  length = top + 1;
}

void BigNumber::setPow10(unsigned exponent) {
  assert(exponent <= 337);  // the largest power that fits MAX_BLOCKS
  // The low three bits pick a power from 10^0 to 10^7; each remaining bit picks one big factor.
  // For 27, 27 & 7 = 3 gives 1000, and 27 >> 3 = 3 selects 10^8 and 10^16: 3 + 8 + 16 = 27.
  setUInt32(POW10_32[exponent & 7]);
  exponent >>= 3;
  BigNumber temp;
  for (int i = 0; exponent != 0; i++, exponent >>= 1) {
    if (exponent & 1) {
      BigNumber factor;
      factor.setBlocks(POW10_BIG[i].blocks, POW10_BIG[i].length);
      multiply(temp, *this, factor);
      setBlocks(temp.blocks, temp.length);
    }
  }
}

int BigNumber::compare(const BigNumber& a, const BigNumber& b) {
  // Lengths decide first only because both numbers are trimmed; a leading zero block would make
  // the smaller number look larger.
  if (a.length != b.length) return a.length < b.length ? -1 : 1;
  for (int i = a.length - 1; i >= 0; i--) {
    if (a.blocks[i] != b.blocks[i]) return a.blocks[i] < b.blocks[i] ? -1 : 1;
  }
  return 0;
}

// result may be a or b, since each position is read before it is written and the length is set
// last.
void BigNumber::add(BigNumber& result, const BigNumber& a, const BigNumber& b) {
  const BigNumber& big = a.length >= b.length ? a : b;
  const BigNumber& small = a.length >= b.length ? b : a;
  uint64_t carry = 0;
  int i = 0;
  for (; i < small.length; i++) {
    uint64_t sum = carry + big.blocks[i] + small.blocks[i];
    result.blocks[i] = uint32_t(sum);
    carry = sum >> 32;
  }
  for (; i < big.length; i++) {
    uint64_t sum = carry + big.blocks[i];
    result.blocks[i] = uint32_t(sum);
    carry = sum >> 32;
  }
  result.length = big.length;
  if (carry) {
    assert(big.length < MAX_BLOCKS);
    // Two blocks plus a carry stay below 2^33, so the carry out is at most 1: 0xFFFFFFFF + 1 gives
    // the blocks 0, 1.
    result.blocks[result.length++] = 1;
  }
}

void BigNumber::multiply(BigNumber& result, const BigNumber& a, const BigNumber& b) {
  // result is zeroed and then accumulated into while both operands are still being read, so
  // sharing storage would destroy an operand.
  assert(&result != &a && &result != &b);
  const BigNumber& big = a.length >= b.length ? a : b;
  const BigNumber& small = a.length >= b.length ? b : a;
  int maxLength = big.length + small.length;
  assert(maxLength <= MAX_BLOCKS);
  for (int i = 0; i < maxLength; i++) result.blocks[i] = 0;
  for (int s = 0; s < small.length; s++) {
    uint64_t factor = small.blocks[s];
    if (factor == 0) continue;
    uint64_t carry = 0;
    uint32_t* out = result.blocks + s;
    for (int l = 0; l < big.length; l++) {
      // Cannot overflow: (2^32 - 1)^2 plus two further 32-bit values is at most 2^64 - 1.
      uint64_t product = out[l] + big.blocks[l] * factor + carry;
      out[l] = uint32_t(product);
      carry = product >> 32;
    }
    // Assigned rather than added, because earlier rows ended one block lower and this one is still
    // zero.
    out[big.length] = uint32_t(carry);
  }
  result.length = maxLength;
  // A product can need one block fewer than the sum of the lengths, and a zero operand leaves
  // nothing but zero blocks.
  result.trim();
}

void BigNumber::multiply(BigNumber& result, const BigNumber& a, uint32_t b) {
  uint64_t carry = 0;
  for (int i = 0; i < a.length; i++) {
    uint64_t product = uint64_t(a.blocks[i]) * b + carry;
    result.blocks[i] = uint32_t(product);
    carry = product >> 32;
  }
  result.length = a.length;
  if (carry) {
    assert(a.length < MAX_BLOCKS);
    result.blocks[result.length++] = uint32_t(carry);
  }
  result.trim();
}

// Works in place, as multiplyBy2 uses it: the block is copied before its slot is overwritten, and
// its top bit moves into the next one.
void BigNumber::multiply2(BigNumber& result, const BigNumber& a) {
  uint32_t carry = 0;
  for (int i = 0; i < a.length; i++) {
    uint32_t block = a.blocks[i];
    result.blocks[i] = (block << 1) | carry;
    carry = block >> 31;
  }
  result.length = a.length;
  if (carry) {
    assert(a.length < MAX_BLOCKS);
    result.blocks[result.length++] = carry;
  }
}

void BigNumber::multiplyBy2() {
  multiply2(*this, *this);
}

void BigNumber::multiplyBy10() {
  multiply(*this, *this, 10);
}

void BigNumber::multiplyBy(const BigNumber& factor) {
  BigNumber temp;
  multiply(temp, *this, factor);
  setBlocks(temp.blocks, temp.length);
}

void BigNumber::multiplyByPow10(unsigned exponent) {
  BigNumber power;
  power.setPow10(exponent);
  multiplyBy(power);
}

void BigNumber::shiftLeft(unsigned bits) {
  if (length == 0 || bits == 0) return;
  int blockShift = int(bits / 32);
  unsigned bitShift = bits % 32;
  int top = length - 1 + blockShift;
  // The bits pushed out of the top block. The test on bitShift avoids a shift by 32, which is
  // undefined. Shifting 0x80000001 left by 33 gives blockShift 1, bitShift 1 and spill 1, so the
  // blocks become 0, 2, 1.
  uint32_t spill = bitShift ? blocks[length - 1] >> (32 - bitShift) : 0;
  int newLength = top + 1 + (spill ? 1 : 0);
  assert(newLength <= MAX_BLOCKS);
  if (spill) blocks[top + 1] = spill;
  // From the top down, so each block is read before it is overwritten.
  for (int i = length - 1; i >= 0; i--) {
    uint32_t fromBelow = (bitShift && i > 0) ? blocks[i - 1] >> (32 - bitShift) : 0;
    blocks[i + blockShift] = (blocks[i] << bitShift) | fromBelow;
  }
  for (int i = 0; i < blockShift; i++) blocks[i] = 0;
  length = newLength;
}

uint32_t BigNumber::divideWithRemainderMaxQuotient9(const BigNumber& divisor) {
  int n = divisor.length;
  assert(n > 0 && length <= n);
  // Fewer blocks than the trimmed divisor means a smaller value: the quotient is 0 and the value
  // is already the remainder.
  if (length < n) return 0;
  // Dividing by the top block plus one never overestimates; at most one step is left.
  uint32_t quotient = blocks[n - 1] / (divisor.blocks[n - 1] + 1);
  assert(quotient <= 9);
  if (quotient != 0) {
    uint64_t borrow = 0, carry = 0;
    for (int i = 0; i < n; i++) {
      uint64_t product = uint64_t(divisor.blocks[i]) * quotient + carry;
      carry = product >> 32;
      uint64_t difference = uint64_t(blocks[i]) - uint32_t(product) - borrow;
      // A negative difference wraps around in 64 bits and sets bit 32, which is the borrow for the
      // next block.
      borrow = (difference >> 32) & 1;
      blocks[i] = uint32_t(difference);
    }
    trim();
  }
  // Makes up for a low estimate. For 87 divided by 10, 87 / 11 gives 7 and leaves 17; 17 is still
  // at least 10, so the quotient becomes 8 and the remainder 7.
  if (compare(*this, divisor) >= 0) {
    quotient++;
    uint64_t borrow = 0;
    for (int i = 0; i < n; i++) {
      uint64_t difference = uint64_t(blocks[i]) - divisor.blocks[i] - borrow;
      borrow = (difference >> 32) & 1;
      blocks[i] = uint32_t(difference);
    }
    trim();
  }
  return quotient;
}

unsigned BigNumber::highBit32(uint32_t value) {
  // The tests run from the top byte down, so each table index is below 256. For 0x12345 the second
  // one matches with index 1, giving 16 + 0 = 16.
  if (value >> 24) return 24 + LOG2_BYTE.value[value >> 24];
  if (value >> 16) return 16 + LOG2_BYTE.value[value >> 16];
  if (value >> 8) return 8 + LOG2_BYTE.value[value >> 8];
  return LOG2_BYTE.value[value];
}
