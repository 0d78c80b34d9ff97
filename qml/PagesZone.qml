import QtQuick 2.12
import PageModel 1.0

// The pages of the open project, one loader each (entry i holds page number i + 1), and the master page
// over them. Only the current page is visible; a page stays loaded once it was shown until a script
// unloads it.
Item {
    id: pagesZone

    property Item previousPage: null
    property Item currentPage: null
    property Item nextPage: null
    property Item masterPage: master
    property int pageNumber: controller.currentPageNumber
    property bool masterPageLoaded: master.pageLoaded
    property int lastCount: 0
    readonly property bool asynchronousPages: typeof magazine !== "undefined" && magazine.asyncGlobal
    // With animated navigation each page carries a picture of the master page while pages change, so the
    // transition moves the master page's items with the pages (the master page itself is hidden then).
    readonly property bool masterCarried: magazineStyle.navigationAnimated
                                          && (controller.pageChangingInProgress
                                              || (typeof magazine !== "undefined"
                                                  && magazine.interactiveTurningProgress !== 0))

    function loaderAt(index) {
        return index >= 0 && index < pagesRepeater.count ? pagesRepeater.itemAt(index) : null
    }

    function loaderByPath(path) {
        for (var i = 0; i < pagesRepeater.count; ++i) {
            var loader = pagesRepeater.itemAt(i)
            if (loader && loader.pagePath === path)
                return loader
        }
        return null
    }

    function getPageByPath(path) {
        var loader = loaderByPath(path)
        return loader && loader.item ? loader.item : null
    }

    function swapNextAndPreviousPages() {
        var page = nextPage
        nextPage = previousPage
        previousPage = page
    }

    function setAnimationActiveFalse() {
        for (var i = 0; i < pagesRepeater.count; ++i) {
            var loader = pagesRepeater.itemAt(i)
            if (loader && loader.item !== currentPage)
                loader.animationActiveLoader = false
        }
    }

    function setUnloadPageFalse() {
        for (var i = 0; i < pagesRepeater.count; ++i) {
            var loader = pagesRepeater.itemAt(i)
            if (loader)
                loader.unloadPage = false
        }
    }

    // Makes sure the loader is active for a transition and returns its page (null while it loads).
    function pageForAnimation(loader) {
        if (!loader)
            return null
        if (!loader.active)
            loader.animationActiveLoader = true
        return loader.item
    }

    function setPrevPage(path) {
        previousPage = pageForAnimation(loaderByPath(path))
    }

    function setNextPage(path) {
        nextPage = pageForAnimation(loaderByPath(path))
    }

    function setNextPageByNumber(number) {
        if (number < pagesRepeater.count)
            nextPage = pageForAnimation(loaderAt(number))
    }

    function setPrevPageByNumber(number) {
        if (number < pagesRepeater.count)
            previousPage = pageForAnimation(loaderAt(number))
    }

    // Shows the current page and hides the others. A page whose visibility stays as it is is left alone:
    // hiding a page and showing it again makes every item on it announce its visibility twice. While the
    // project is reset its pages are about to go, so they are put in place once the reset has ended.
    function setCurrentPage() {
        if (project.resetInProgress)
            return
        var number = controller.currentPageNumber
        var nextPath = controller.pageNumberToPath(number + 1)
        var previousPath = controller.pageNumberToPath(number === 1 ? 3 : number - 1)
        var currentPath = controller.pageNumberToPath(number)
        var current = null
        var previous = null
        var next = null
        var i
        var loader
        for (i = 0; i < pagesRepeater.count; ++i) {
            loader = pagesRepeater.itemAt(i)
            if (!loader || !loader.item)
                continue
            if (loader.pagePath === currentPath)
                current = loader
            else if (loader.pagePath === previousPath)
                previous = loader.item
            else if (loader.pagePath === nextPath)
                next = loader.item
        }
        for (i = 0; i < pagesRepeater.count; ++i) {
            loader = pagesRepeater.itemAt(i)
            if (loader && loader.item && loader !== current)
                loader.item.visible = false
        }
        currentPage = current ? current.item : null
        previousPage = previous
        nextPage = next
        if (current) {
            current.item.visible = true
            current.animationActiveLoader = true
        }
        if (pagesRepeater.count !== lastCount) {
            lastCount = pagesRepeater.count
            setCurrentPage()
        }
    }

    anchors.fill: parent

    Connections {
        target: project
        function onResetInProgressChanged() {
            if (!project.resetInProgress)
                pagesZone.setCurrentPage()
        }
    }

    PageModel {
        id: pageModel
    }

    // A page's script asks for the page to be unloaded: it goes once it is neither current nor needed.
    Connections {
        target: pageModel
        function onUnloadRequested(row) {
            var loader = pagesZone.loaderAt(row)
            if (loader)
                loader.unloadPage = true
        }
    }

    Repeater {
        id: pagesRepeater

        model: pagesZone.masterPageLoaded ? pageModel : null
        delegate: Loader {
            id: pageLoader

            property bool unloadPage: false
            property string pagePath: mPath
            property bool animationActiveLoader: false
            property bool wasLoaded: false

            x: 0
            y: 0
            width: pagesZone.width
            height: pagesZone.height
            asynchronous: pagesZone.asynchronousPages
            // Loaded while it is the current page or a transition needs it, and, until its script unloads
            // it, while the page is static or once it has been shown. One binding for every page of the
            // project: a stand-in stays this small.
            active: index + 1 === pagesZone.pageNumber || animationActiveLoader
                    || (!unloadPage && ((mPage ? mPage.isStatic : false) || wasLoaded))
            sourceComponent: pageComponent
            onLoaded: {
                wasLoaded = true
                pagesZone.setCurrentPage()
            }
            onActiveChanged: {
                if (!active)
                    wasLoaded = false
            }
        }
    }

    // The page a stand-in loads, one component for all of them. The page takes its path from its stand-in,
    // and once made keeps following that stand-in: the stand-in takes the page off itself before it goes.
    Component {
        id: pageComponent

        Page {
            path: parent ? parent.pagePath : ""
            visible: false

            Component.onCompleted: {
                var standIn = parent
                if (standIn)
                    path = Qt.binding(function () { return standIn.pagePath })
            }

            Loader {
                anchors.fill: parent
                z: 1000
                active: magazineStyle.navigationAnimated
                sourceComponent: ShaderEffectSource {
                    objectName: "masterPageSnapshot"
                    sourceItem: master
                    visible: pagesZone.masterCarried
                    hideSource: pagesZone.masterCarried
                }
            }
        }
    }

    Page {
        id: master

        objectName: "master"
        isMasterPage: true
        mBackgroundColor: "transparent"
        path: controller.masterPagePath
        masterLoadTimer: masterTimer

        Timer {
            id: masterTimer
            interval: 1000
            running: true
            onTriggered: master.updaLoadedForMasterPage()
        }
    }
}
