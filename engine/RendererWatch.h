#pragma once

#include <QObject>

class QWebEnginePage;

// Whether the renderer of the document shown may still answer, and the end of one that does not.
// The engine reports a renderer's end only later, perhaps after the next document started in a
// fresh one; that late news is about the old renderer only, and leaves the fresh one alone.
class RendererWatch : public QObject
{
    Q_OBJECT
public:
    // Watches the renderer of `page`, which must outlive this object.
    explicit RendererWatch(QWebEnginePage* page);

    // The renderer of the document shown died or was ended; it answers nothing more.
    bool gone() const { return m_gone; }
    // Whether the renderer's last end was one we caused; the engine fails a load held by it as if
    // the renderer had crashed.
    bool lastEndWasOurs() const { return m_lastEndWasOurs; }

    // A new document starts; after a renderer's end, it starts in a new one.
    void documentStarted();
    // Ends the page's renderer; false when none was running. The engine reports the end later.
    bool end();

signals:
    // The renderer of the document shown died or was ended.
    void ended();

private:
    enum class OurEnd
    {
        None,
        Pending,                   // a renderer we ended may still report it
        PendingFromEarlierDocument // and a new document has started since
    };
    void onTerminated();

    QWebEnginePage* m_page;
    bool m_gone = false;
    bool m_lastEndWasOurs = false;
    OurEnd m_ourEnd = OurEnd::None;
};
