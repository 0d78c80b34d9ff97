.pragma library
// Geometry of a circular slider: points spread on a circle and the point nearest to a position.

var slices = [];

function func() {
}

function distance(x, y, xx, yy) {
    return Math.sqrt((x - xx) * (x - xx) + (y - yy) * (y - yy));
}

// Points on a circle of radius R about (R, R), the first at the top centre, in order towards the left.
function getSlices(numberOfSlices, R) {
    var points = [];
    for (var i = 0; i < numberOfSlices; ++i) {
        var angle = 2 * Math.PI * i / numberOfSlices;
        points.push({x: R - R * Math.sin(angle), y: R - R * Math.cos(angle)});
    }
    return points;
}

// Index of the slice nearest to (x, y); of equally near slices the first wins; no slices give -1.
function findNearestSlice(x, y, slices) {
    var best = 1000000;
    var index = -1;
    for (var i = 0; i < slices.length; ++i) {
        var d = distance(x, y, slices[i].x, slices[i].y);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

function nearestPointOnCircle(vX, vY, centerX, centerY, radius) {
    var length = Math.sqrt(vX * vX + vY * vY);
    return {x: centerX + vX / length * radius, y: centerY + vY / length * radius};
}
