#include "window/HtmlTab.h"

#include "window/LongLines.h"
#include "window/PageQuestion.h"

#include <QFontDatabase>
#include <QTextDocument>

HtmlTab::HtmlTab(QWidget* reference, WebView& web)
    : TabPage(reference)
    , m_web(web)
    , m_HTMLText(place(new LongLinesView(this), "HTMLText"))
{
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    courier.setPointSize(12);
    m_HTMLText->setFont(courier);
    m_HTMLText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapping at word boundaries looks ahead to the next space for every screen line, so one line
    // of minified source without spaces took time growing with the square of its length (a
    // megabyte froze the window for half a minute). Breaking anywhere is linear and keeps the
    // text whole; a source view loses little by it.
    m_HTMLText->setWordWrapMode(QTextOption::WrapAnywhere);
    m_HTMLText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_HTMLText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_HTMLText->setAccessibleName(QStringLiteral("HTML source"));
}

QPlainTextEdit* HtmlTab::HTMLText() const
{
    return m_HTMLText;
}

QList<QWidget*> HtmlTab::switchedControls() const
{
    return {m_HTMLText};
}

bool HtmlTab::analyse()
{
    const std::optional<QString> html =
        askPage(*this, m_web, [this] { return m_web.HTMLTextQEV(); });
    if (!html)
        return false;
    // The same source again would be laid out again: seconds for a few megabytes.
    if (*html == m_shown && m_HTMLText->document()->revision() == m_shownRevision)
        return true;
    m_HTMLText->showText(*html);
    m_shown = *html;
    m_shownRevision = m_HTMLText->document()->revision();
    return true;
}
