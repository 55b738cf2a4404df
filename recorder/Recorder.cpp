/*
 * Turns listener messages and page loads into rows of the script document while recording is on.
 * Messages reach take through the channel object's callback, and a step is recorded there at once,
 * except for a submit button's click. That one waits in m_submitClick until its submission message
 * or a page load commits it; a further field report, a switch of recording or clear drops it.
 */
#include "recorder/Recorder.h"

#include "recorder/FieldReport.h"
#include "recorder/ListenerScript.h"
#include "recorder/StepRules.h"
#include "script/PageAddress.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

const QString kScriptName = QStringLiteral("quilmar-recorder");

} // namespace

Recorder::Recorder(ScriptDocument& document, QWebEnginePage* page, QObject* parent)
    : QObject(parent)
    , m_page(page)
    , m_document(document)
{
    m_channel.registerObject(RecorderObjectName.toString(), &m_channelObject);
    m_channelObject.reported = [this](const QJsonObject& message) { take(message); };
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (!isRecording() || info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        // Must come before beginPage, so that the step lands under the page where the button was
        // clicked.
        commitSubmitClick(); // a form sent by the page's own script has no submit event
        m_document.beginPage(pageRowAddress(info.url()));
    });
}

// A page that outlives the recorder must not keep its channel.
Recorder::~Recorder()
{
    // The pointer is null when the page was destroyed first, and a page never joined was given no
    // channel here.
    if (m_page && m_joined)
        m_page->setWebChannel(nullptr, QWebEngineScript::ApplicationWorld);
}

void Recorder::setRecording(bool on)
{
    if (on == isRecording())
        return;
    // Joined once and left so: after recording stops the listener still reports, and take discards
    // what arrives while m_on is false.
    if (on && !m_joined)
        joinPage();
    m_on = on;
    m_submitClick.reset();
    if (on && m_page)
        beginOnPageShown();
    emit recordingChanged(on);
}

void Recorder::clear()
{
    m_submitClick.reset();
    m_document.clear();
}

// Every step belongs to a page: a recording starts with the page on show, unless the steps
// before it are already on that page.
void Recorder::beginOnPageShown()
{
    if (m_page->url().isEmpty())
        return;
    const QString address = pageRowAddress(m_page->url());
    // Asks about the last row: with three rows that is index 2, with none it is -1.
    if (m_document.script().pageOf(int(m_document.rows().size()) - 1) == address)
        return;
    m_document.beginPage(address);
}

void Recorder::joinPage()
{
    if (!m_page)
        return;
    m_joined = true;
    m_page->setWebChannel(&m_channel, QWebEngineScript::ApplicationWorld);
    QWebEngineScript listener;
    listener.setName(kScriptName);
    listener.setSourceCode(listenerScript());
    listener.setInjectionPoint(QWebEngineScript::DocumentCreation);
    listener.setWorldId(QWebEngineScript::ApplicationWorld);
    listener.setRunsOnSubFrames(false);
    m_page->scripts().insert(listener);
    // The document on show was created before the listener joined.
    m_page->runJavaScript(listener.sourceCode(), QWebEngineScript::ApplicationWorld);
}

void Recorder::take(const QJsonObject& message)
{
    if (!isRecording())
        return;
    if (const auto click = readSubmissionStarted(message)) {
        // With click 4 waiting, a message for submission 3 records nothing and leaves click 4
        // waiting.
        if (m_submitClick && m_submitClick->number == *click)
            commitSubmitClick();
        return;
    }
    // Unlike a field report, this leaves a waiting submit click in place.
    if (const auto frame = readForeignFrame(message)) {
        m_document.record(foreignFrameStep(*frame));
        return;
    }
    const auto report = readFieldReport(message);
    if (!report)
        return;
    m_submitClick.reset();
    if (report->submits > 0) {
        // The step is built now, against the script as it stands at the click, even if it is
        // recorded later.
        m_submitClick = SubmitClick{report->submits, stepFor(*report, m_document.script())};
        return;
    }
    m_document.record(stepFor(*report, m_document.script()));
}

void Recorder::commitSubmitClick()
{
    if (!m_submitClick)
        return;
    m_document.record(std::move(m_submitClick->step));
    // Moving the step out leaves the optional engaged; without the reset the next page load would
    // record the click again.
    m_submitClick.reset();
}
