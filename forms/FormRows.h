#pragma once

#include "forms/myForm.h"

#include <QMetaType>

class QTreeWidgetItem;

Q_DECLARE_METATYPE(std::shared_ptr<myForm>)
Q_DECLARE_METATYPE(std::shared_ptr<myInput>)

// The rows of the form list. Each row carries references to the very records it shows (not
// copies) as cell tags: a form row holds its form in both tags; a field row holds its field in
// tag 0 and the owning form in tag 1.
namespace FormRows {

inline constexpr int TagRole = Qt::UserRole;

// A folder row for `form`: its name, its position; expanding it shows its fields.
QTreeWidgetItem* formRow(const std::shared_ptr<myForm>& form);

// One row per field of `form`, in order: name, position, type.
QList<QTreeWidgetItem*> fieldRows(const std::shared_ptr<myForm>& form);

// The records a row carries; null where the tag holds no such record.
std::shared_ptr<myForm> formTag(const QTreeWidgetItem* row, int column);
std::shared_ptr<myInput> fieldTag(const QTreeWidgetItem* row, int column);

} // namespace FormRows
