/*
 * Triggers the window's record action and polls the page until its script answers "true", the sign
 * that the recorder's listener is in place.
 */
#include "support/RecordingStart.h"

#include "engine/WebView.h"
#include "pagescripts/RecorderScripts.h"
#include "support/Waits.h"
#include "window/MainWindow.h"

#include <QAction>
#include <QTest>

bool listenerJoined(WebView& web)
{
    return Waits::waitUntil(
        [&web] { return web.EvaluateJavaScriptQEV(PageScripts::recorderListening()) == u"true"; },
        5000);
}

bool startRecording(MainWindow& window)
{
    window.FileRecord()->trigger();
    return listenerJoined(*window.web());
}
