import QtQuick 2.12

// The animated script actions of a page item: each stops its animation, takes the given duration and
// easing (the project's block resize duration and easing when none is given), sets its target and
// starts. Animations pause while the item's page is not active and go on when it is again.
Item {
    id: animations

    readonly property bool pageActive: typeof pageUi === "undefined" || !pageUi || pageUi.isActive
                                       || pageUi.isMasterPage

    function play(animation, to, animationType, animationDuration) {
        animation.stop()
        animation.duration = animationDuration > 0 ? animationDuration : pageItem.resizeDuration
        animation.easing.type = animationType > 0 ? animationType : pageItem.resizeAnimation
        animation.to = to
        animation.start()
    }

    function stopAll() {
        for (var i = 0; i < resources.length; ++i) {
            if (resources[i].running !== undefined)
                resources[i].stop()
        }
    }

    function setPaused(paused) {
        for (var i = 0; i < resources.length; ++i) {
            var animation = resources[i]
            if (animation.running !== undefined && animation.running)
                animation.paused = paused
        }
    }

    onPageActiveChanged: setPaused(!pageActive)

    NumberAnimation { id: xAnimation; target: pageItem; property: "mX" }
    NumberAnimation { id: yAnimation; target: pageItem; property: "mY" }
    NumberAnimation { id: widthAnimation; target: pageItem; property: "mWidth" }
    NumberAnimation { id: heightAnimation; target: pageItem; property: "mHeight" }
    NumberAnimation { id: scaleAnimation; target: pageItem; property: "mScale" }
    // The final opacity is stored in the item's style.
    NumberAnimation {
        id: opacityAnimation
        target: pageItem
        property: "mOpacity"
        onFinished: {
            if (pageItem.pageItemStyle)
                pageItem.pageItemStyle.setPageItemOpacity(pageItem.mOpacity)
        }
    }
    NumberAnimation { id: textureXAnimation; target: pageItem; property: "mTextureX" }
    NumberAnimation { id: textureYAnimation; target: pageItem; property: "mTextureY" }

    Connections {
        target: pageItem.scriptAdaptor
        ignoreUnknownSignals: true
        function onActionSetPositionWithAnimation(newX, newY, animationType, animationDuration) {
            animations.play(xAnimation, newX, animationType, animationDuration)
            animations.play(yAnimation, newY, animationType, animationDuration)
        }
        function onActionSetSizeWithAnimation(newWidth, newHeight, animationType, animationDuration) {
            animations.play(widthAnimation, newWidth, animationType, animationDuration)
            animations.play(heightAnimation, newHeight, animationType, animationDuration)
        }
        function onActionSetXWithAnimation(newX, animationType, animationDuration) {
            animations.play(xAnimation, newX, animationType, animationDuration)
        }
        function onActionSetYWithAnimation(newY, animationType, animationDuration) {
            animations.play(yAnimation, newY, animationType, animationDuration)
        }
        function onActionSetWidthWithAnimation(newW, animationType, animationDuration) {
            animations.play(widthAnimation, newW, animationType, animationDuration)
        }
        function onActionSetHeightWithAnimation(newH, animationType, animationDuration) {
            animations.play(heightAnimation, newH, animationType, animationDuration)
        }
        function onActionSetScaleWithAnimation(newScale, animationType, animationDuration) {
            animations.play(scaleAnimation, newScale, animationType, animationDuration)
        }
        function onActionSetOpacityWithAnimation(newOpacity, animationType, animationDuration) {
            animations.play(opacityAnimation, newOpacity, animationType, animationDuration)
        }
        function onActionSetTextureXWithAnimation(newX, animationType, animationDuration) {
            animations.play(textureXAnimation, newX, animationType, animationDuration)
        }
        function onActionSetTextureYWithAnimation(newY, animationType, animationDuration) {
            animations.play(textureYAnimation, newY, animationType, animationDuration)
        }
    }
}
