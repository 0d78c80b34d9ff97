.pragma library
// Colour and address helpers shared by the block, page-item style and delegate scenes.

// A media file name read from a style: "Inherited" comes back where no parent style sets a value, and
// means no media, never a file of that name.
function styleMedia(name) {
    return !name || name === "Inherited" ? "" : String(name)
}

// Hue, saturation, lightness (0..1) and alpha (0..1) of a colour written "#rrggbb" or "#aarrggbb";
// "Inherited" counts as fully transparent black.
function hex2hsl(hex) {
    if (hex === "Inherited")
        hex = "#00000000";
    hex = String(hex).replace(/#/g, "");
    if (hex.length < 7)
        hex = "#ff" + hex;
    var rgba = hex2rgb(hex);
    var hsl = rgbToHsl(rgba[0], rgba[1], rgba[2]);
    return [hsl[0], hsl[1], hsl[2], rgba[3] / 255];
}

// Red, green, blue and alpha (0..255) of a colour whose four groups stand alpha first; a group of one
// digit counts twice ("f" is "ff"). The opacity argument is kept for callers and does not change the result.
function hex2rgb(hex, opacity) {
    hex = String(hex).replace(/#/g, "");
    var size = Math.max(1, Math.floor(hex.length / 4));
    var groups = hex.match(new RegExp("(.{" + size + "})", "g")) || [];
    var values = groups.map(function (group) {
        return parseInt(group.length === 1 ? group + group : group, 16);
    });
    return [values[1], values[2], values[3], values[0]];
}

function rgbToHsl(r, g, b) {
    r /= 255;
    g /= 255;
    b /= 255;
    var max = Math.max(r, g, b);
    var min = Math.min(r, g, b);
    var h = 0;
    var s = 0;
    var l = (max + min) / 2;
    if (max !== min) {
        var d = max - min;
        s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
        if (max === r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max === g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    return [h, s, l];
}

// True when the whole text is a web address: optional scheme, a domain or dotted IPv4 address, an
// optional port, path segments, and an optional query and fragment.
function validUrl(str) {
    var pattern = new RegExp("^(https?:\\/\\/)?"
        + "((([a-z\\d]([a-z\\d-]*[a-z\\d])*)\\.)+[a-z]{2,}|"
        + "((\\d{1,3}\\.){3}\\d{1,3}))"
        + "(\\:\\d+)?(\\/[-a-z\\d%_.~+]*)*"
        + "([?@][;&a-z\\d%_.~+=-]*)?"
        + "(\\#[-a-z\\d_]*)?$", "i");
    return pattern.test(String(str));
}
