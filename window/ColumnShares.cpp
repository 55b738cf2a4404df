#include "window/ColumnShares.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>

ColumnShares::ColumnShares(QTreeWidget* list, QList<int> percents)
    : QObject(list)
    , m_list(list)
    , m_viewport(list->viewport())
{
    for (int percent : percents)
        m_shares.append(percent / 100.0);
    m_shares.resize(list->columnCount());
    m_viewport->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionResized, this,
            [this](int column) { takeUsersWidths(column); });
}

void ColumnShares::setShares(QList<double> shares)
{
    m_shares = std::move(shares);
    if (m_applied)
        apply();
}

// The viewport is kept from the start: events also come while the list is being torn down, when
// asking the list for its viewport is no longer safe.
bool ColumnShares::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_viewport)
        apply();
    return QObject::eventFilter(watched, event);
}

void ColumnShares::apply()
{
    const int width = m_viewport->width();
    const int columns = m_list->columnCount();
    int given = 0;
    int rest = 0;
    for (int column = 0; column < columns; ++column) {
        const double share = m_shares.value(column);
        if (share > 0)
            given += int(std::lround(width * share));
        else
            ++rest;
    }
    const int restWidth = rest > 0 ? std::max(0, width - given) / rest : 0;
    m_applying = true;
    for (int column = 0; column < columns; ++column) {
        const double share = m_shares.value(column);
        m_list->header()->resizeSection(column,
                                        share > 0 ? int(std::lround(width * share)) : restWidth);
    }
    m_applying = false;
    m_applied = width > 0;
}

// The last column stretches to the list's edge by itself, so its width follows the others'.
void ColumnShares::takeUsersWidths(int column)
{
    const int last = m_list->columnCount() - 1;
    const int width = m_viewport ? m_viewport->width() : 0;
    if (m_applying || !m_applied || column == last || width <= 0)
        return;
    m_shares.clear();
    for (int each = 0; each < last; ++each)
        m_shares.append(double(m_list->header()->sectionSize(each)) / width);
    m_shares.append(0);
    emit changedByUser();
}
