/*
 * Turns a CSS selector into mouse and key events on the web view. The page itself is asked for the
 * element's centre, clickElement clicks there, and typeIntoField starts with that click.
 */
#include "support/PageInput.h"

#include "engine/WebView.h"
#include "support/Waits.h"

#include <QTest>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

QWidget* surface(WebView& web)
{
    return web.view()->focusProxy();
}

// The selector lands between single quotes in the script, so quotes inside it must be double ones.
QString element(const QString& selector)
{
    return u"document.querySelector('"_s + selector + u"')"_s;
}

} // namespace

QPoint centreOfElement(WebView& web, const QString& selector)
{
    const QString centre = web.EvaluateJavaScriptQEV(
        u"var r = "_s + element(selector) +
        u".getBoundingClientRect(); return Math.round(r.left + r.width / 2) + ',' + "
        u"Math.round(r.top + r.height / 2);"_s);
    // A reply such as "120,45" becomes the point (120, 45), and one without exactly two parts
    // becomes the null point that clickElement refuses.
    const QStringList xy = centre.split(u',');
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

bool clickElement(WebView& web, const QString& selector)
{
    const QPoint at = centreOfElement(web, selector);
    if (at.isNull() || !surface(web))
        return false;
    QTest::mouseMove(surface(web), at);
    QTest::mouseClick(surface(web), Qt::LeftButton, {}, at);
    return true;
}

bool typeIntoField(WebView& web, const QString& selector, const QString& text)
{
    if (!clickElement(web, selector))
        return false;
    // The click takes effect in the page some time later, and keys sent before the field has the
    // focus would miss it.
    const QString focused = u"return document.activeElement === "_s + element(selector);
    if (!Waits::waitUntil([&] { return web.EvaluateJavaScriptQEV(focused) == u"true"_s; }))
        return false;
    QTest::keyClicks(surface(web), text);
    QTest::keyClick(surface(web), Qt::Key_Tab);
    return true;
}
