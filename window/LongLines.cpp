#include "window/LongLines.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Making a line's layout again costs about a millisecond per ten thousand characters.
constexpr int kLongLine = 16 * 1024;

} // namespace

void keepLongLinesLaidOut(QTextDocument& document)
{
    for (QTextBlock line = document.firstBlock(); line.isValid(); line = line.next()) {
        if (line.length() > kLongLine)
            line.layout()->setCacheEnabled(true);
    }
}
