#include "inventory/FrameOffer.h"

#include "evaluator/EntryQuestions.h"

#include <QUrl>

QString loadableFrameAddress(ScriptEvaluator& page)
{
    const QStringList addresses =
        countThenEach(page, u"document.querySelectorAll('frame, iframe')", {u"].src;"});
    for (const QString& address : addresses) {
        const QString scheme = QUrl(address).scheme().toLower();
        if (scheme == u"http" || scheme == u"https" || scheme == u"file")
            return address;
    }
    return {};
}
