#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class ColumnShares;
class QSplitter;

// Keeps the widths the user gives a list's columns and the sizes of a splitter's panes from one
// start of the program to the next, each under its key in the preferences. What was kept is
// given back when asked to keep it. A drag changes it many times a second, so it is written a
// moment after the user's last change, and at the latest when this goes.
class KeptLayout : public QObject
{
    Q_OBJECT
public:
    explicit KeptLayout(QObject* parent);
    ~KeptLayout() override;

    void keepColumns(ColumnShares& columns, const QString& key);
    void keepPanes(QSplitter& splitter, const QString& key);

private:
    void changed(const QString& key, const QString& text);
    void write();

    QTimer m_writing;
    QHash<QString, QString> m_unwritten; // by key
};
