.pragma library
// Names of the touch zones of a page and the width of one zone.

var leftTop = "leftTop";
var rightTop = "rightTop";
var rightBottom = "rightBottom";
var leftBottom = "leftBottom";
var leftBoth = "leftBoth";
var rightBoth = "rightBoth";
var left = "left";
var right = "right";
var top = "top";
var bottom = "bottom";
var nothing = "nothing";
var both = "both";
var widthTouchArea = 150;
