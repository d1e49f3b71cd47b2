// desktop/render/gl/glc_compat_fixed_loader.cpp - generating a variant's shaders from its feature mask.
#include "desktop/render/gl/glc_compat_fixed_loader.h"

#include "desktop/render/gl/front_facing_fallback.h"
#include "desktop/render/gl/glc_compat_constants.h"
#include "desktop/render/gl/glc_target.h"
#include <string>

namespace {

using C = GLCompatConstants;

// Builds GLSL text for a feature mask by appending the lines each set bit needs. load() takes the
// mask from the name, generates both shaders and records the mask as an attribute, so the program
// made from the source is fed the state these texts read. The two generators must declare the same
// varyings under the same bits, and must be given the same fallback answer, because the fallback
// lines in one shader rely on those in the other.
constexpr const char* kClipVarying =
    "#ifndef OPENGL_ES\nvarying highp float v_clip[1];\n#define gl_ClipDistance v_clip\n#endif\n";

bool has(int mask, int bit) { return (mask & bit) != 0; }

// Two-sided only matters with lighting, and only then may the test run.
bool twoSidedFallback(int mask) {
  return has(mask, C::FEATURE_LIGHTING) && has(mask, C::FEATURE_TWO_SIDED) && frontFacingFallback();
}

}  // namespace

std::string generateFixedVertexShader(int mask, bool fallback) {
  const bool lighting = has(mask, C::FEATURE_LIGHTING), twoSided = has(mask, C::FEATURE_TWO_SIDED);
  const bool specular = has(mask, C::FEATURE_SPECULAR), colors = has(mask, C::FEATURE_COLOR_ARRAY);
  const bool texture = has(mask, C::FEATURE_TEXTURE), fog = has(mask, C::FEATURE_FOG);
  const bool clip = has(mask, C::FEATURE_CLIP_PLANE);
  std::string s = "attribute vec4 a_vert;\n";
  if (fog) s += "varying float v_fog;\n";
  if (lighting) s += "varying vec4 v_light;\nattribute vec3 a_norm;\n";
  if (twoSided) s += "varying vec4 v_light2;\n";
  if (specular) s += "varying vec4 v_specular;\n";
  if (colors) s += "attribute vec4 a_color;\nvarying vec4 v_color;\n";
  if (texture) s += "attribute vec4 a_texcoord;\nvarying vec2 v_texcoord;\n";
  // Without OPENGL_ES the macro makes gl_ClipDistance an ordinary one-element varying, so the
  // value written below and the fragment shader's test meet in v_clip.
  if (clip) s += kClipVarying;
  s += "void main()\n{\ngl_Position = u_projmodmat * a_vert;\n";
  if (lighting) {
    // ecnormal is also read by the two-sided and specular lines, so it must come first. Without
    // FEATURE_NORMALIZE a scaled modelview changes the brightness: a uniform scale of 2 doubles
    // the dot product.
    s += has(mask, C::FEATURE_NORMALIZE) ? "vec3 ecnormal=normalize(u_rotmat*a_norm);\n"
                                         : "vec3 ecnormal=u_rotmat*a_norm;\n";
    s += "v_light=max(dot(u_lightdir,ecnormal),0.0)*u_diffuse+u_ambient;\n";
    if (twoSided) {
      s += "v_light2=max(dot(u_lightdir,-ecnormal),0.0)*u_diffuse+u_ambient;\n";
      // With GL's two-sided vertex colours enabled (see GLCTarget::applyState) the rasterizer
      // picks one of these per face, so gl_Color.a tells the fragment shader which side it is on.
      if (fallback) s += "gl_FrontColor.a=1.0; gl_BackColor.a=0.0;\n";
    }
  }
  // The eye sits at the origin of eye space, so the negated vertex position points toward it;
  // adding the light direction and normalizing gives the half vector.
  if (specular)
    s += "vec3 hv=normalize(-normalize(vec3(u_modmat*a_vert))+u_lightdir);\n"
         "v_specular=u_speccolor*pow(max(dot(hv,ecnormal),0.0),u_shininess);\n";
  if (texture) s += "v_texcoord=vec2(u_texmat*vec4(a_texcoord));\n";
  // The array is fed unnormalized, so a byte of 255 arrives as 255.0 and becomes 1.0 here.
  if (colors) s += "v_color=a_color/255.0;\n";
  // Reads gl_Position, so it must follow that assignment. With start 10 and end 110, z = 60 gives
  // 0.5, an even blend with the fog colour.
  if (fog) s += "v_fog=clamp((gl_Position.z-u_fogstart)/(u_fogend-u_fogstart),0.0,1.0);\n";
  if (clip) s += "gl_ClipDistance[0] = dot(u_clipPlane,u_modmat * a_vert);\n";
  s += "}\n";
  return s;
}

std::string generateFixedFragmentShader(int mask, bool fallback) {
  const bool lighting = has(mask, C::FEATURE_LIGHTING), twoSided = has(mask, C::FEATURE_TWO_SIDED);
  const bool specular = has(mask, C::FEATURE_SPECULAR), colors = has(mask, C::FEATURE_COLOR_ARRAY);
  const bool texture = has(mask, C::FEATURE_TEXTURE), fog = has(mask, C::FEATURE_FOG);
  const bool clip = has(mask, C::FEATURE_CLIP_PLANE);
  std::string s;
  if (lighting) s += "varying vec4 v_light;\n";
  if (twoSided) s += "varying vec4 v_light2;\n";
  if (specular) s += "varying vec4 v_specular;\n";
  if (fog) s += "varying float v_fog;\n";
  if (texture) s += "varying vec2 v_texcoord;\n";
  if (colors) s += "varying vec4 v_color;\n";
  if (clip) s += kClipVarying;
  s += "void main()\n{\n";
  if (clip) s += "if (gl_ClipDistance[0]<0.0) discard;\n";
  s += colors ? " vec4 c=v_color;\n" : " vec4 c=u_color;\n";
  if (texture) s += "c*=texture2D(u_tex,v_texcoord);\n";
  if (has(mask, C::FEATURE_ALPHA_TEST)) s += "if (c.a<u_alphathreshold) discard;\n";
  if (lighting && twoSided)
    s += fallback ? "c*=(gl_Color.a!=0.0)?v_light:v_light2;\n" : "c*=gl_FrontFacing?v_light:v_light2;\n";
  else if (lighting)
    s += "c*=v_light;\n";
  // Added to all four components, so alpha grows as well as the colour.
  if (specular) s += "c+=v_specular;\n";
  if (fog) s += "c.rgb=mix(c.rgb,u_fogcolor.rgb,v_fog);\n";
  s += "gl_FragColor=c;\n}\n";
  return s;
}

std::string generateFixedVertexShader(int mask) { return generateFixedVertexShader(mask, twoSidedFallback(mask)); }

std::string generateFixedFragmentShader(int mask) {
  return generateFixedFragmentShader(mask, twoSidedFallback(mask));
}

std::shared_ptr<ShaderLoader::Source> GLCompatFixedLoader::load(const std::string& name) {
  if (!GLCTarget::isFixedProgramName(name)) return nullptr;
  int mask = GLCTarget::fixedProgramMask(name);
  auto source = std::make_shared<ShaderLoaderGL::VertexAndFragmentSource>();
  source->name = name;
  // Written in decimal because GLCProgram parses it back in base 10.
  source->attributes["glcompat_attrs"] = std::to_string(mask);
  source->vertex = generateFixedVertexShader(mask);
  source->fragment = generateFixedFragmentShader(mask);
  return source;
}

GLCompatFixedLoader& GLCompatFixedLoader::instance() {
  static GLCompatFixedLoader loader;
  return loader;
}
