// The diorama lens: shows the mask image (src, covering the whole shown background) at the place of the
// background the lens lies over, with corners rounded by radius pixels measured along the lens width and
// an opacity falling from 1 at the centre to opacityOnBorders at the corners.
varying highp vec2 qt_TexCoord0;
uniform sampler2D src;
uniform lowp float qt_Opacity;
uniform highp float radius;
uniform highp float ratioX;
uniform highp float ratioY;
uniform highp float contentX;
uniform highp float contentY;
uniform highp float lensWidth;
uniform highp float lensHeight;
uniform bool monochrome;
uniform highp float opacityOnBorders;

void main() {
    lowp vec4 color = texture2D(src, vec2(contentX + qt_TexCoord0.x * ratioX, contentY + qt_TexCoord0.y * ratioY));
    if (monochrome) {
        lowp float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
        color.rgb = vec3(grey) * color.a;
    }
    highp vec2 point = qt_TexCoord0 * vec2(lensWidth, lensHeight);
    highp vec2 nearest = clamp(point, vec2(radius), vec2(lensWidth, lensHeight) - vec2(radius));
    lowp float inside = radius > 0.0 && distance(point, nearest) > radius ? 0.0 : 1.0;
    highp vec2 offset = qt_TexCoord0 - vec2(0.5);
    lowp float fade = opacityOnBorders + (1.0 - dot(offset, offset) / 0.5) * (1.0 - opacityOnBorders);
    gl_FragColor = color * fade * inside * qt_Opacity;
}
