#pragma once

#include <QString>
#include <QStringList>

// The values handed in for variables, which may be passwords: no text the run prints or writes
// shows them, whatever the page does with them (it may put one in a dialog, or in a field a step
// reads back).
class SecretValues
{
public:
    void add(const QString& value);
    // `text` with every secret value in it replaced by dots.
    QString hidden(QString text) const;

private:
    QStringList m_values; // longest first, so that a value inside another goes with it
};
