// desktop/render/texture/texture_loader.h - TextureLoader, the registry of texture file readers by extension.
//
// A texture name carries no extension: loadImage tries the registered
// readers in ascending priority (the newest first among equals), each on the
// name resolved against textureDirectory plus its extension (a reader with
// no extension gets the name itself), and stops at the first that sets
// pixels. Registered at start: the "cut" sub-image (priority 5), JPEG (10)
// and PNG (15), so a name with both files loads the JPEG. Readers report
// only a size the image does not admit (TextureImage::admits); the texture
// cache logs a name no reader could load. GL thread only.
#pragma once

#include <string>

struct TextureImage;

class TextureLoader {
 public:
  // Fills the image from the file (or sub-image) name; success sets pixels.
  using Function = void (*)(const char* name, TextureImage& image);

  // With a label, a line naming it and the priority goes to standard output first.
  static void Register(const char* extension, Function loader, int priority, const char* label = nullptr);
};

// tryAll: every reader as above. Otherwise the one reader of the name's own extension, on the name as given.
void loadImage(const std::string& name, TextureImage& image, bool tryAll);
// Absolute names ("/x", "\x", "C:x") as they are; others under textureDirectory.
std::string resolveTexturePath(const std::string& name);
// Whether a file of the path without its extension exists with any registered extension.
bool textureFileExists(const std::string& path);
// The directory of relative texture names, with its trailing "/".
std::string& textureDirectory();
// The desktop's one texture directory once its resources are set up: the
// program carries its own textures there (built from data/desktop/textures/)
// and the resources' textures are looked for there too.
constexpr const char* APP_TEXTURE_DIRECTORY = "textures/";
