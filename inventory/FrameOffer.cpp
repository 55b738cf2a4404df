#include "inventory/FrameOffer.h"

#include "evaluator/NumberReading.h"
#include "evaluator/ScriptEvaluator.h"

#include <QStringBuilder>
#include <QUrl>

QString loadableFrameAddress(ScriptEvaluator& page)
{
    const QString frames = QStringLiteral("document.querySelectorAll('frame, iframe')");
    const int count = readCount(JS(page, frames % u".length;"));
    if (count <= 0)
        return {};
    QStringList questions;
    questions.reserve(count);
    for (int i = 0; i < count; ++i)
        questions.append(frames % u'[' % QString::number(i) % u"].src;");
    for (const QString& address : JS(page, questions)) {
        const QString scheme = QUrl(address).scheme().toLower();
        if (scheme == u"http" || scheme == u"https" || scheme == u"file")
            return address;
    }
    return {};
}
