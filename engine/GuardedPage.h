#pragma once

#include <QWebEnginePage>

#include <functional>

// The page behind the web view. The engine calls these hooks synchronously, so none of them may
// wait for the page: they never show a dialog and never evaluate a script.
class GuardedPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit GuardedPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Asked before every main-frame navigation; answers true to cancel it.
    std::function<bool(const QUrl&)> cancelNavigation;
    // Told the address of a window the page opened (a link with a target, window.open after a
    // click): there is one view, so the address goes there. Called from an engine hook.
    std::function<void(const QUrl&)> openInThisView;
    // Told of each dialog the page opened and that was dismissed: its kind ("alert", "confirm",
    // "prompt") and its text. Called from an engine hook.
    std::function<void(const QString& kind, const QString& text)> dialogDismissed;

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    void tellDismissed(const QString& kind, const QString& text) const;
};
