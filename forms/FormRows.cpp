/*
 * Builds the tree rows for forms and fields and reads the records back from their tags. The tags
 * are shared pointers, so a row keeps its records alive even after the list of forms it came from
 * is gone.
 */
#include "forms/FormRows.h"

#include <QTreeWidgetItem>

namespace FormRows {

QTreeWidgetItem* formRow(const std::shared_ptr<myForm>& form)
{
    // The row has no parent yet, so the caller owns it until it is put in a tree.
    auto* row = new QTreeWidgetItem(QStringList{form->name, QString::number(form->index)});
    row->setData(0, TagRole, QVariant::fromValue(form));
    row->setData(1, TagRole, QVariant::fromValue(form));
    // A form without fields is still a folder.
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return row;
}

QList<QTreeWidgetItem*> fieldRows(const std::shared_ptr<myForm>& form)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(form->inputs.size()));
    for (const std::shared_ptr<myInput>& input : form->inputs) {
        auto* row = new QTreeWidgetItem(
            QStringList{input->name, QString::number(input->index), input->type});
        row->setData(0, TagRole, QVariant::fromValue(input));
        row->setData(1, TagRole, QVariant::fromValue(form));
        rows.append(row);
    }
    return rows;
}

std::shared_ptr<myForm> formTag(const QTreeWidgetItem* row, int column)
{
    // A tag of the other record type reads as null: column 0 of a field row gives no form, which
    // tells it from a form row.
    return row ? row->data(column, TagRole).value<std::shared_ptr<myForm>>() : nullptr;
}

std::shared_ptr<myInput> fieldTag(const QTreeWidgetItem* row, int column)
{
    return row ? row->data(column, TagRole).value<std::shared_ptr<myInput>>() : nullptr;
}

} // namespace FormRows
