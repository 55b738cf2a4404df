#pragma once

#include <QStringList>

// Addresses for a history: "http://rowN.test/" for every N from `from` to `to`.
inline QStringList historyRows(int from, int to)
{
    QStringList rows;
    for (int i = from; i <= to; ++i)
        rows.append(QStringLiteral("http://row%1.test/").arg(i));
    return rows;
}
