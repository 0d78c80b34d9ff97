# The QML scenes and script libraries compiled into core, as paths under qml/ (their resource path is
# "/qml/" followed by the same path). Later scenes are added to this one list.
set(KESTROVA_SCENES
    Block.qml
    BlockGroup.qml
    Magazine.qml
    NetworkImporterComponent.qml
    Page.qml
    PageItemStandIn.qml
    PagesZone.qml
    ParentRulers.qml
    Sensors.qml
    viewer.qml
    ui/NewModel.qml
    delegates/Blank.qml
    ui/ControlsBg.qml
    ui/ErrorLoadingText.qml
    ui/ScrollBar.qml
    ui/SplashScreen.qml
    ui/TurningArea.qml
    ui/javascripts/circularSlider.js
    ui/javascripts/functions.js
    ui/javascripts/touchOptions.js
    ui/javascripts/tz.js
)

# Writes the resource file of the scene set into the build tree (only when its text changes, so that the
# compiled units are not rebuilt needlessly) and stores its path in the variable named by out_var.
function(kestrova_write_scene_resources out_var)
    set(text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/qml\">\n")
    foreach(scene IN LISTS KESTROVA_SCENES)
        string(APPEND text "        <file alias=\"${scene}\">${CMAKE_SOURCE_DIR}/qml/${scene}</file>\n")
    endforeach()
    string(APPEND text "    </qresource>\n</RCC>\n")
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/scenes.qrc")
    file(WRITE "${qrc}.in" "${text}")
    configure_file("${qrc}.in" "${qrc}" COPYONLY)
    set(${out_var} "${qrc}" PARENT_SCOPE)
endfunction()
