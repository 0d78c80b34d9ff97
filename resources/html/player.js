// Script of the HTML pages that play a video of the public video service inside a web view. The page is
// opened with the video's address, percent-encoded, as its whole query (videoAddress once decoded); the
// service's player interface is loaded, and once it is ready a player for the video, channel, user uploads
// or playlist of that address fills the element "player". On mobile pages (isMobile set by the page) the
// player is shown only once the user started it.

var player;
var videoId = "";
var videoHD = "default";
var isMobile = false;
var playerIsReady = false;
var stateLOADED = false;
var statePLAYING = false;
var userPRESSED = false;
var STATE = -2;
var videoAddress = pageQuery(window.location.href);
var videoVars = {
    "html5": "1",
    "iv_load_policy": "3",
    "autoplay": "0",
    "controls": "1",
    "loop": "0",
    "fs": "0",
    "rel": 0,
    "suggestedQuality": "default"
};

// The page may name another address of the player interface before loading this script.
var playerApiAddress = window.playerApiAddress || "https://www.youtube.com/iframe_api";

(function loadPlayerApi() {
    var tag = document.createElement("script");
    tag.src = playerApiAddress;
    var firstScript = document.getElementsByTagName("script")[0];
    firstScript.parentNode.insertBefore(tag, firstScript);
})();

// The decoded text after the first "?" of the page's address: the view encodes the whole video address
// there, so a "#" or "&" in it stays part of it.
function pageQuery(href) {
    var text = String(href);
    var at = text.indexOf("?");
    return at < 0 ? "" : decodeURIComponent(text.substring(at + 1));
}

// What a video address asks for: {command: "user" | "channel" | "list" | "v" | "none", data}.
function parse(query) {
    var result = {command: "none", data: "none"};
    var text = String(query);
    var shortLink = text.match(/youtu\.be\/([^?&#]+)/);
    if (shortLink)
        text = "https://www.youtube.com/watch?v=" + shortLink[1];
    var at = text.indexOf(".com/");
    if (at < 0)
        return result;
    var parts = text.substring(at + 5).split("?");
    var segments = parts[0].split("/");
    if (parts.length < 2) {
        if ((segments[0] === "user" || segments[0] === "channel") && segments.length > 1) {
            result.command = segments[0];
            result.data = segments[1];
        }
        return result;
    }
    var keys = parts[1].split("&");
    if (segments[0] === "playlist") {
        for (var i = 0; i < keys.length; ++i) {
            var pair = keys[i].split("=");
            if (pair[0] === "list") {
                result.command = "list";
                result.data = pair.slice(1).join("=");
            }
        }
    } else if (segments[0] === "watch") {
        var first = keys[0];
        result.command = "v";
        result.data = first.substring(first.indexOf("=") + 1);
    }
    return result;
}

function onYouTubeIframeAPIReady() {
    var request = parse(videoAddress);
    if (request.command === "user" || request.command === "channel") {
        videoVars.listType = "user_uploads";
        videoVars.list = request.data;
    } else if (request.command === "v") {
        videoId = request.data;
    } else if (request.command === "list") {
        videoVars.listType = "playlist";
        videoVars.list = request.data;
    }
    stateLOADED = true;
}

function createPlayer() {
    if (player)
        player.destroy();
    player = new YT.Player("player", {
        frameborder: "0",
        width: "100%",
        height: "100%",
        videoId: videoId,
        playerVars: videoVars,
        events: {
            "onReady": onPlayerReady,
            "onStateChange": onPlayerStateChange,
            "onPlaybackQualityChange": onPlayerPlaybackQualityChange
        }
    });
}

function onPlayerReady(event) {
    playerIsReady = true;
    event.target.setPlaybackQuality(videoHD);
}

function onPlayerPlaybackQualityChange(event) {
}

function onPlayerStateChange(event) {
    STATE = event.data;
    if (STATE === YT.PlayerState.PLAYING || STATE === YT.PlayerState.BUFFERING)
        userPRESSED = true;
    if (STATE === -1 || STATE === YT.PlayerState.CUED || STATE === YT.PlayerState.BUFFERING)
        hidePlayer();
    else
        showPlayer();
    if (STATE === YT.PlayerState.ENDED && String(videoVars.loop) === "1")
        event.target.playVideo();
    if (STATE === YT.PlayerState.ENDED || STATE === YT.PlayerState.PAUSED)
        statePLAYING = false;
    else if (STATE === YT.PlayerState.PLAYING)
        statePLAYING = true;
}

function showPlayer() {
    if (!isMobile)
        return;
    document.getElementById("player").style.visibility = "visible";
    document.getElementById("loader").style.visibility = "hidden";
}

function hidePlayer() {
    if (!isMobile || !userPRESSED)
        return;
    document.getElementById("player").style.visibility = "hidden";
    document.getElementById("loader").style.visibility = "visible";
}
