#include "engine/GuardedPage.h"

#include <QCoreApplication>
#include <QWebEngineFileSystemAccessRequest>

namespace {

// The engine asks a page's "leave this page?" question through javaScriptConfirm, with this text.
QString leavePageQuestion()
{
    return QCoreApplication::translate(
        "QWebEnginePage",
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

// The page the engine gets for a window the page opened. It shows nothing: its first address
// goes to the page that opened it, and then it goes away.
class ForwardingPage : public QWebEnginePage
{
public:
    ForwardingPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> forward,
                   QObject* parent)
        : QWebEnginePage(profile, parent)
        , m_forward(std::move(forward))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && m_forward) {
            std::exchange(m_forward, nullptr)(url);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(const QUrl&)> m_forward;
};

} // namespace

GuardedPage::GuardedPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    // The page gets no way to the user's files but a file input: its requests to read or write
    // files and folders are refused, without asking the user.
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (isMainFrame && cancelNavigation)
        return !cancelNavigation(url);
    return true;
}

QWebEnginePage* GuardedPage::createWindow(WebWindowType)
{
    if (!openInThisView)
        return nullptr;
    return new ForwardingPage(profile(), openInThisView, this); // deletes itself once forwarded
}

// Page dialogs would open a modal box, and with it a nested event loop, at any moment: in the
// middle of an inspection or on a page the user only wants to look at. Quilmar inspects pages;
// it does not take part in their conversations. Alerts are dismissed, questions are answered as
// with Cancel, except the question whether to leave the page: the user asked for another page,
// and a page may not keep them.
void GuardedPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    tellDismissed(QStringLiteral("alert"), msg);
}

bool GuardedPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    tellDismissed(QStringLiteral("confirm"), msg);
    return msg == leavePageQuestion();
}

bool GuardedPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString&, QString*)
{
    tellDismissed(QStringLiteral("prompt"), msg);
    return false;
}

void GuardedPage::tellDismissed(const QString& kind, const QString& text) const
{
    if (dialogDismissed)
        dialogDismissed(kind, text);
}

// The page's console is the page's business; the program keeps its own output clean.
void GuardedPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                           const QString&)
{
}
