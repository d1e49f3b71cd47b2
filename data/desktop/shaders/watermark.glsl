glcompat_attrs = 4
[VERTEX]
// An image with a second, screen-aligned texture: the overlay's coordinates come from the vertex position.
attribute vec4 a_vert;
attribute vec4 a_texcoord;
varying vec2 v_texcoord;
varying vec2 v_texcoord2;
void main()
{
gl_Position = u_projmodmat * a_vert;
v_texcoord = vec2(u_texmat * vec4(a_texcoord));
v_texcoord2 = vec2(u_texmat2 * vec4(a_vert.xy, 0.0, 1.0));
}
[FRAGMENT]
varying vec2 v_texcoord;
varying vec2 v_texcoord2;
void main()
{
gl_FragColor = texture2D(u_tex, v_texcoord) * texture2D(u_tex2, v_texcoord2) * u_color;
}
