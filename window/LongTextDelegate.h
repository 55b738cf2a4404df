#pragma once

#include <QStyledItemDelegate>

// Shows at most the first few thousand characters of a cell. The cell keeps its whole text; only
// what is laid out and painted is cut, so that a value of megabytes cannot stall the window.
class LongTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr qsizetype ShownCharacters = 4096;

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
