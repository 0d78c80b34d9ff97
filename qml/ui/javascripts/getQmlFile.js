.pragma library
// The widget view (a file of /qml/delegates) that shows a block, the choice the block scene makes. A value
// of the block's field in its group's table row stands in for the block's own content.

// Widget kinds (CBlock.DelegateEnum) the choice looks at.
var kindArticle = 0;
var kindGallery = 1;
var kindAudio = 2;
var kindWeb = 3;
var kindYouTube = 4;
var kindVideo = 6;
var kindAnimation = 7;
var kindDiorama = 10;
var kindTable = 13;
// Application modes (CContentController.AppMode).
var modeViewer = 0;

// block: what the choice needs to know of the block:
//   kind, qmlFileName (the view named after the kind), isStatic, fileCount (gallery images, video, audio or
//   animation files), hasText (article), hasBackground (diorama), hasUrl (web and video-service blocks),
//   hasDatabase (table blocks), hasTableValue (the block shows a table value).
// environment: os (Qt.platform.os), appMode, and the video renderers of the editor (editorVideoRenderer)
//   and of the project (projectVideoRenderer).
function getQmlFile(block, environment) {
    var kind = block.kind;
    var files = block.fileCount || 0;
    var tableValue = !!block.hasTableValue;
    if (kind === kindArticle && !block.hasText && !tableValue)
        return "Blank.qml";
    if (kind === kindGallery) {
        if (files === 0 && !tableValue)
            return "Blank.qml";
        return files < 2 ? "GalleryDelegateSingle.qml" : block.qmlFileName;
    }
    if ((kind === kindVideo || kind === kindAudio || kind === kindAnimation) && files === 0 && !tableValue)
        return "Blank.qml";
    if ((kind === kindVideo || kind === kindAudio) && usesAvRenderer(environment))
        return kind === kindVideo ? "VideoDelegateAv.qml" : "AudioDelegateAv.qml";
    if (kind === kindDiorama && !block.hasBackground && !tableValue)
        return "Blank.qml";
    if ((kind === kindWeb || kind === kindYouTube) && !block.hasUrl && !tableValue)
        return "Blank.qml";
    // A chart without a data source shows its axes and the default series; a table shows nothing.
    if (kind === kindTable && !block.hasDatabase)
        return "Blank.qml";
    if (kind === kindYouTube && isMobile(environment) && environment.appMode === modeViewer)
        return "YouTubeDelegateMobile.qml";
    return block.qmlFileName;
}

// On Windows the DirectX video renderers play through the "Av" views: the editor's renderer in the editor
// and its preview, the project's in the player.
function usesAvRenderer(environment) {
    if (environment.os !== "windows")
        return false;
    var renderer = environment.appMode === modeViewer ? environment.projectVideoRenderer
                                                      : environment.editorVideoRenderer;
    return renderer === "DXVA" || renderer === "D3D11";
}

function isMobile(environment) {
    return environment.os === "android" || environment.os === "ios";
}
