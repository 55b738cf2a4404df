#include "window/LongLines.h"

#include <QMimeData>
#include <QStringBuilder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace {

// Making a line's layout again costs a few milliseconds per ten thousand characters (seconds for
// a 5 MB line); below this length it is cheap enough to make again at each paint.
constexpr int kLongLine = 16 * 1024;

// Marks a line of the area that continues the text's line of the one before.
constexpr int kContinuesLine = 1;

} // namespace

LongLinesView::LongLinesView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    QTextDocument* lines = document();
    // The document tells of a change before its layout lays the changed lines out, so the first
    // layout of a new line is already kept.
    connect(lines, &QTextDocument::contentsChange, this, [lines](int from, int, int added) {
        QTextBlock line = lines->findBlock(from);
        for (; line.isValid() && line.position() <= from + added; line = line.next()) {
            if (line.length() > kLongLine)
                line.layout()->setCacheEnabled(true);
        }
    });
}

void LongLinesView::showText(const QString& text)
{
    QString shown;
    shown.reserve(text.size() + text.size() / PartLength);
    std::vector<int> continuations; // the numbers of the area's lines that continue a line
    int lineNumber = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        for (qsizetype part = start; part < end; part += PartLength) {
            if (part > start) {
                shown += u'\n';
                continuations.push_back(++lineNumber);
            }
            shown += QStringView(text).mid(part, std::min(PartLength, end - part));
        }
        if (end < text.size()) {
            shown += u'\n';
            ++lineNumber;
        }
        start = end + 1;
    }
    setPlainText(shown);
    for (int number : continuations)
        document()->findBlockByNumber(number).setUserState(kContinuesLine);
}

QMimeData* LongLinesView::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    QString copied;
    for (QTextBlock line = document()->findBlock(from); line.isValid() && line.position() <= to;
         line = line.next()) {
        if (line.position() > from && line.userState() != kContinuesLine)
            copied += u'\n';
        const int start = std::max(from - line.position(), 0);
        copied += QStringView(line.text()).mid(start, std::max(to - line.position() - start, 0));
    }
    auto* data = new QMimeData;
    data->setText(copied);
    return data;
}
