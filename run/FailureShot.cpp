/*
 * Takes the picture of a failed step in a fixed order: scroll the field into view, wait for the
 * engine to draw it there, grab the view, outline the box and save. An empty result means success,
 * a text says why there is no picture.
 */
#include "run/FailureShot.h"

#include "engine/WebView.h"
#include "forms/FieldOutline.h"
#include "run/RunPage.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// Long enough for the engine to draw the page as scrolled there.
constexpr std::chrono::milliseconds kSettle{300};

// A local event loop rather than a sleep, which would also stop the view's own events. Other slots
// can run meanwhile; `form` and `field` are used only before this wait.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(kSettle, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

std::optional<QString> saveFailureShot(RunPage& page, const myForm* form, const myInput* field,
                                       const QString& path)
{
    WebView& web = page.web();
    std::optional<FieldOutline::Revealed> shown;
    if (form)
        shown = FieldOutline::reveal(web, *form, field);
    settle();
    QImage picture = web.view()->grab().toImage();
    if (picture.isNull())
        return u"the page could not be drawn"_s;
    if (shown) {
        // The box is in the page's CSS pixels; the picture has the view's pixels.
        const qreal scale = web.page()->zoomFactor() * picture.devicePixelRatio();
        const QRectF box(shown->box.topLeft() * scale, shown->box.size() * scale);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(220, 30, 30), 3 * picture.devicePixelRatio()));
        painter.drawRect(box.adjusted(-3, -3, 3, 3));
    }
    // The format is named, so the path's ending does not choose it.
    if (!picture.save(path, "PNG"))
        return u"%1 could not be written"_s.arg(path);
    return std::nullopt;
}
