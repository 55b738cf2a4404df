#include "inventory/FrameOffer.h"

#include "evaluator/EntryQuestions.h"

#include <QUrl>

QString loadableFrameAddress(ScriptEvaluator& page)
{
    const QStringList addresses =
        countThenEach(page, u"document.querySelectorAll('frame, iframe')", {u"].src;"});
    for (const QString& address : addresses) {
        if (isLoadableFrameAddress(address))
            return address;
    }
    return {};
}

bool isLoadableFrameAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"file";
}
