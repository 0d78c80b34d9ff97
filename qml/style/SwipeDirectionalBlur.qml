import QtQuick 2.12
import QtGraphicalEffects 1.12
import CMagazineStyle 1.0

// Motion blur of a page during a swipe, along the swipe's axis, as long as the page moved in the last tick.
DirectionalBlur {
    anchors.fill: parent
    source: pageSource
    samples: 4
    angle: direction === CMagazineStyle.SwipeLeftToRight || direction === CMagazineStyle.SwipeRightToLeft
           ? 90 : 0
    length: globalBlurLength
    visible: globalBlurLength > 0
}
