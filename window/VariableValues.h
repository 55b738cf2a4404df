#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The variables a script uses, each with the value the user gives it in place, for checking and
// playing the script. A value is kept while its variable stays in use, and saved nowhere. The
// value of a secret (a password field's placeholder, see secretVariables) is typed masked, shown
// as dots, and kept only until play ends.
class VariableValues : public QObject
{
    Q_OBJECT
public:
    static constexpr int ValueColumn = 1;

    explicit VariableValues(QTreeWidget& list);

    // Shows `variables` (the web viewer's own left out) with the values they have kept;
    // `secrets` (case-folded) are masked.
    void show(const QStringList& variables, const QSet<QString>& secrets);
    // Gives each variable shown its value, as Make Variables does with the literals it replaced.
    void give(const std::vector<std::pair<QString, QString>>& values);
    // The values of the variables shown, by variable.
    QHash<QString, QString> values() const { return m_values; }
    // Forgets the values that are secret, as when play ended.
    void forgetSecrets();
    bool isSecret(const QString& variable) const;

private:
    // The one place a variable's row is made, and so where its value is shown.
    void addRow(const QString& variable);
    void take(QTreeWidgetItem* row, int column);

    QString shown(const QString& variable, const QString& value) const;

    QTreeWidget& m_list;
    QHash<QString, QString> m_values; // of the variables shown, and only those
    QSet<QString> m_secrets;
};
