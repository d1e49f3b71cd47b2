// desktop/app/desktop_share.h - sharing on the desktop: the request is printed and its picture dumped to a test file.
#pragma once

class Sharing;

// Prepares the request (its hook, then a screen picture when it has none),
// writes the picture to "guishare_test_image.ppm" in the current directory,
// prints the request and releases the picture.
void guiShare(Sharing& request);
// Service 4 (saving) always; any other one as a coin toss from the shared random generator.
bool guiIsShareServiceAvailable(int service);
