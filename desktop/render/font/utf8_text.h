// desktop/render/font/utf8_text.h - clusters of UTF-8 text (a code point, or an emoji sequence of several) for measuring, drawing and editing text; the decoder is in the foundation.
#pragma once

#include "foundation/text/utf8_decoder.h"
#include <cstdint>

constexpr int32_t CLUSTER_SEQUENCE = -2;  // the cluster is a sequence; its bytes are in the caller's buffer
constexpr int CLUSTER_BUFFER = 32;        // 31 bytes of a sequence and the NUL

inline int32_t nextCodePoint(const char*& cursor) { return decodeUtf8(cursor); }
// One cluster at the cursor: its code point, CLUSTER_SEQUENCE with the
// bytes copied into sequence (CLUSTER_BUFFER bytes; may be null), or 0 at the NUL.
int32_t nextCluster(const char*& cursor, char* sequence);

// Clusters in the byte range, stopping at a NUL.
int utf8Length(const char* text, int bytes);
int clusterCount(const char* text);
// The byte offset after at most count clusters.
int skipClusters(const char* text, int count);
// The longest byte count up to bytes that does not end inside a character.
int utf8CutLength(const char* text, int bytes);
int codePointsByteLength(const char* text, int count);
int codePointCount(const char* text, int bytes);
int codePointCountZ(const char* text);

bool isColourGlyph(int32_t code);
inline bool isZeroWidthJoiner(int32_t code) { return code == 0x200D; }
inline bool isEmojiModifier(int32_t code) { return code == 0xFE0F || (code >= 0x1F3FB && code <= 0x1F3FF); }
inline bool isRegionalIndicator(int32_t code) { return code >= 0x1F1E6 && code <= 0x1F1FF; }
inline bool isCharStart(unsigned char b) { return b < 128 || b >= 192; }
inline bool isAsciiOrContinuation(unsigned char b) { return b < 192; }
