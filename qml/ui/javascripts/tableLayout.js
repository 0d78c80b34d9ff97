.pragma library

// The arithmetic of the table view and its layouts, kept apart from the scenes so it can be checked alone.

var layoutPath = 0
var layoutList = 1

// A count of grid rows or columns as the layouts use it: the delegate stores any number, and a count
// below 1 would divide by zero or ask for a negative number of slots.
function gridCount(count) {
    return count >= 1 ? Math.floor(count) : 1
}

// The number of pooled item slots a layout needs: for the list one screen of rows and columns plus one
// line more in the scrolling direction (3 for a single item), for the path its visible items plus two.
function slotCount(layoutType, rows, cols, vertical, pathCount) {
    if (layoutType === layoutList) {
        var r = gridCount(rows)
        var c = gridCount(cols)
        if (r === 1 && c === 1)
            return 3
        return r * c + (vertical ? c : r)
    }
    return Math.max(0, pathCount + 2)
}

// Where a snapping list comes to rest, a multiple of the item size within 0 to limit: during a flick the
// nearest edge (the next one once more than half an item is passed); after a movement the next edge when
// it went forward, the previous one when it went back. Offsets a hair off an edge count as on it.
function snapTarget(position, size, moving, forward, limit) {
    if (size <= 0)
        return position
    var edges = position / size
    var nearEdge = 1e-6
    var whole = Math.floor(edges + nearEdge)
    var target
    if (moving)
        target = edges - whole > 0.5 ? whole + 1 : whole
    else
        target = forward ? Math.ceil(edges - nearEdge) : whole
    return Math.max(0, Math.min(target * size, Math.max(0, limit)))
}

// Whether a movement has carried the content far enough to snap while it still moves: 0.9 of an item.
function snapDue(moved, size) {
    return size > 0 && Math.abs(moved) >= 0.9 * size
}

// The size of one item: the view (or, relative to the page, the project) divided by the columns and rows,
// or the individual size as a share of the same.
function itemSize(individual, pageRelative, relWidth, relHeight, rows, cols, viewWidth, viewHeight,
                  projectWidth, projectHeight) {
    var w = pageRelative ? projectWidth : viewWidth
    var h = pageRelative ? projectHeight : viewHeight
    if (individual)
        return { width: w * relWidth, height: h * relHeight }
    return { width: w / gridCount(cols), height: h / gridCount(rows) }
}

// Where on the path the current item stands: at the control point with the highest stacking order,
// tested in the order P1, P2, P4, P5; the middle when none of these holds it.
function preferredHighlight(o1, o2, o3, o4, o5) {
    var highest = Math.max(o1, o2, o3, o4, o5)
    if (o1 === highest)
        return 0.1
    if (o2 === highest)
        return 0.25
    if (o4 === highest)
        return 0.75
    if (o5 === highest)
        return 0.9
    return 0.5
}

// The fields of a chat message named by the block's field list: text, date, sender name, sender id,
// photo, media and thumbnail. A missing field is empty; an empty id field takes the name field and an
// empty thumbnail field the media field.
function chatFields(fieldList) {
    var names = String(fieldList || "").split(",")
    var field = function (i) { return i < names.length ? names[i].trim() : "" }
    var fields = { text: field(0), date: field(1), name: field(2), id: field(3), photo: field(4),
                   media: field(5), thumb: field(6) }
    if (fields.id === "")
        fields.id = fields.name
    if (fields.thumb === "")
        fields.thumb = fields.media
    return fields
}

// The sender's name stands above a message only where the next older message (the row after it) has
// another sender; below the bubble it stands under every message. Own messages show no name.
function showsName(nameAlign, own, senderId, olderSenderId, hasOlder) {
    if (own || nameAlign === 0)
        return false
    if (nameAlign === 1)
        return !hasOlder || senderId !== olderSenderId
    return true
}

// A message's date in the format, empty without a date field or a value that is no date.
function dateText(field, value, format) {
    if (field === "" || value === undefined || value === null || value === "")
        return ""
    var date = value instanceof Date ? value : new Date(value)
    if (isNaN(date.getTime()))
        return String(value)
    return Qt.formatDateTime(date, format)
}

// A colour text of nine characters ("#" and eight hex digits, alpha first) without its alpha.
function withoutAlpha(colorText) {
    var text = String(colorText)
    return text.length === 9 && text.charAt(0) === "#" ? "#" + text.substring(3) : text
}

// Whether a group path names an item directly on the page of pagePath (its path less the last part); an
// empty path (a group that is gone) does not. Without a page path only the existence counts.
function liesOnPage(groupPath, pagePath) {
    if (groupPath === "")
        return false
    if (pagePath === "")
        return true
    var parts = groupPath.split(" ")
    parts.pop()
    return parts.join(" ") === pagePath
}

// The offset and blur radius of a message's shadow: half a pixel for 0.01, one for 0.02, otherwise the
// share of the one-line bubble height.
function shadowOffset(shadow, bubbleHeight) {
    if (shadow === 0.01)
        return 0.5
    if (shadow === 0.02)
        return 1
    return shadow * bubbleHeight
}

// The tail of a message bubble as an image in the bubble's colour (a colour text such as "#rrggbb").
function tailImage(colorText, curved) {
    var path = curved ? "m 0.04831932,297.12014 c 0,0 12.39027668,-0.63486 19.80456668,-6.87989 "
                        + "7.28065,-6.11147 13.959513,-13.85947 13.959513,-13.85947 l 0.128273,-13.18588 "
                        + "-17.090762,-0.0413 c 0,0 -4.277033,25.95083 -16.80159068,33.96655 z"
                      : "M 33.864082,263.27802 0,296.99999 h 33.769738 z"
    return "data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 263 34 34'>"
            + "<path fill='" + String(colorText).replace("#", "%23") + "' d='" + path + "'/></svg>"
}
