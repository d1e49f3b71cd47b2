// desktop/app/typed_key.h - a byte of the GLUT keyboard callback as the UTF-8 text the GUI reads.
#pragma once

#include <string>

// GLUT hands over a typed character as one Latin-1 byte, whatever the
// locale (the X server's keyboard layout gives Latin-1; characters beyond
// it do not arrive at all): a byte below 128 is itself, a byte from 128 on
// is the two UTF-8 bytes of U+0080 .. U+00FF.
std::string typedKeyUtf8(unsigned char key);
