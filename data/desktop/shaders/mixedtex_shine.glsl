class_mixedtexture = 1
glcompat_attrs = 21
[VERTEX]
// Two body textures blended by u_mix, lit as the emulation lights, with the specular highlight.
attribute vec4 a_vert;
attribute vec3 a_norm;
attribute vec4 a_texcoord;
varying vec4 v_light;
varying vec4 v_specular;
varying vec2 v_texcoord;
void main()
{
gl_Position = u_projmodmat * a_vert;
vec3 ecnormal = normalize(u_rotmat * a_norm);
v_light = max(dot(u_lightdir, ecnormal), 0.0) * u_diffuse + u_ambient;
vec3 hv = normalize(-normalize(vec3(u_modmat * a_vert)) + u_lightdir);
v_specular = u_speccolor * pow(max(dot(hv, ecnormal), 0.0), u_shininess);
v_texcoord = vec2(u_texmat * vec4(a_texcoord));
}
[FRAGMENT]
varying vec4 v_light;
varying vec4 v_specular;
varying vec2 v_texcoord;
void main()
{
vec4 c = u_color * mix(texture2D(u_tex, v_texcoord), texture2D(u_tex2, v_texcoord), u_mix);
gl_FragColor = c * v_light + v_specular;
}
