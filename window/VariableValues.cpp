#include "window/VariableValues.h"

#include "window/ColumnEditing.h"

#include <QSignalBlocker>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

VariableValues::VariableValues(QTreeWidget& list)
    : QObject(&list)
    , m_list(list)
{
    new ColumnEditing(list, ValueColumn);
    connect(&list, &QTreeWidget::itemChanged, this, &VariableValues::take);
}

void VariableValues::show(const QStringList& variables)
{
    QHash<QString, QString> kept;
    const QSignalBlocker quiet(m_list); // the rows made here are no edits
    m_list.clear();
    for (const QString& variable : variables) {
        // The host hands the web viewer in; the user gives it no value.
        if (variable.compare(u"$WebViewerRef"_s, Qt::CaseInsensitive) == 0)
            continue;
        kept.insert(variable, m_values.value(variable));
        addRow(variable);
    }
    m_values = std::move(kept);
}

void VariableValues::give(const std::vector<std::pair<QString, QString>>& values)
{
    for (const auto& [variable, value] : values)
        m_values.insert(variable, value);
}

void VariableValues::addRow(const QString& variable)
{
    auto* row = new QTreeWidgetItem(&m_list, QStringList{variable, m_values.value(variable)});
    row->setFlags(row->flags() | Qt::ItemIsEditable);
}

void VariableValues::take(QTreeWidgetItem* row, int column)
{
    if (column == ValueColumn)
        m_values.insert(row->text(0), row->text(ValueColumn));
}
