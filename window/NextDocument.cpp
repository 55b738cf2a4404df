/*
 * Waits for one page load by document number: the number due is fixed at the call, and each
 * completion is compared with it.
 */
#include "window/NextDocument.h"

#include "engine/WebView.h"

QObject* whenNextDocumentLoaded(WebView& web, QObject& owner, std::function<void()> then)
{
    auto* wait = new QObject(&owner);
    // With document 7 shown, 8 is due: 7 finishing is passed over, 8 posts `then`, 9 only ends the
    // wait.
    const quint64 next = web.documentNumber() + 1;
    QObject::connect(&web, &WebView::DocumentComplete, wait,
                     [&web, &owner, wait, next, then = std::move(then)] {
                         if (web.documentNumber() < next)
                             return;
                         if (web.documentNumber() == next)
                             web.post(&owner, then);
                         delete wait; // one completion ends the wait
                     });
    QObject::connect(&web, &WebView::DocumentStopped, wait, &QObject::deleteLater);
    QObject::connect(&web, &WebView::Error, wait, &QObject::deleteLater);
    return wait;
}
