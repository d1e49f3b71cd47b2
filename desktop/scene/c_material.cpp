// desktop/scene/c_material.cpp - copying, material texts and applying materials to the GL emulation.
#include "desktop/scene/c_material.h"

#include "desktop/render/effects/mixed_texture_shading.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_program.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/material_applicator.h"
#include <algorithm>
#include <cctype>

// Materials are filled by setters, by copying or from text, and then written into the GL emulation
// before a draw. The text routes all end in setFromSpec, which sorts each word by its first
// character. apply hands the material to the current applicator, or to applyDefault when there is
// none or it is the default one. Textures and program are counted references, so a copy shares
// them with its source while colour and numbers are its own.
CMaterial* CMaterial::lastApplied = nullptr;

CMaterial::CMaterial() = default;

// Defined here because the header only forward-declares CTexture and GLCProgram; both are complete
// types where the counted members are destroyed.
CMaterial::~CMaterial() = default;

CMaterial* CMaterial::clone(const CMaterial& source) {
  auto* copy = new CMaterial;
  copy->copyFrom(source, ALL);
  return copy;
}

// Parts whose bit is missing keep their old value: COLOR | LIGHTING (9) brings over colour,
// lighting and shininess and leaves textures, program and threshold alone.
void CMaterial::copyFrom(const CMaterial& source, int parts) {
  if (parts & COLOR) std::copy(source.color, source.color + 4, color);
  if (parts & TEXTURES)
    for (int slot = 0; slot < kTextureSlots; slot++) textures[slot] = source.textures[slot];
  if (parts & PROGRAM) {
    program = source.program;
    std::copy(source.shaderParams, source.shaderParams + 3, shaderParams);
  }
  if (parts & LIGHTING) {
    lighting = source.lighting;
    shininess = source.shininess;
  }
  if (parts & ALPHA_THRESHOLD) alphaThreshold = source.alphaThreshold;
}

void CMaterial::setTexture(int slot, const std::string& name, int priority) {
  setTextureObject(slot, name.empty() ? nullptr : CTexture::get(name, false, priority, false));
}

void CMaterial::setTextureObject(int slot, CTexture* texture) {
  // A slot outside 0 to 2 is ignored without a message.
  if (slot < 0 || slot >= kTextureSlots) return;
  textures[slot] = CountedRef<CTexture>::share(texture);
}

void CMaterial::clearTextures() {
  for (CountedRef<CTexture>& t : textures) t = CountedRef<CTexture>();
}

void CMaterial::setProgram(GLCProgram* newProgram) { program = CountedRef<GLCProgram>::share(newProgram); }

void CMaterial::setFromText(const std::string& text, int parts) {
  std::vector<std::string> words;
  size_t start = 0;
  // The <= lets empty text or a trailing space produce one last empty word, which setFromSpec
  // skips; start then becomes size + 1 and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  setFromSpec(words, parts);
}

void CMaterial::setFromCString(const char* text, int parts) {
  // Null changes nothing, whereas an empty string still clears the program and textures that parts
  // selects.
  if (text) setFromText(text, parts);
}

namespace {

std::string trimmed(const std::string& word) {
  size_t first = 0, last = word.size();
  while (first < last && std::isspace((unsigned char)word[first])) first++;
  while (last > first && std::isspace((unsigned char)word[last - 1])) last--;
  return word.substr(first, last - first);
}

// The decimal number at text[i], advancing i past it; saturates rather than overflowing.
long readDecimal(const std::string& text, size_t& i) {
  long value = 0;
  while (i < text.size() && std::isdigit((unsigned char)text[i])) {
    value = std::min(value * 10 + (text[i] - '0'), 1000000000L);
    i++;
  }
  return value;
}

}  // namespace

void CMaterial::setFromSpec(const std::vector<std::string>& rawWords, int parts) {
  // Program and textures start over, so a text without them leaves none. Colour, lighting and
  // shininess have no such reset and keep their values unless a word sets them.
  if (parts & PROGRAM) program = CountedRef<GLCProgram>();
  if (parts & TEXTURES) clearTextures();
  for (const std::string& raw : rawWords) {
    const std::string word = trimmed(raw);
    if (word.empty()) continue;
    if (word[0] == '$') {
      if (parts & PROGRAM)
        setProgram(dynamic_cast<GLCProgram*>(GLNamedShaders::instance().program(word.substr(1))));
    } else if (word[0] == '#') {
      // L and S are not hex digits, so they end a colour run: "#80FF0000L1S20" gives alpha 128,
      // red 255, green and blue 0, lighting on, shininess 20.
      for (size_t i = 1; i < word.size();) {
        const char c = word[i];
        if (std::isxdigit((unsigned char)c)) {
          uint32_t value = 0;
          while (i < word.size() && std::isxdigit((unsigned char)word[i])) {
            const char h = word[i++];
            // Digits fill from the low end: six of them, as in "#FF8000", leave alpha at 0, and
            // beyond eight the earliest are shifted out.
            value = value << 4 | uint32_t(std::isdigit((unsigned char)h) ? h - '0' : std::tolower(h) - 'a' + 10);
          }
          if (parts & COLOR) {
            color[3] = uint8_t(value >> 24);
            color[0] = uint8_t(value >> 16);
            color[1] = uint8_t(value >> 8);
            color[2] = uint8_t(value);
          }
        } else if (c == 'L') {
          i++;
          // Without digits readDecimal returns 0, so a bare "L" turns lighting off.
          lighting = readDecimal(word, i) > 0;
        } else if (c == 'S') {
          i++;
          // GL accepts specular exponents from 0 to 128 only.
          shininess = int32_t(std::clamp(readDecimal(word, i), 0L, 128L));
        } else {
          i++;
        }
      }
    } else if (parts & TEXTURES) {
      // Names take the first free slot, so they land in 0, 1, 2 in order; once all three are
      // taken, further names are dropped.
      for (CountedRef<CTexture>& slot : textures)
        if (!slot) {
          slot = CountedRef<CTexture>::share(CTexture::get(word, false, 0, false));
          break;
        }
    }
  }
}

void CMaterial::apply(CMaterial* material) {
  MaterialApplicator* applicator = MaterialApplicator::current;
  if (!applicator || applicator->isDefault())
    applyDefault(material);
  else
    applicator->apply(material);
}

namespace {

// GL id 0 names no usable texture, so such a slot is treated as if it were empty.
bool ready(const CountedRef<CTexture>& texture) { return texture && texture->getTextureId() != 0; }

}  // namespace

void CMaterial::applyDefault(CMaterial* m) {
  lastApplied = m;
  GLCTarget& gl = GLCTarget::instance();
  gl.useProgram(m->program.get());
  // One mixing program serves many materials: each draws with its own factor.
  if (auto* mixed = dynamic_cast<MixedTextureShading*>(m->program.get())) mixed->mix = m->shaderParams[0];
  gl.color4ub(m->color[0], m->color[1], m->color[2], m->color[3]);
  if (m->shininess != 0) {
    static const float white[4] = {1, 1, 1, 1};
    gl.materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    gl.materialf(GL_FRONT_AND_BACK, GL_SHININESS, float(m->shininess));
  } else {
    static const float none[4] = {0, 0, 0, 0};
    // The specular colour would otherwise carry over from a shiny material drawn earlier.
    gl.materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  }
  if (m->lighting)
    gl.enable(GL_LIGHTING);
  else
    gl.disable(GL_LIGHTING);
  if (m->alphaThreshold > 0) {
    gl.setAlphaThreshold(m->alphaThreshold);
    gl.enable(GL_ALPHA_TEST);
  } else {
    gl.disable(GL_ALPHA_TEST);
  }
  const bool opaque = m->color[3] == 255;
  // Until texture 0 has an id the mesh is drawn in its plain colour, and units 1 and 2 are not
  // bound either.
  if (!ready(m->textures[0])) {
    gl.disable(GL_TEXTURE_2D);
    if (opaque)
      gl.disable(GL_BLEND);
    else
      gl.enable(GL_BLEND);
    return;
  }
  // Unit 2 only with unit 1: a shader that mixes reads them as a pair.
  if (ready(m->textures[1])) {
    if (ready(m->textures[2])) {
      gl.activeTexture(GL_TEXTURE2);
      gl.bindTexture(GL_TEXTURE_2D, m->textures[2]->getTextureId());
    }
    gl.activeTexture(GL_TEXTURE1);
    gl.bindTexture(GL_TEXTURE_2D, m->textures[1]->getTextureId());
    // Back to unit 0, because the bind and enable below act on the active unit.
    gl.activeTexture(GL_TEXTURE0);
  }
  gl.bindTexture(GL_TEXTURE_2D, m->textures[0]->getTextureId());
  gl.enable(GL_TEXTURE_2D);
  // Blending is needed when either the colour or the texture can be translucent.
  if (opaque && !m->textures[0]->hasAlpha)
    gl.disable(GL_BLEND);
  else
    gl.enable(GL_BLEND);
}
