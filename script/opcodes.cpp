// script/opcodes.cpp - the VM instruction format: opcodes, operand modes and the instruction word.
#include "script/opcodes.h"

// ORDER OPCODES
const OpcodeInfo vmOpcodes[OPCODE_COUNT] = {
    {"nop", 0, 0},    {"move", 2, 2},  {"jump", 1, 1}, {"call", 1, 4},  {"return", 0, 0},
    {"clr", 1, 1},    {"inc", 1, 1},   {"dec", 1, 1},  {"add", 2, 2},   {"sub", 2, 2},
    {"mul", 2, 2},    {"div", 2, 2},   {"cmp", 3, 3},  {"if", 3, 4},    {"and", 2, 2},
    {"or", 2, 2},     {"xor", 2, 2},   {"shift", 2, 2}, {"setif", 3, 4}, {"type", 2, 2},
    {"neg", 1, 1},    {"mod", 2, 2},   {"xmove", 2, 2}, {"uniq", 1, 1},  {"conv", 2, 2},
};

const char* const vmConditionTexts[8] = {"==", "!=", ">=", "<=", ">", "<", "~=", "!~"};
