// desktop/app/animora_banner.h - the start-up line printed after "Zylotica Animora 5.0rc22", kept scrambled in the program's data.
#pragma once

#include "foundation/text/sstring.h"

SString animoraBannerLine();
