#include "inventory/FrameOffer.h"

#include "evaluator/EntryQuestions.h"

#include <QUrl>

QString loadableFrameAddress(ScriptEvaluator& page, const QUrl& pageUrl)
{
    const QStringList addresses = countThenEach(page, PageScripts::frames());
    for (const QString& address : addresses) {
        if (isLoadableFrameAddress(address, pageUrl))
            return address;
    }
    return {};
}

bool isLoadableFrameAddress(const QString& address, const QUrl& pageUrl)
{
    // A web page cannot open a local file, and must not get the program to show one for it.
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || (scheme == u"file" && pageUrl.isLocalFile());
}
