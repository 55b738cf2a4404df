#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QTreeWidget;

// Gives the columns of a list their shares of its width (for example 40 %, 20 %, 40 %) and
// keeps them when the list is resized. A share of 0 means "an equal part of what is left". A
// column the user resizes takes its new width as its share, so the list keeps the user's widths
// in proportion when it grows or shrinks.
class ColumnShares : public QObject
{
    Q_OBJECT
public:
    ColumnShares(QTreeWidget* list, QList<int> percents);

    // Each column's share as a fraction of the width, the last one's 0: it takes the rest.
    QList<double> shares() const { return m_shares; }
    void setShares(QList<double> shares);

signals:
    // The user resized a column; shares() has the widths.
    void changedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void takeUsersWidths(int column);

    QTreeWidget* m_list;
    QPointer<QWidget> m_viewport;
    QList<double> m_shares;
    bool m_applying = false;
    bool m_applied = false; // once laid out, a column resized by anyone else is the user's doing
};
