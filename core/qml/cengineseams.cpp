#include "cengineseams.h"

#include "blockdata/cdatahooks.h"
#include "caudiorecorder.h"
#include "cbinder.h"
#include "cdataservicehooks.h"
#include "cdownloadmanager.h"
#include "cinappstore.h"
#include "cscriptengine.h"
#include "cxmldata.h"
#include "kinds/purchase/cstore.h"
#include "kinds/record/crecorder.h"
#include "rules/cscripthooks.h"
#include "tree/cdownloads.h"
#include "tree/cmagazine.h"
#include "tree/idocumentformat.h"

namespace {
CScriptHooks::Hooks scriptHooks()
{
    CScriptHooks::Hooks hooks;
    hooks.bindScript = &CBinder::bindScript;
    hooks.release = &CBinder::release;
    hooks.bindProperties = &CBinder::bindProperties;
    hooks.makeEngine = [](QObject *parent) { return new CScriptEngine(parent); };
    hooks.setEngineMagazine = [](CScriptEngine *engine, CMagazine *magazine) {
        engine->setMagazine(magazine);
    };
    return hooks;
}
}

void CEngineSeams::install()
{
    // document -> io: the reader and writer of every project's document, the project's downloads.
    IDocumentFormat::setFactory([](QObject *parent) { return new CXmlData(parent); });
    CDownloads::setFactory([](QObject *parent) { return new CDownloadManager(parent); });
    // document -> script: the binders that run rules and bindings, a project's script engine.
    CScriptHooks::setHooks(scriptHooks());
    // document -> data: the block processor's data models, database refresh, an old chart's database.
    CDataHooks::setHooks(CDataServiceHooks::hooks());
    // document -> qml: the recorder kind's recorder, the purchase kind's store.
    CRecorder::setHook([](QObject *delegate, QObject *parent) { return new CAudioRecorder(delegate, parent); });
    CStore::setHook([](QObject *parent) { return new CInAppStore(parent); });
}
