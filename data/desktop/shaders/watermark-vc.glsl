glcompat_attrs = 6
[VERTEX]
// The overlaid image with per-vertex colours.
attribute vec4 a_vert;
attribute vec4 a_texcoord;
attribute vec4 a_color;
varying vec2 v_texcoord;
varying vec2 v_texcoord2;
varying vec4 v_color;
void main()
{
gl_Position = u_projmodmat * a_vert;
v_texcoord = vec2(u_texmat * vec4(a_texcoord));
v_texcoord2 = vec2(u_texmat2 * vec4(a_vert.xy, 0.0, 1.0));
v_color = a_color / 255.0 * u_color;
}
[FRAGMENT]
varying vec2 v_texcoord;
varying vec2 v_texcoord2;
varying vec4 v_color;
void main()
{
gl_FragColor = texture2D(u_tex, v_texcoord) * texture2D(u_tex2, v_texcoord2) * v_color;
}
