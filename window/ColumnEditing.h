#pragma once

#include <QObject>

class QTreeWidget;

// Lets the user edit one column of a list in place, with a double-click on its cell or F2, in the
// rows whose items are editable. The list's own triggers would edit whichever column was hit.
class ColumnEditing : public QObject
{
    Q_OBJECT
public:
    ColumnEditing(QTreeWidget& list, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget& m_list;
    int m_column;
};
