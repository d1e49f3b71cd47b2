// zylos/zylos_banner.h - the two start-up texts of zylos, kept scrambled in the program's data.
#pragma once

#include "foundation/text/sstring.h"

// Printed right before the version ("5.0rc22").
SString getBannerTitle();
// Printed after the features line.
SString getBannerWelcome();
