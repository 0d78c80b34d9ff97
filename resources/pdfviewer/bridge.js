// Kestrova's additions to the PDF viewer page, added to the page by the PDF viewer view once it has loaded:
// PDFViewerApplication.abc() opens a document given as base64 text, settings() sets the page presentation,
// and the page state is reported in the fragment of the page's address as "page;count" or
// "page;count;loaded|error" (written with history.replaceState, so the viewer reads no link from it).
// The page's own tool bars are hidden: the view's control bar is the one that moves between pages.
(function () {
    "use strict";
    var app = window.PDFViewerApplication;
    var chrome = document.createElement("style");
    chrome.textContent =
        "#toolbarContainer, #sidebarContainer, #secondaryToolbar, .findbar { display: none !important; }\n" +
        "#viewerContainer { top: 0 !important; }";
    document.head.appendChild(chrome);
    var style = document.createElement("style");
    document.head.appendChild(style);

    function report(state) {
        var page = app.pdfViewer ? app.pdfViewer.currentPageNumber : 1;
        var plain = "#" + page + ";" + (app.pagesCount || 0);
        var text = plain + (state ? ";" + state : "");
        // A state repeated (the same document loaded again) is reported again: the address changes first.
        if (window.location.hash === text && state)
            window.history.replaceState(window.history.state, "", plain);
        if (window.location.hash !== text)
            window.history.replaceState(window.history.state, "", text);
    }

    // A colour text as CSS takes it; anything else (it would end the rule) draws nothing.
    function cssColor(text) {
        return /^[#\w(),.%\s]+$/.test(String(text)) ? String(text) : "transparent";
    }

    function bytesOf(base64) {
        var text = window.atob(String(base64).replace(/\s+/g, ""));
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i)
            bytes[i] = text.charCodeAt(i);
        return bytes;
    }

    app.abc = function (base64) {
        var bytes;
        try {
            bytes = bytesOf(base64);
        } catch (e) {
            bytes = null;
        }
        // Text that is no PDF document leaves the open one in place (the viewer would close it first).
        if (!bytes || String.fromCharCode.apply(null, bytes.subarray(0, 1024)).indexOf("%PDF-") < 0) {
            report("error");
            return;
        }
        app.open(bytes).then(function () {
            report(app.pdfDocument ? "loaded" : "error");
        }, function () {
            report("error");
        });
    };

    window.settings = function (borderWidth, borderColor, shadow, spacing, background, fit) {
        style.textContent =
            "#viewerContainer { background: " + cssColor(background) + "; }\n" +
            ".pdfViewer .page { border: " + (Number(borderWidth) || 0) + "px solid " + cssColor(borderColor)
            + ";" +
            " margin: " + (Number(spacing) || 0) + "px auto; background-clip: padding-box;" +
            " box-shadow: " + (shadow ? "0 2px 8px rgba(0, 0, 0, 0.5)" : "none") + "; }\n" +
            ".pdfViewer .page, .pdfViewer .page canvas { border-image: none; }";
        if (app.pdfViewer && app.pdfDocument)
            app.pdfViewer.currentScaleValue = fit;
    };

    app.initializedPromise.then(function () {
        app.eventBus.on("pagechanging", function () { report(""); });
    });
    window.kestrovaBridgeReady = true;
})();
