varying highp vec2 qt_TexCoord0;
uniform sampler2D target;
uniform sampler2D mask;
uniform lowp float qt_Opacity;

// Shows the target where the mask is opaque.
void main() {
    gl_FragColor = texture2D(target, qt_TexCoord0) * texture2D(mask, qt_TexCoord0).a * qt_Opacity;
}
