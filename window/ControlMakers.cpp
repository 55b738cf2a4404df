#include "window/ControlMakers.h"

#include "window/ColumnShares.h"
#include "window/LongTextDelegate.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <limits>

QFont ControlMakers::systemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QTreeWidget* ControlMakers::list(QWidget* parent, const QStringList& headings, QList<int> percents)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
    list->setSortingEnabled(false);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    list->header()->setStretchLastSection(true);
    list->setItemDelegate(new LongTextDelegate(list));
    new ColumnShares(list, std::move(percents));
    return list;
}

QLineEdit* ControlMakers::field(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFont(systemFont());
    // No length limit: Qt's default of 32767 would cut a long address or a snippet for a long name
    // without a sign, and the cut text would be loaded, stored or pasted as if it were whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QLabel* ControlMakers::label(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setFont(systemFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
