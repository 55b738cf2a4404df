/*
 * Writes bytes and flushes them at once; complaints take the same way, as a UTF-8 line with the
 * program's name in front.
 */
#include "run/RunOutput.h"

using namespace Qt::StringLiterals;

void writeOut(const QByteArray& bytes, std::FILE* stream)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

void complain(const QString& text)
{
    writeOut((u"quilmar-run: "_s + text + u'\n').toUtf8(), stderr);
}
