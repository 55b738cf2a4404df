/*
 * Gives a control the layout kept as text under its key, then listens for the user's changes to
 * it. A change replaces the text waiting for its key and restarts the one timer all keys share, so
 * a drag ends in one write. Text that does not fit the control is ignored, and the control keeps
 * the layout it has.
 */
#include "window/KeptLayout.h"

#include "prefs/Prefs.h"
#include "window/ColumnShares.h"

#include <QSplitter>
#include <QStringList>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds kWriteAfter{500};

// Numbers apart by blanks: "0.05 0.18 0.34 0.12 0".
template <typename Number> QString joined(const QList<Number>& numbers)
{
    QStringList texts;
    for (Number number : numbers)
        texts << QString::number(number);
    return texts.join(u' ');
}

// The shares kept for a list of `columns` columns; none when the text is not one, such as a
// file written for other columns.
QList<double> sharesOf(const QString& text, int columns)
{
    const QStringList texts = text.split(u' ', Qt::SkipEmptyParts);
    if (texts.size() != columns)
        return {};
    QList<double> shares;
    for (const QString& each : texts) {
        bool ok = false;
        const double share = each.toDouble(&ok);
        if (!ok || !std::isfinite(share) || share < 0 || share > 1)
            return {};
        shares << share;
    }
    return shares;
}

// The sizes kept for a splitter of `panes` panes; none when the text is not that.
QList<int> sizesOf(const QString& text, int panes)
{
    const QStringList texts = text.split(u' ', Qt::SkipEmptyParts);
    if (texts.size() != panes)
        return {};
    QList<int> sizes;
    // Summed in 64 bits, as two sizes near the limit of int would overflow it. "0 300" is kept
    // with its closed pane, "0 0" is refused.
    qint64 total = 0;
    for (const QString& each : texts) {
        bool ok = false;
        const int size = each.toInt(&ok);
        if (!ok || size < 0)
            return {};
        sizes << size;
        total += size;
    }
    return total > 0 ? sizes : QList<int>();
}

} // namespace

KeptLayout::KeptLayout(QObject* parent)
    : QObject(parent)
{
    m_writing.setSingleShot(true);
    m_writing.setInterval(kWriteAfter);
    connect(&m_writing, &QTimer::timeout, this, &KeptLayout::write);
}

KeptLayout::~KeptLayout()
{
    write();
}

void KeptLayout::keepColumns(ColumnShares& columns, const QString& key)
{
    if (const QList<double> kept =
            sharesOf(PrefsGetValue(key).value_or(QString()), int(columns.shares().size()));
        !kept.isEmpty())
        columns.setShares(kept);
    // The captured reference cannot outlive the list: the connection ends when either side is
    // destroyed.
    connect(&columns, &ColumnShares::changedByUser, this,
            [this, &columns, key] { changed(key, joined(columns.shares())); });
}

void KeptLayout::keepPanes(QSplitter& splitter, const QString& key)
{
    // The count is taken now, so the splitter needs its panes before this call.
    if (const QList<int> kept = sizesOf(PrefsGetValue(key).value_or(QString()), splitter.count());
        !kept.isEmpty())
        splitter.setSizes(kept);
    connect(&splitter, &QSplitter::splitterMoved, this,
            [this, &splitter, key] { changed(key, joined(splitter.sizes())); });
}

void KeptLayout::changed(const QString& key, const QString& text)
{
    m_unwritten.insert(key, text);
    // Starting a running timer begins its 500 ms anew.
    m_writing.start();
}

void KeptLayout::write()
{
    for (auto each = m_unwritten.cbegin(); each != m_unwritten.cend(); ++each)
        PrefsSetValue(each.key(), each.value());
    m_unwritten.clear();
}
