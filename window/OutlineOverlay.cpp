/*
 * Draws a temporary frame over the web view and keeps it on its element. A box obtained from the
 * page goes to show, which replaces the frame on view. From then on scrolling, a change of content
 * size and a timer lead to followSoon, which posts follow; that asks the page again and moves or
 * removes the frame.
 */
#include "window/OutlineOverlay.h"

#include "engine/WebView.h"
#include "forms/FieldOutline.h"
#include "window/PageQuestion.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int kEdge = 3;
constexpr qreal kCornerRadius = 3;
const QColor kBorder(0xe8, 0x54, 0x1e);
const QColor kFill(0xe8, 0x54, 0x1e, 31); // about an eighth: the field stays readable
// Often enough for a page that moves the field by itself, seldom enough to leave it alone.
constexpr std::chrono::milliseconds kBeat{150};

} // namespace

OutlineOverlay* OutlineOverlay::show(WebView& web, QRectF box, const QString& note)
{
    QWebEngineView* view = web.view();
    // Deleted at once, so that the view holds at most one frame as a direct child, where
    // showOutlinedSoon looks for it.
    for (OutlineOverlay* shown : view->findChildren<OutlineOverlay*>(Qt::FindDirectChildrenOnly))
        delete shown;
    auto* outline = new OutlineOverlay(web, note); // owned by the view
    outline->placeAt(box);
    outline->raise();
    // Qualified, as the static show of this class hides QWidget's.
    outline->QWidget::show();
    return outline;
}

void OutlineOverlay::reveal(WebView& web, const myForm& form, const myInput* field)
{
    // The outer optional is empty when the question got no answer, the inner when the answer holds
    // no place for the element.
    const std::optional<std::optional<FieldOutline::Revealed>> shown =
        askPage(web, web, [&] { return FieldOutline::reveal(web, form, field); });
    if (shown && *shown)
        show(web, (*shown)->box,
             (*shown)->byForm ? QStringLiteral("hidden field: showing its form") : QString());
}

void OutlineOverlay::showOutlinedSoon(WebView& web)
{
    web.post(&web, [&web] {
        if (web.view()->findChild<OutlineOverlay*>(QString(), Qt::FindDirectChildrenOnly))
            return;
        const std::optional<FieldOutline::Outlined> now =
            askPage(web, web, [&web] { return FieldOutline::outlinedBox(web); });
        if (now && now->state == FieldOutline::Outlined::State::There)
            show(web, now->box);
    });
}

OutlineOverlay::OutlineOverlay(WebView& web, const QString& note)
    : QWidget(web.view())
    , m_web(web)
{
    setObjectName(QStringLiteral("FieldOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // for its note too
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (!note.isEmpty()) {
        auto* label = new QLabel(note, this);
        label->setObjectName(QStringLiteral("OutlineNote"));
        label->setStyleSheet(
            QStringLiteral("color: white; background: %1; padding: 1px 4px;").arg(kBorder.name()));
        label->adjustSize();
        label->move(kEdge, kEdge);
    }
    QTimer::singleShot(FieldOutline::ShownFor, this, &QObject::deleteLater);
    // The engine raises these from its own work: the page is asked afterwards, outside it.
    connect(web.page(), &QWebEnginePage::scrollPositionChanged, this, &OutlineOverlay::followSoon);
    connect(web.page(), &QWebEnginePage::contentsSizeChanged, this, &OutlineOverlay::followSoon);
    auto* beat = new QTimer(this);
    connect(beat, &QTimer::timeout, this, &OutlineOverlay::followSoon);
    beat->start(kBeat);
}

void OutlineOverlay::placeAt(QRectF box)
{
    const qreal zoom = m_web.page()->zoomFactor();
    // At zoom 1.5 a box at (100, 50) sized 200 by 20 becomes (150, 75) and 300 by 30; the edge of
    // 3 on each side then makes the widget 306 by 36 at (147, 72).
    const QRectF onView(box.topLeft() * zoom, box.size() * zoom);
    setGeometry(onView.toAlignedRect().adjusted(-kEdge, -kEdge, kEdge, kEdge));
}

void OutlineOverlay::followSoon()
{
    // Many scroll signals before the posted call runs make one question.
    if (std::exchange(m_followPending, true))
        return;
    m_web.post(this, [this] {
        // Cleared before asking, so that a move reported while the page answers queues another
        // look.
        m_followPending = false;
        follow();
    });
}

void OutlineOverlay::follow()
{
    const std::optional<FieldOutline::Outlined> now =
        askPage(*this, m_web, [this] { return FieldOutline::outlinedBox(m_web); });
    // Also reached when the frame was deleted during the question, so no member may be used here.
    if (!now)
        return;
    if (now->state == FieldOutline::Outlined::State::Gone)
        deleteLater();
    else if (now->state == FieldOutline::Outlined::State::There)
        placeAt(now->box);
}

void OutlineOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, kEdge));
    painter.setBrush(kFill);
    // The pen is centred on its path: an inset of half its width, 1.5, keeps the stroke inside the
    // widget.
    const qreal inset = kEdge / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                            kCornerRadius);
}
