// desktop/app/animora_banner.cpp - the second start-up line, kept scrambled in the program's data.
#include "desktop/app/animora_banner.h"

namespace {

// " - evolving virtual creatures in 3D\n" (descrambled from offset 32)
const unsigned char bannerText[] =
    "\xab\x3a\x9\x33\xb0\xf9\x94\xed\x9e\xa3\x8d\x89\x25\xd8\x6b\x1a\xee\xe3\x69\x4d\x38\xea\xe3\xcd\x8e\x89\x7c"
    "\x9d\xb\x60\x29\x24\xae\x39\xf4\x51\x6";

}  // namespace

SString animoraBannerLine() { return sstringFromScrambled(bannerText, 32); }
