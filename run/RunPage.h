#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class WebView;

// The one page quilmar-run works on: a web view that no one sees, of a size pages lay out in
// as on a desktop, whose dialogs are dismissed and noted instead of waiting for a person.
class RunPage : public QObject
{
    Q_OBJECT
public:
    // How long a load may take, as long as play waits for a page.
    static const std::chrono::milliseconds LoadTimeout;

    // Questions to the page wait up to `answerTimeout` for its answer.
    explicit RunPage(std::chrono::milliseconds answerTimeout, QObject* parent = nullptr);
    ~RunPage() override;

    // Loads `url` afresh and waits until its document is complete; why it did not (it failed,
    // stopped, or took longer than LoadTimeout) otherwise.
    std::optional<QString> load(const QUrl& url);
    // Whether a question to the page shown went unanswered: it is stuck or busy.
    bool notAnswering() const;
    // Whether the page shown is the document the last load of `url` brought, and answers.
    bool shows(const QUrl& url) const;

    // The dialogs the page opened since the last call, as "alert "Saved"".
    QStringList takeDialogs();

    WebView& web() const { return *m_web; }

private:
    std::unique_ptr<WebView> m_web;
    QStringList m_dialogs;
    QUrl m_loaded; // by the last load that succeeded
    quint64 m_loadedDocument = 0;
};
