/*
 * Wraps one web view so that a run can use it in plain sequence: `load` waits in a local event
 * loop until the view reports an outcome or the time is up, then notes the address and the
 * document's number. `shows` compares these with the view to tell whether that page is still
 * there. Dialogs the view dismisses gather in the meantime until `takeDialogs` hands them over.
 */
#include "run/RunPage.h"

#include "engine/WebView.h"
#include "play/ScriptPlayer.h"
#include "script/StepReasons.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// A page's dialog text is the page's to choose: it is cut short and loses what could steer a
// terminal or break a report's line.
QString dialogWords(const QString& kind, const QString& text)
{
    constexpr qsizetype kLongest = 200;
    QString shown;
    // Escape and line breaks become blanks, and `simplified` below joins runs of them: "a", two
    // line breaks and "b" give "a b".
    for (const QChar character : text.left(kLongest))
        shown += character.category() == QChar::Other_Control ? u' ' : character;
    // Measured on the whole text: 250 characters give the first 200 and an ellipsis.
    if (text.size() > kLongest)
        shown += u'\u2026';
    return kind + u' ' + quoted(shown.simplified());
}

} // namespace

const std::chrono::milliseconds RunPage::LoadTimeout = ScriptPlayer::LoadTimeout;

RunPage::RunPage(std::chrono::milliseconds answerTimeout, QObject* parent)
    : QObject(parent)
    , m_web(std::make_unique<WebView>())
{
    m_web->setEvaluationTimeout(answerTimeout);
    // Pages lay out as in a window on a desktop; screenshots show that size.
    m_web->resize(1280, 900);
    m_web->show();
    connect(m_web.get(), &WebView::DialogDismissed, this,
            [this](const QString& kind, const QString& text) {
                m_dialogs.append(dialogWords(kind, text));
            });
}

RunPage::~RunPage() = default;

std::optional<QString> RunPage::load(const QUrl& url)
{
    QEventLoop loop;
    std::optional<QString> failure;
    const auto end = [&](std::optional<QString> why) {
        failure = std::move(why);
        loop.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        end(u"the page did not load within %1 s"_s.arg(
            std::chrono::duration_cast<std::chrono::seconds>(LoadTimeout).count()));
    });
    // With `loop` as their context these connections end when it does, so no lambda outlives the
    // locals it refers to.
    connect(m_web.get(), &WebView::DocumentComplete, &loop, [&] { end(std::nullopt); });
    connect(m_web.get(), &WebView::DocumentStopped, &loop,
            [&] { end(u"the page stopped loading"_s); });
    connect(m_web.get(), &WebView::Error, &loop,
            [&](int, const QString& message) { end(message); });
    limit.start(LoadTimeout);
    // Forgotten before the new load starts, so after a failed one `shows` is false for every
    // address.
    m_loaded.clear();
    m_web->LoadURL(url.toString());
    loop.exec();
    if (!failure) {
        // The address asked for, even if a redirect led elsewhere.
        m_loaded = url;
        m_loadedDocument = m_web->documentNumber();
    }
    return failure;
}

bool RunPage::notAnswering() const
{
    return m_web->notAnswering();
}

bool RunPage::shows(const QUrl& url) const
{
    // The document's number catches a page that was left or loaded again since, even at the same
    // address.
    return !m_loaded.isEmpty() && m_loaded == url && m_web->documentNumber() == m_loadedDocument &&
           !m_web->notAnswering();
}

QStringList RunPage::takeDialogs()
{
    // Empties the list, so each dialog is handed out once.
    return std::exchange(m_dialogs, {});
}
