# The QML scenes and script libraries compiled into core, as paths under qml/ (their resource path is
# "/qml/" followed by the same path). Later scenes are added to this one list.
set(KESTROVA_SCENES
    Block.qml
    BlockGroup.qml
    Magazine.qml
    NetworkImporterComponent.qml
    Page.qml
    PageItem.qml
    PageItemAnchors.qml
    PageItemAnimation.qml
    PageItemDragHelper.qml
    PageItemEditorComponent.qml
    PageItemStyle.qml
    PageItemTransform.qml
    BlockEditorComponent.qml
    PagesZone.qml
    ParentRulers.qml
    Sensors.qml
    viewer.qml
    editor.qml
    # The start screen of the companion player and the example scenes of platform modules.
    MobileUi.qml
    Authorization.qml
    AceEditor.qml
    examples/AndroidImagePickerDemo.qml
    examples/FirebaseExample.qml
    examples/IOSImagePickerDemo.qml
    examples/ImagePicker.qml
    examples/ShareExample.qml
    ui/NewModel.qml
    delegates/Blank.qml
    delegates/ArticleDelegate.qml
    delegates/ChartsDelegate.qml
    delegates/ChartsDelegates/BarChartScene.qml
    delegates/ChartsDelegates/ChartScene.qml
    delegates/ChartsDelegates/DefaultChartTable.qml
    delegates/ChartsDelegates/HBarChart.qml
    delegates/ChartsDelegates/HPercentBarChart.qml
    delegates/ChartsDelegates/HStackedBar.qml
    delegates/ChartsDelegates/LineChart.qml
    delegates/ChartsDelegates/PieChart.qml
    delegates/ChartsDelegates/ScatterChart.qml
    delegates/ChartsDelegates/SplineChart.qml
    delegates/ChartsDelegates/VBarChart.qml
    delegates/ChartsDelegates/VPercentBarChart.qml
    delegates/ChartsDelegates/VStackedBar.qml
    delegates/ChartsDelegates/XYChartScene.qml
    delegates/DioramaDelegate.qml
    delegates/CalendarDelegate.qml
    delegates/ComponentDelegate.qml
    delegates/ControlsDelegate.qml
    delegates/ControlsDelegates/Button.qml
    delegates/ControlsDelegates/ControlBackground.qml
    delegates/ControlsDelegates/Dial.qml
    delegates/ControlsDelegates/HoldRelease.qml
    delegates/ControlsDelegates/ImageButton.qml
    delegates/ControlsDelegates/List.qml
    delegates/ControlsDelegates/MessageBox.qml
    delegates/ControlsDelegates/Slider.qml
    delegates/ControlsDelegates/Switch.qml
    delegates/ControlsDelegates/TextArea.qml
    delegates/ControlsDelegates/TextField.qml
    delegates/ControlsDelegates/TouchReports.qml
    delegates/ControlsDelegates/Tumbler.qml
    delegates/GalleryDelegate.qml
    delegates/GalleryDelegateSingle.qml
    delegates/Model3DDelegate.qml
    delegates/HttpDelegate.qml
    delegates/PdfDelegate.qml
    delegates/PdfViewerDelegate.qml
    delegates/WebBackends/WebEngine.qml
    delegates/WebBackends/WebView.qml
    delegates/WebView.qml
    delegates/RecordDelegate.qml
    delegates/TableDelegate.qml
    delegates/VideoDelegate.qml
    delegates/VideoDelegateAv.qml
    delegates/AudioDelegate.qml
    delegates/AudioDelegateAv.qml
    delegates/AnimationDelegate.qml
    delegates/CameraDelegate.qml
    delegates/YouTubeDelegate.qml
    delegates/YouTubeDelegateMobile.qml
    delegates/WebDelegate.qml
    delegates/GoogleMapsDelegate.qml
    ui/ControlsBg.qml
    ui/ErrorLoadingText.qml
    ui/ScrollBar.qml
    ui/SplashScreen.qml
    ui/TurningArea.qml
    ui/javascripts/circularSlider.js
    ui/javascripts/functions.js
    ui/javascripts/touchOptions.js
    ui/javascripts/tz.js
    # Page changers, the style wrappers they load, and the small parts of /qml/ui.
    pageChanger/BasePageChanger.qml
    pageChanger/SimplePageChanger.qml
    pageChanger/SwipePageChanger.qml
    pageChanger/TurnerPageChanger.qml
    pageChanger/VideoMaskPageChanger.qml
    style/SwipeDirectionalBlur.qml
    style/SwipeLinearGradientLeft.qml
    style/SwipeLinearGradientNext.qml
    style/SwipeLinearGradientRight.qml
    ui/Blink.qml
    ui/BlockVideoOpacityMask.qml
    ui/CloudXmlListModel.qml
    ui/ControlsBgBlur.qml
    ui/ExitFullscreen.qml
    ui/PageTuningArea.qml
    ui/Particles.qml
    ui/SmartImage.qml
    ui/XmlListModelItem.qml
    ui/javascripts/getQmlFile.js
    # The widget kinds' type strings and places, written by the build from core/document/kinds/kinds.list.
    ui/javascripts/kinds.js
    # The sensor scenes Sensors.qml loads and the script library they share.
    sensors/Accelerometer.qml
    sensors/AmbientLightSensor.qml
    sensors/AmbientTemperatureSensor.qml
    sensors/Compass.qml
    sensors/Gyroscope.qml
    sensors/LightSensor.qml
    sensors/Magnetometer.qml
    sensors/OrientationSensor.qml
    sensors/PressureSensor.qml
    sensors/ProximitySensor.qml
    sensors/RotationSensor.qml
    sensors/TiltSensor.qml
    sensors/GpsSensor.qml
    sensors/sensorStore.js
    # The style effects of page items, and the parts of /qml/ui the page-item, page and group scenes load.
    style/BackgroundImage.qml
    style/BlurMask.qml
    style/Border.qml
    style/ColorizeEffect.qml
    style/ContainerEffect.qml
    style/ContainerMaskItem.qml
    style/DirectionalBlur.qml
    style/DirectionalBlurVertical.qml
    style/DropShadow.qml
    style/DropShadowInner.qml
    style/FastBlur.qml
    style/OverlayImage.qml
    style/ShaderSource.qml
    style/ShaderSourcePageItem.qml
    style/ZoomBlur.qml
    ui/BlockBackgroundColorer.qml
    ui/BlockFixDoubleClick.qml
    ui/BlockMultitouhArea.qml
    ui/BlockToggleExpandArea.qml
    ui/DragResizeButton.qml
    ui/DragRotateButton.qml
    ui/BoundingBox.qml
    ui/GroupBorders.qml
    ui/GroupBordersHelper.qml
    ui/GroupHorizontalScrollBar.qml
    ui/GroupSelectedComponent.qml
    ui/GroupSelectionArea.qml
    ui/GroupVerticalScrollBar.qml
    ui/PagePageItemContainerBorders.qml
    ui/PageSelectQml.qml
    ui/PageSelectedItemBinding.qml
    ui/PageShader.qml
    ui/PageEventItemClickArea.qml
    # The gallery layouts, the diorama, 3-D and media controls and the editor's block placeholder.
    ui/AudioEqualizer.qml
    ui/BlockPlaceholder.qml
    ui/ClippedImage.qml
    ui/CoverFlow.qml
    ui/DelegateSlider.qml
    ui/DioramaControls.qml
    ui/DioramaMagnifier.qml
    ui/DioramaMagnifierMask.qml
    ui/DioramaPins.qml
    ui/DioramaTextLabel.qml
    ui/FlipBook.qml
    ui/GalleryBookContainer.qml
    ui/GalleryDotsListView.qml
    ui/GalleryGridView.qml
    ui/GalleryIconsListView.qml
    ui/GalleryLabelText.qml
    ui/GalleryListView.qml
    ui/GallerySingleImage.qml
    ui/Model3dControls.qml
    ui/TurningButton.qml
    ui/VideoIconsListView.qml
    # The table layouts, their pooled group, their cell text and their arithmetic.
    ui/ChatViewComponent.qml
    ui/FlowViewComponent.qml
    ui/GroupComponent.qml
    ui/ListViewComponent.qml
    ui/PhotoViewComponent.qml
    ui/RowViewComponent.qml
    ui/TableCellText.qml
    ui/TableViewComponent.qml
    ui/javascripts/tableLayout.js
    ui/MediaControlBar.qml
    ui/MediaPlayback.qml
)

# Local QML modules the scenes import that Debian does not ship, as paths under qml/modules/. They lie in Qt's
# built-in import folder of the resources ("qrc:/qt-project.org/imports"), where every QML engine looks.
set(KESTROVA_SCENE_MODULES
    AndroidNative/AndroidNative.qml
    AndroidNative/SystemDispatcher.qml
    AndroidNative/qmldir
    FieldStyle/FieldStyle.qml
    FieldStyle/TextItem.qml
    FieldStyle/qmldir
    MobileHandler/MobileHandler.qml
    MobileHandler/qmldir
    QtFirebase/AdMobBanner.qml
    QtFirebase/AdMobRequest.qml
    QtFirebase/Auth.qml
    QtFirebase/DatabaseRequest.qml
    QtFirebase/Messaging.qml
    QtFirebase/QtFirebase.qml
    QtFirebase/Storage.qml
    QtFirebase/qmldir
    QuickIOS/IOSImagePicker.qml
    QuickIOS/QuickIOS.qml
    QuickIOS/qmldir
)

# Writes the resource file of the scene set into the build tree (only when its text changes, so that the
# compiled units are not rebuilt needlessly) and stores its path in the variable named by out_var.
function(kestrova_write_scene_resources out_var)
    set(text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/qml\">\n")
    foreach(scene IN LISTS KESTROVA_SCENES)
        # Scenes of other projects' packages are laid out in the build tree (cmake/ThirdParty.cmake).
        set(folder "${CMAKE_SOURCE_DIR}/qml")
        if(scene IN_LIST KESTROVA_GENERATED_SCENES)
            set(folder "${KESTROVA_GENERATED_SCENES_DIR}")
        endif()
        string(APPEND text "        <file alias=\"${scene}\">${folder}/${scene}</file>\n")
    endforeach()
    string(APPEND text "    </qresource>\n    <qresource prefix=\"/qt-project.org/imports\">\n")
    foreach(file IN LISTS KESTROVA_SCENE_MODULES)
        string(APPEND text "        <file alias=\"${file}\">${CMAKE_SOURCE_DIR}/qml/modules/${file}</file>\n")
    endforeach()
    string(APPEND text "    </qresource>\n</RCC>\n")
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/scenes.qrc")
    kestrova_write_if_changed("${qrc}" "${text}")
    set(${out_var} "${qrc}" PARENT_SCOPE)
endfunction()


# Compiles the scene set ahead of time as Qt's qtquick_compiler_add_resources does (a unit per QML and
# JavaScript file, the loader that registers them, the resource file of what is left) and stores the
# sources to build in the variable named by out_var. Unlike Qt's function it writes the resource file
# of what is left only when its text changes: rewritten at every configure, it made the next build
# compile and link again everything that depends on the engine.
function(kestrova_compile_scene_resources out_var qrc)
    find_package(Qt5 COMPONENTS Qml Core REQUIRED)
    set(compiler "${_qt5Core_install_prefix}/lib/qt5/bin/qmlcachegen")
    get_target_property(rcc ${Qt5Core_RCC_EXECUTABLE} IMPORTED_LOCATION)
    get_filename_component(base "${qrc}" NAME_WE)
    set(rest "${CMAKE_CURRENT_BINARY_DIR}/${base}_qmlcache.qrc")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${qrc}")
    execute_process(COMMAND "${compiler}" --filter-resource-file "${qrc}" -o "${rest}.new"
                    OUTPUT_QUIET RESULT_VARIABLE filtered)
    if(NOT filtered EQUAL 0)
        message(FATAL_ERROR "qmlcachegen could not filter ${qrc}")
    endif()
    file(READ "${rest}.new" text)
    file(REMOVE "${rest}.new")
    kestrova_write_if_changed("${rest}" "${text}")
    execute_process(COMMAND "${rcc}" -list "${qrc}" OUTPUT_VARIABLE listed)
    string(REGEX REPLACE "[\r\n]+" ";" listed "${listed}")
    set(units)
    foreach(file IN LISTS listed)
        get_filename_component(extension "${file}" EXT)
        if(extension STREQUAL ".qml" OR extension STREQUAL ".js" OR extension STREQUAL ".ui.qml"
           OR extension STREQUAL ".mjs")
            qtquick_compiler_determine_output_filename(unit "${file}")
            add_custom_command(OUTPUT "${unit}" COMMAND "${compiler}"
                               ARGS --resource=${qrc} ${file} -o ${unit} DEPENDS ${file} ${qrc})
            list(APPEND units "${unit}")
        endif()
    endforeach()
    set(loader "${CMAKE_CURRENT_BINARY_DIR}/qmlcache_loader.cpp")
    add_custom_command(OUTPUT "${loader}" COMMAND "${compiler}"
                       ARGS "--resource-file-mapping=${qrc}=${rest}" "${qrc}" -o "${loader}" DEPENDS "${qrc}")
    qt5_add_resources(resources "${rest}")
    set(${out_var} ${resources} ${units} "${loader}" PARENT_SCOPE)
endfunction()
