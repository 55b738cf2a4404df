#pragma once

#include <QPoint>
#include <QString>

#include <QtGlobal>

#include <optional>

// Scripts about the page as a whole, and the smallest pieces of the page-question seam.
namespace PageScripts {

// The quickest question: a renderer that answers it is not stuck.
QString probe();

// A function body answering a number that stays the same while the page shows the same document
// and differs for the next one (see WebView::documentStamp).
QString documentStamp();

// The function body that answers the value of `snippet`.
QString returning(QStringView snippet);

// The snippet that answers the length of `list`, a JavaScript expression.
QString lengthOf(QStringView list);

// For the screenshot tool, which clicks its own fixture pages: the point { x, y } of the
// viewport, a little inside the left edge and halfway down, of the first element that `selector`
// (a CSS selector of the tool's, never text from a page) finds.
QString clickPoint(QStringView selector);
// That point, or none when the answer is not one.
std::optional<QPoint> readClickPoint(const QString& answer);

} // namespace PageScripts
