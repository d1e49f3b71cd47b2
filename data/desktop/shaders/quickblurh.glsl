glcompat_attrs = 4
[VERTEX]
// The horizontal pass of the two-pass blur: the 2D vertex stage.
attribute vec4 a_vert;
attribute vec4 a_texcoord;
varying vec2 v_texcoord;
void main()
{
gl_Position = u_projmodmat * a_vert;
v_texcoord = vec2(u_texmat * vec4(a_texcoord));
}
[FRAGMENT]
// Five taps along one axis, u_offset apart (in texture coordinates).
varying vec2 v_texcoord;
void main()
{
vec2 step = vec2(u_offset, 0.0);
vec4 sum = texture2D(u_tex, v_texcoord) * 0.375;
sum += (texture2D(u_tex, v_texcoord - step) + texture2D(u_tex, v_texcoord + step)) * 0.25;
sum += (texture2D(u_tex, v_texcoord - 2.0 * step) + texture2D(u_tex, v_texcoord + 2.0 * step)) * 0.0625;
gl_FragColor = sum * u_color;
}
