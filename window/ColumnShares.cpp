#include "window/ColumnShares.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

ColumnShares::ColumnShares(QTreeWidget* list, QList<int> percents)
    : QObject(list)
    , m_list(list)
    , m_viewport(list->viewport())
    , m_percents(std::move(percents))
{
    m_viewport->installEventFilter(this);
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
        const int percent = m_percents.value(column);
        if (percent > 0)
            given += width * percent / 100;
        else
            ++rest;
    }
    const int restWidth = rest > 0 ? std::max(0, width - given) / rest : 0;
    for (int column = 0; column < columns; ++column) {
        const int percent = m_percents.value(column);
        m_list->header()->resizeSection(column, percent > 0 ? width * percent / 100 : restWidth);
    }
}
