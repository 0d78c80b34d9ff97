import QtQuick 2.12

// The animated script actions of a page item: each stops its animation, takes the given duration and
// easing (the project's block resize duration and easing when none is given), sets its target and
// starts. Colours show on the frame while they run and are stored in the style, as given, when they
// end; blur and rotations are written to the style and the page item as they run. Animations pause
// while the item's page is not active and go on when it is again.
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

    // Starts from the current value: the animated property is not a mirror the page item keeps up to date.
    function playFrom(animation, from, to, animationType, animationDuration) {
        animation.stop()
        animation.target[animation.property] = from
        play(animation, to, animationType, animationDuration)
    }

    // A finished colour animation stores its colour in the style and the frame follows the style again.
    function storeColor(setter, color) {
        if (pageItem.pageItemStyle)
            pageItem.pageItemStyle[setter](color)
        followStyleColors()
    }

    function followStyleColors() {
        pageItem.mBackgroundColor = Qt.binding(function() { return pageItem.m_pageItemBackgroundColor })
        pageItem.mOverlayColor = Qt.binding(function() { return pageItem.m_pageItemOverlayColor })
    }

    // The rectangle lt from the screen's top-left and rb from its bottom-right (fractions of the screen)
    // in the relative coordinates of the item's geometry parent.
    function screenRectangle(lt, rb) {
        var screen = pageItem.screenItem
        var geometry = pageItem.geometryItem
        if (!screen || !geometry || geometry.width <= 0 || geometry.height <= 0)
            return null
        var topLeft = geometry.mapFromItem(screen, lt * screen.width, lt * screen.height)
        return Qt.rect(topLeft.x / geometry.width, topLeft.y / geometry.height,
                       (1 - lt - rb) * screen.width / geometry.width,
                       (1 - lt - rb) * screen.height / geometry.height)
    }

    // A position sequence has two stages: the first carries moves away from the item's place, the
    // second carries the return to backX/backY. A move runs the first and leaves the second empty; a
    // return the other way round.
    function playSequence(sequence, away, back, to, returning, animationType, animationDuration) {
        sequence.stop()
        var duration = animationDuration > 0 ? animationDuration : pageItem.resizeDuration
        var easing = animationType > 0 ? animationType : pageItem.resizeAnimation
        var stages = returning ? [back, away] : [away, back]
        stages[0].duration = duration
        stages[0].easing.type = easing
        stages[1].duration = 0
        away.to = returning ? pageItem[away.property] : to
        back.to = to
        sequence.start()
    }

    function playX(to, animationType, animationDuration, returning) {
        playSequence(xAnimation, xAnimationFrom, xAnimationTo, to, returning === true, animationType,
                     animationDuration)
    }

    function playY(to, animationType, animationDuration, returning) {
        playSequence(yAnimation, yAnimationFrom, yAnimationTo, to, returning === true, animationType,
                     animationDuration)
    }

    // Moves and sizes the item to the rectangle, animated when animationDuration is not negative;
    // returning runs the position sequences' return stage.
    function moveTo(rect, animationType, animationDuration, returning) {
        if (animationDuration < 0) {
            xAnimation.stop()
            yAnimation.stop()
            widthAnimation.stop()
            heightAnimation.stop()
            pageItem.mX = rect.x
            pageItem.mY = rect.y
            pageItem.mWidth = rect.width
            pageItem.mHeight = rect.height
            return
        }
        playX(rect.x, animationType, animationDuration, returning)
        playY(rect.y, animationType, animationDuration, returning)
        play(widthAnimation, rect.width, animationType, animationDuration)
        play(heightAnimation, rect.height, animationType, animationDuration)
    }

    // Where the item stood before a size-and-position move took it away: the cancel takes it back
    // there, so that a place a script gave it survives an expand and shrink. Without a move it is the
    // item's design position.
    property bool haveBack: false
    property real backX: 0
    property real backY: 0

    // A fixed size would not follow the rectangle: the flags are cleared until the cancel restores them
    // with the fixed sizes.
    property var savedFixed: null

    function setSizeAndPosition(lt, rb, animationType, animationDuration) {
        var item = pageItem.pageItemData
        var rect = screenRectangle(lt, rb)
        if (!item || !rect)
            return
        if (!savedFixed)
            savedFixed = { width: item.fixedWidth, height: item.fixedHeight,
                           widthPixels: item.fixedWidthActual, heightPixels: item.fixedHeightActual }
        if (!haveBack) {
            backX = pageItem.mX
            backY = pageItem.mY
            haveBack = true
        }
        item.setFixedWidth(false)
        item.setFixedHeight(false)
        moveTo(rect, animationType, animationDuration)
    }

    function cancelSizeAndPosition(animationType, animationDuration) {
        var item = pageItem.pageItemData
        if (!item)
            return
        if (savedFixed) {
            // Fixing a size takes it from the current one: the saved fixed size is put back after it.
            item.setFixedWidth(savedFixed.width)
            item.setFixedHeight(savedFixed.height)
            if (savedFixed.width)
                item.setFixedWidthActual(savedFixed.widthPixels)
            if (savedFixed.height)
                item.setFixedHeightActual(savedFixed.heightPixels)
            savedFixed = null
        }
        item.setRotationZ(item.zActual)
        var x = haveBack ? backX : item.xActual
        var y = haveBack ? backY : item.yActual
        haveBack = false
        moveTo(Qt.rect(x, y, item.widthActual, item.heightActual), animationType, animationDuration, true)
    }

    function stopAll() {
        for (var i = 0; i < resources.length; ++i) {
            if (resources[i].running !== undefined)
                resources[i].stop()
        }
        haveBack = false
        followStyleColors()
    }

    function setPaused(paused) {
        for (var i = 0; i < resources.length; ++i) {
            var animation = resources[i]
            if (animation.running !== undefined && animation.running)
                animation.paused = paused
        }
    }

    onPageActiveChanged: setPaused(!pageActive)

    SequentialAnimation {
        id: xAnimation
        NumberAnimation { id: xAnimationFrom; target: pageItem; property: "mX" }
        NumberAnimation { id: xAnimationTo; target: pageItem; property: "mX" }
    }
    SequentialAnimation {
        id: yAnimation
        NumberAnimation { id: yAnimationFrom; target: pageItem; property: "mY" }
        NumberAnimation { id: yAnimationTo; target: pageItem; property: "mY" }
    }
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
    // The colours the running colour actions were given, stored when they end.
    property string newBackgroundColor: ""
    property string newOverlayColor: ""
    // Blur and rotations are written to the style and the page item as they run, as the mirrors are.
    property real mBlur: 0
    property real mRotationX: 0
    property real mRotationY: 0
    property real mRotationZ: 0
    onMBlurChanged: {
        if (pageItem.pageItemStyle)
            pageItem.pageItemStyle.setPageItemEffectStrength(Math.round(mBlur))
    }
    onMRotationXChanged: pageItem.pageItemData.setRotationX(mRotationX)
    onMRotationYChanged: pageItem.pageItemData.setRotationY(mRotationY)
    onMRotationZChanged: pageItem.pageItemData.setRotationZ(mRotationZ)
    NumberAnimation { id: blurAnimation; target: animations; property: "mBlur" }
    NumberAnimation { id: rotationXAnimation; target: animations; property: "mRotationX" }
    NumberAnimation { id: rotationYAnimation; target: animations; property: "mRotationY" }
    NumberAnimation { id: rotationZAnimation; target: animations; property: "mRotationZ" }
    ColorAnimation {
        id: colorAnimation
        target: pageItem
        property: "mBackgroundColor"
        onFinished: animations.storeColor("setPageItemBackgroundColor", animations.newBackgroundColor)
    }
    ColorAnimation {
        id: overlayColorAnimation
        target: pageItem
        property: "mOverlayColor"
        onFinished: animations.storeColor("setPageItemOverlayColor", animations.newOverlayColor)
    }
    NumberAnimation { id: textureXAnimation; target: pageItem; property: "mTextureX" }
    NumberAnimation { id: textureYAnimation; target: pageItem; property: "mTextureY" }

    Connections {
        target: pageItem.scriptAdaptor
        ignoreUnknownSignals: true
        function onActionSetPositionWithAnimation(newX, newY, animationType, animationDuration) {
            animations.playX(newX, animationType, animationDuration)
            animations.playY(newY, animationType, animationDuration)
        }
        function onActionSetSizeWithAnimation(newWidth, newHeight, animationType, animationDuration) {
            animations.play(widthAnimation, newWidth, animationType, animationDuration)
            animations.play(heightAnimation, newHeight, animationType, animationDuration)
        }
        function onActionSetSizeAndPosition(lt, rb) {
            animations.setSizeAndPosition(lt, rb, 0, -1)
        }
        function onActionSetSizeAndPositionWithAnimation(lt, rb, animationType, animationDuration) {
            animations.setSizeAndPosition(lt, rb, animationType, animationDuration)
        }
        function onActionSetSizeAndPositionCancel() {
            animations.cancelSizeAndPosition(0, -1)
        }
        function onActionSetSizeAndPositionCancelWithAnimation(animationType, animationDuration) {
            animations.cancelSizeAndPosition(animationType, animationDuration)
        }
        function onActionSetXWithAnimation(newX, animationType, animationDuration) {
            animations.playX(newX, animationType, animationDuration)
        }
        function onActionSetYWithAnimation(newY, animationType, animationDuration) {
            animations.playY(newY, animationType, animationDuration)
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
        function onActionSetColorWithAnimation(newColor, animationType, animationDuration) {
            animations.newBackgroundColor = newColor
            animations.play(colorAnimation, controller.systemColor(newColor), animationType,
                            animationDuration)
        }
        function onActionSetOverlayColorWithAnimation(newColor, animationType, animationDuration) {
            animations.newOverlayColor = newColor
            animations.play(overlayColorAnimation, controller.systemColor(newColor), animationType,
                            animationDuration)
        }
        function onActionSetBlurWithAnimation(newBlur, animationType, animationDuration) {
            var strength = pageItem.pageItemStyle ? pageItem.pageItemStyle.pageItemEffectStrength : 0
            animations.playFrom(blurAnimation, strength, newBlur, animationType, animationDuration)
        }
        function onActionRotateXWithAnimation(newAngle, animationType, animationDuration) {
            animations.playFrom(rotationXAnimation, pageItem.pageItemData.rotationX, newAngle, animationType,
                                animationDuration)
        }
        function onActionRotateYWithAnimation(newAngle, animationType, animationDuration) {
            animations.playFrom(rotationYAnimation, pageItem.pageItemData.rotationY, newAngle, animationType,
                                animationDuration)
        }
        function onActionRotateWithAnimation(newAngle, animationType, animationDuration) {
            animations.playFrom(rotationZAnimation, pageItem.pageItemData.rotationZ, newAngle, animationType,
                                animationDuration)
        }
        function onActionSetTextureXWithAnimation(newX, animationType, animationDuration) {
            animations.play(textureXAnimation, newX, animationType, animationDuration)
        }
        function onActionSetTextureYWithAnimation(newY, animationType, animationDuration) {
            animations.play(textureYAnimation, newY, animationType, animationDuration)
        }
    }
}
