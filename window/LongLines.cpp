#include "window/LongLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Making a line's layout again costs a few milliseconds per ten thousand characters (seconds for
// a 5 MB line); below this length it is cheap enough to make again at each paint.
constexpr int kLongLine = 16 * 1024;

} // namespace

void keepLongLinesLaidOut(QPlainTextEdit& view)
{
    QTextDocument* document = view.document();
    // The document tells of a change before its layout lays the changed lines out, so the first
    // layout of a new line is already kept.
    QObject::connect(
        document, &QTextDocument::contentsChange, &view, [document](int from, int, int added) {
            QTextBlock line = document->findBlock(from);
            for (; line.isValid() && line.position() <= from + added; line = line.next()) {
                if (line.length() > kLongLine)
                    line.layout()->setCacheEnabled(true);
            }
        });
}
