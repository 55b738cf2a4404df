#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QTreeWidget;

// Gives the columns of a list their shares of its width (for example 40 %, 20 %, 40 %) and
// keeps them when the list is resized. A share of 0 means "an equal part of what is left".
class ColumnShares : public QObject
{
    Q_OBJECT
public:
    ColumnShares(QTreeWidget* list, QList<int> percents);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QTreeWidget* m_list;
    QPointer<QWidget> m_viewport;
    QList<int> m_percents;
};
