#include "window/DetailsLine.h"

#include "window/ControlMakers.h"

#include <algorithm>
#include <cmath>

namespace {

// The most lines the line grows to; the list above it keeps the rest of the height.
constexpr int kMostLines = 4;

} // namespace

DetailsLine::DetailsLine(QWidget* parent)
    : QTextEdit(parent)
{
    setFont(ControlMakers::systemFont());
    setReadOnly(true);
    setAcceptRichText(false);
    setAcceptDrops(false);
    setTabChangesFocus(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &QWidget::updateGeometry);
}

int DetailsLine::textHeight() const
{
    const int most =
        kMostLines * fontMetrics().lineSpacing() + int(2 * document()->documentMargin());
    return std::min(int(std::ceil(document()->size().height())), most) + 2 * frameWidth();
}

QSize DetailsLine::sizeHint() const
{
    return {QTextEdit::sizeHint().width(), textHeight()};
}

// The text wraps anew at the new width, and so may take more or fewer lines.
void DetailsLine::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    updateGeometry();
}
