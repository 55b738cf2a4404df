#include "script/Utf8Text.h"

#include <QStringDecoder>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The line, from 1, where `bytes` stop being UTF-8. A line break never stands inside a
// character's bytes, so each line can be tried alone.
int lineNotUtf8(QByteArrayView bytes)
{
    int line = 1;
    for (QByteArrayView rest = bytes;; ++line) {
        const qsizetype end = rest.indexOf('\n');
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Decoding waits for the text to be taken: only then are the bytes read.
        const QString decoded = decoder.decode(end < 0 ? rest : rest.first(end));
        if (decoder.hasError() || end < 0)
            return line;
        rest = rest.sliced(end + 1);
    }
}

} // namespace

Utf8Text utf8Text(QByteArrayView bytes)
{
    // Unless told otherwise, the decoder drops a byte-order mark at the start.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {{}, u"it is not UTF-8 text from line %1 on"_s.arg(lineNotUtf8(bytes))};
    return {std::move(text), {}};
}
