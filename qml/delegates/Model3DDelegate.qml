import QtQuick 2.12
import QtQuick.Scene3D 2.0
import Qt3D.Core 2.12
import Qt3D.Render 2.12
import Qt3D.Input 2.12
import Qt3D.Extras 2.12
import CContentController 1.0
import "defaults"

// The view of a 3-D model block: the mesh (a sphere while none is set) with its material, lit by a point
// light at the camera, turned by dragging, by the on-screen controls and by the automatic rotation. The
// six rotation and camera values are local copies of the delegate's, written back on every change, so the
// animated actions move the delegate's value step by step.
Item {
    id: modelView

    readonly property var model3DDelegate: blockData && blockData.processor
                                           ? blockData.processor.model3DDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: model3DDelegate ? model3DDelegate : kindDefaults
    Model3DDefaults { id: kindDefaults }
    readonly property var adaptor: model3DDelegate ? model3DDelegate.scriptAdaptor : null
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls

    // Local copies of the 28 rows.
    readonly property string mModelFilename: kindValues.modelFilename
    readonly property string mTextureDiffuseFilename: kindValues.textureDiffuseFilename
    readonly property string mTextureNormalFilename: kindValues.textureNormalFilename
    readonly property string mTextureSpecularFilename: kindValues.textureSpecularFilename
    readonly property real mBrightness: kindValues.brightness
    readonly property color mAmbientColor: controller.systemColor(
        kindValues.ambientColor)
    property real mXRotation: kindValues.xRotation
    property real mYRotation: kindValues.yRotation
    property real mZRotation: kindValues.zRotation
    readonly property bool mXLockRotate: kindValues.xLockRotate
    readonly property bool mYLockRotate: kindValues.yLockRotate
    readonly property bool mZLockRotate: kindValues.zLockRotate
    property real mXPosition: kindValues.xPosition
    property real mYPosition: kindValues.yPosition
    property real mZPosition: kindValues.zPosition
    readonly property bool mXLockMove: kindValues.xLockMove
    readonly property bool mYLockMove: kindValues.yLockMove
    readonly property bool mZLockMove: kindValues.zLockMove
    readonly property real mXCenter: kindValues.xCenter
    readonly property real mYCenter: kindValues.yCenter
    readonly property real mZCenter: kindValues.zCenter
    readonly property int mFieldOfView: kindValues.fieldOfView
    readonly property int mAutoRotationSpeed: kindValues.autoRotationSpeed
    readonly property bool mXAutoRotation: kindValues.xAutoRotation
    readonly property bool mYAutoRotation: kindValues.yAutoRotation
    readonly property bool mZAutoRotation: kindValues.zAutoRotation
    readonly property bool mCullBack: kindValues.cullBack
    readonly property bool mBlending: kindValues.blending

    // The running offsets of the automatic rotation, in hundredths of a degree.
    property real xOffset: 0
    property real yOffset: 0
    property real zOffset: 0
    readonly property int turnDuration: 360 / (mAutoRotationSpeed + 1) * 1000
    readonly property real xAngle: mXRotation + xOffset / 100
    readonly property real yAngle: mYRotation + yOffset / 100
    readonly property real zAngle: mZRotation + zOffset / 100
    readonly property alias pauseTimer: pauseTimer
    readonly property vector3d cameraPosition: Qt.vector3d(mXPosition, mYPosition, mZPosition)
    readonly property url diffuseUrl: textureUrl(mTextureDiffuseFilename, "viewer/pix_w.png")
    readonly property url normalUrl: textureUrl(mTextureNormalFilename, "viewer/pix_w.png")
    readonly property url specularUrl: textureUrl(mTextureSpecularFilename, "viewer/pix_b.png")
    property point lastPoint
    property bool dragging: false
    // Back faces are culled on request; front faces never are, or a closed mesh shows its inside.
    readonly property int cullMode: mCullBack ? CullFace.Back : CullFace.NoCulling

    onMXRotationChanged: if (model3DDelegate) model3DDelegate.setXRotation(mXRotation)
    onMYRotationChanged: if (model3DDelegate) model3DDelegate.setYRotation(mYRotation)
    onMZRotationChanged: if (model3DDelegate) model3DDelegate.setZRotation(mZRotation)
    onMXPositionChanged: if (model3DDelegate) model3DDelegate.setXPosition(mXPosition)
    onMYPositionChanged: if (model3DDelegate) model3DDelegate.setYPosition(mYPosition)
    onMZPositionChanged: if (model3DDelegate) model3DDelegate.setZPosition(mZPosition)
    onMXAutoRotationChanged: pauseTimer.stop()
    onMYAutoRotationChanged: pauseTimer.stop()
    onMZAutoRotationChanged: pauseTimer.stop()
    onMAutoRotationSpeedChanged: pauseTimer.stop()

    function dataUrl(file) {
        return file !== "" ? appPaths.urlForData(file) : ""
    }

    function textureUrl(file, blank) {
        return file !== "" ? appPaths.urlForData(file) : appPaths.urlForResource(blank)
    }

    // Runs the animation of one local value (its name, "mXRotation" ... "mZPosition") to value.
    function setAnimation(axis, value, duration, type) {
        if (type < 0) {
            type = typeof magazineStyle !== "undefined" ? magazineStyle.blockResizeAnimation : Easing.OutCirc
            duration = typeof magazineStyle !== "undefined" ? magazineStyle.blockResizeDuration : duration
        }
        var animation = axisAnimation
        animation.stop()
        animation.property = axis
        animation.duration = duration
        animation.easing.type = type
        animation.from = modelView[axis]
        animation.to = value
        animation.start()
    }

    // Stops the automatic rotation where it stands: its angles become the model's own.
    function freezeRotation() {
        if (!adaptor)
            return
        adaptor.actionSetXRotation(xAngle)
        adaptor.actionSetYRotation(yAngle)
        adaptor.actionSetZRotation(zAngle)
        xOffset = 0
        yOffset = 0
        zOffset = 0
    }

    NumberAnimation {
        id: axisAnimation

        target: modelView
    }

    Timer {
        id: pauseTimer

        interval: 30000
        onRunningChanged: if (running) modelView.freezeRotation()
    }

    NumberAnimation on xOffset {
        running: !pauseTimer.running && modelView.mXAutoRotation && modelView.mAutoRotationSpeed !== 0
        // Held where it stands while the view is hidden.
        paused: running && !modelView.visible
        from: 0
        to: 36000
        duration: modelView.turnDuration
        loops: Animation.Infinite
    }

    NumberAnimation on yOffset {
        running: !pauseTimer.running && modelView.mYAutoRotation && modelView.mAutoRotationSpeed !== 0
        // Held where it stands while the view is hidden.
        paused: running && !modelView.visible
        from: 0
        to: 36000
        duration: modelView.turnDuration
        loops: Animation.Infinite
    }

    NumberAnimation on zOffset {
        running: !pauseTimer.running && modelView.mZAutoRotation && modelView.mAutoRotationSpeed !== 0
        // Held where it stands while the view is hidden.
        paused: running && !modelView.visible
        from: 0
        to: 36000
        duration: modelView.turnDuration
        loops: Animation.Infinite
    }

    Connections {
        target: modelView.adaptor
        ignoreUnknownSignals: true
        function onActionSetXRotationWithAnimation(value, type, duration) {
            modelView.setAnimation("mXRotation", value, duration, type)
        }
        function onActionSetYRotationWithAnimation(value, type, duration) {
            modelView.setAnimation("mYRotation", value, duration, type)
        }
        function onActionSetZRotationWithAnimation(value, type, duration) {
            modelView.setAnimation("mZRotation", value, duration, type)
        }
        function onActionSetXPositionWithAnimation(value, type, duration) {
            modelView.setAnimation("mXPosition", value, duration, type)
        }
        function onActionSetYPositionWithAnimation(value, type, duration) {
            modelView.setAnimation("mYPosition", value, duration, type)
        }
        function onActionSetZPositionWithAnimation(value, type, duration) {
            modelView.setAnimation("mZPosition", value, duration, type)
        }
    }

    // The 3-D scene exists only while the view is visible: a Scene3D runs its aspect engine and redraws the
    // window at every frame even while its page is hidden.
    Loader {
        id: sceneLoader

        anchors.fill: parent
        active: modelView.visible
        sourceComponent: Component {
            Scene3D {
                id: scene

                anchors.fill: parent
                aspects: ["input", "logic"]
                cameraAspectRatioMode: Scene3D.AutomaticAspectRatio

                Entity {
                    Camera {
                        id: camera

                        projectionType: CameraLens.PerspectiveProjection
                        fieldOfView: modelView.mFieldOfView
                        aspectRatio: modelView.width / Math.max(1, modelView.height)
                        nearPlane: 0.1
                        farPlane: 1000
                        position: modelView.cameraPosition
                        viewCenter: Qt.vector3d(modelView.mXCenter, modelView.mYCenter, modelView.mZCenter)
                        upVector: Qt.vector3d(0, 1, 0)
                    }

                    components: [
                        RenderSettings {
                            activeFrameGraph: RenderSurfaceSelector {
                                Viewport {
                                    normalizedRect: Qt.rect(0, 0, 1, 1)

                                    CameraSelector {
                                        camera: camera

                                        ClearBuffers {
                                            buffers: ClearBuffers.ColorDepthBuffer
                                            clearColor: "transparent"

                                            RenderStateSet {
                                                renderStates: [
                                                    DepthTest { depthFunction: DepthTest.Less },
                                                    CullFace { mode: modelView.cullMode }
                                                ]
                                            }
                                        }
                                    }
                                }
                            }
                        },
                        InputSettings {}
                    ]

                    Entity {
                        components: [
                            PointLight { intensity: modelView.mBrightness },
                            Transform { translation: camera.position }
                        ]
                    }

                    Entity {
                        id: modelEntity

                        readonly property Transform transform: Transform {
                            rotationX: modelView.xAngle
                            rotationY: modelView.yAngle
                            rotationZ: modelView.zAngle
                        }
                        readonly property var mesh: modelView.mModelFilename !== ""
                                                    ? fileMesh : sphereMesh
                        readonly property var material: modelView.mTextureDiffuseFilename === ""
                                                        ? plainMaterial
                                                        : (modelView.mTextureNormalFilename === ""
                                                           ? diffuseMaterial : fullMaterial)

                        components: [mesh, material, transform]

                        Mesh {
                            id: fileMesh

                            source: modelView.dataUrl(modelView.mModelFilename)
                        }

                        SphereMesh {
                            id: sphereMesh

                            radius: 50
                        }

                        PhongAlphaMaterial {
                            id: plainMaterial

                            ambient: modelView.mAmbientColor
                            alpha: modelView.mAmbientColor.a
                        }

                        DiffuseMapMaterial {
                            id: diffuseMaterial

                            ambient: modelView.mAmbientColor
                            diffuse: TextureLoader {
                                source: modelView.diffuseUrl
                            }
                        }

                        NormalDiffuseSpecularMapMaterial {
                            id: fullMaterial

                            ambient: modelView.mAmbientColor
                            diffuse: TextureLoader {
                                source: modelView.diffuseUrl
                            }
                            normal: TextureLoader {
                                source: modelView.normalUrl
                            }
                            specular: TextureLoader {
                                source: modelView.specularUrl
                            }
                        }
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: {
            modelView.dragging = !(modelView.mXLockRotate && modelView.mYLockRotate && modelView.mZLockRotate)
            modelView.lastPoint = Qt.point(mouse.x, mouse.y)
        }
        onReleased: modelView.dragging = false
        onPositionChanged: {
            if (!modelView.dragging || !modelView.adaptor || !modelView.model3DDelegate)
                return
            pauseTimer.restart()
            if (!modelView.mYLockRotate && mouse.x !== modelView.lastPoint.x)
                modelView.adaptor.actionSetYRotation(modelView.model3DDelegate.yRotation
                                                     + (mouse.x - modelView.lastPoint.x) / 2)
            if (!modelView.mXLockRotate && mouse.y !== modelView.lastPoint.y)
                modelView.adaptor.actionSetXRotation(modelView.model3DDelegate.xRotation
                                                     + (mouse.y - modelView.lastPoint.y) / 2)
            modelView.lastPoint = Qt.point(mouse.x, mouse.y)
        }
    }

    Loader {
        id: controlsLoader

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: (block.pageItemStyle ? block.pageItemStyle.pageItemToolbarHeight : 0.05)
                * (block.magazineItem ? block.magazineItem.height : modelView.height)
        active: modelView.showsControls && !(modelView.mZLockMove && modelView.mXLockRotate
                                             && modelView.mYLockRotate)
        sourceComponent: {
            var component = Qt.createComponent("../ui/Model3dControls.qml")
            return component.status === Component.Ready ? component : null
        }
    }

    Connections {
        target: controlsLoader.item
        ignoreUnknownSignals: true
        function onControlPressed() { pauseTimer.restart() }
    }
}
