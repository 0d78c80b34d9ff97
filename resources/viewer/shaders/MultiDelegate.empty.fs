varying highp vec2 qt_TexCoord0;
uniform sampler2D target;
uniform lowp float qt_Opacity;

// Shows the target as it is.
void main() {
    gl_FragColor = texture2D(target, qt_TexCoord0) * qt_Opacity;
}
