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

// The variables a script uses, each with the value the user gives it in place or a script read
// brings, for checking and playing the script. A value is kept while its variable stays in use,
// and saved with the script. The value of a secret (a password field's placeholder, see
// secretVariables) is typed masked, shown as dots, kept only until play ends, and never saved.
class VariableValues : public QObject
{
    Q_OBJECT
public:
    static constexpr int ValueColumn = 1;

    explicit VariableValues(QTreeWidget& list);

    // Shows `variables` (the web viewer's own left out) with the values they have kept;
    // `secrets` (case-folded) are masked.
    void show(const QStringList& variables, const QSet<QString>& secrets);
    // Gives each variable shown its value (letter case ignored), as Make Variables does with the
    // literals it replaced and Open Script with the values its file holds.
    void give(const std::vector<std::pair<QString, QString>>& values);
    // Gives the values only to the variables shown that have none, as Paste Script does: what the
    // user typed stays.
    void fillIn(const std::vector<std::pair<QString, QString>>& values);
    // The values of the variables shown, by variable.
    QHash<QString, QString> values() const { return m_values; }
    // Forgets the values that are secret, as when play ended.
    void forgetSecrets();
    bool isSecret(const QString& variable) const;

private:
    // The one place a variable's row is made, and so where its value is shown.
    void addRow(const QString& variable);
    void giveValues(const std::vector<std::pair<QString, QString>>& values, bool overTyped);
    void take(QTreeWidgetItem* row, int column);

    QString shown(const QString& variable, const QString& value) const;

    QTreeWidget& m_list;
    QHash<QString, QString> m_values; // of the variables shown, and only those
    QSet<QString> m_secrets;
};
