#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QWebEnginePage;

// Marks the document shown when a question to it timed out, so that later questions do not wait
// on it again, and listens for it to answer: a page stuck for a while may come back, and then
// the question to the user about it is moot.
class NotAnsweringMark : public QObject
{
    Q_OBJECT
public:
    // Listens to `page`, which must outlive this object; `shownDocument` tells which document it
    // shows now.
    NotAnsweringMark(QWebEnginePage* page, std::function<quint64()> shownDocument);

    // Whether a question timed out on the document shown.
    bool isSet() const { return m_document == m_shownDocument(); }
    // A question timed out on `document`, the one shown: marks it, says so and listens.
    void set(quint64 document);
    // The document marked answered again, or is gone: the mark ends, and says so.
    void end();

    // The document marked gets another chance to answer; the mark is lifted meanwhile, without a
    // word about what happens to the page until settle().
    void lift();
    // The chance is over: the mark ends, and says so, when the page answered; it stands again,
    // unsaid, when it did not and `document` is still shown.
    void settle(quint64 document, bool answered);

signals:
    // A question timed out on the document shown.
    void stoppedAnswering();
    // The document marked answered again, or is gone.
    void ended();

private:
    void listen();
    // Stops listening and says that the mark ended.
    void announceEnd();

    QWebEnginePage* m_page;
    std::function<quint64()> m_shownDocument;
    std::optional<quint64> m_document;
    QTimer m_listen;
    // Whether a question of the listener awaits its answer; one holder each time the page stopped.
    std::shared_ptr<bool> m_listening = std::make_shared<bool>(false);
};
