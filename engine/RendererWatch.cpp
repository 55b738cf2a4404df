#include "engine/RendererWatch.h"

#include <QWebEnginePage>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

void terminateProcess(qint64 pid)
{
#if defined(Q_OS_WIN)
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
#else
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

} // namespace

RendererWatch::RendererWatch(QWebEnginePage* page)
    : m_page(page)
{
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &RendererWatch::onTerminated);
}

void RendererWatch::documentStarted()
{
    m_gone = false;
    if (m_ourEnd == OurEnd::Pending)
        m_ourEnd = OurEnd::PendingFromEarlierDocument;
}

// A renderer that does not answer stalls every later question and even the next load of its
// site; once the user or a new load has given up on it, it is ended and the next load starts a
// fresh one.
bool RendererWatch::end()
{
    m_gone = true;
    emit ended(); // gone now, not waited for
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0)
        return false;
    m_ourEnd = OurEnd::Pending;
    terminateProcess(pid);
    return true;
}

void RendererWatch::onTerminated()
{
    const bool stale = m_ourEnd == OurEnd::PendingFromEarlierDocument;
    m_lastEndWasOurs = m_ourEnd != OurEnd::None;
    m_ourEnd = OurEnd::None;
    if (!stale) {
        m_gone = true;
        emit ended();
    }
}
