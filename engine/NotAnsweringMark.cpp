#include "engine/NotAnsweringMark.h"

#include "pagescripts/DocumentScripts.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// How often a page that is not answering is asked whether it answers again.
constexpr std::chrono::milliseconds kListenInterval{300};

} // namespace

NotAnsweringMark::NotAnsweringMark(QWebEnginePage* page, std::function<quint64()> shownDocument)
    : m_page(page)
    , m_shownDocument(std::move(shownDocument))
{
    m_listen.setInterval(kListenInterval);
    connect(&m_listen, &QTimer::timeout, this, &NotAnsweringMark::listen);
}

void NotAnsweringMark::set(quint64 document)
{
    m_document = document;
    m_listening = std::make_shared<bool>(false);
    m_listen.start();
    emit stoppedAnswering();
}

void NotAnsweringMark::end()
{
    if (!isSet())
        return;
    m_document.reset();
    announceEnd();
}

void NotAnsweringMark::lift()
{
    m_document.reset();
}

void NotAnsweringMark::settle(quint64 document, bool answered)
{
    if (answered)
        announceEnd();
    else if (document == m_shownDocument())
        m_document = document;
}

void NotAnsweringMark::announceEnd()
{
    m_listen.stop();
    emit ended();
}

// One question at a time: a page stuck for good would otherwise pile them up. It is asked
// outside any wait, so its answer comes whenever the page is ready.
void NotAnsweringMark::listen()
{
    if (*m_listening)
        return;
    *m_listening = true;
    QPointer<NotAnsweringMark> self(this);
    m_page->runJavaScript(
        PageScripts::probe(), QWebEngineScript::ApplicationWorld,
        [self, listening = m_listening, document = m_shownDocument()](const QVariant&) {
            *listening = false;
            if (self && document == self->m_shownDocument())
                self->end();
        });
}
