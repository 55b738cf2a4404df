// The values a run plays with, read and checked against its scripts before anything is played.
#include "run/Runner.h"

#include "run/ExitCodes.h"
#include "script/Variables.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// Any status returned makes run() write its reports and end before a page is even created. Check
// and fix play no values and pass straight through.
std::optional<int> Runner::prepareValues(const std::vector<LoadedScript>& scripts)
{
    if (m_options.command != RunOptions::Command::Play)
        return std::nullopt;
    // Marked as secret before anything can fail. Names are folded, so "Pin" and "PIN" are one
    // variable; values are kept exactly. The values in a script's own file are not added here.
    for (const auto& [variable, value] : m_options.values) {
        m_secretVariables.insert(variable.toCaseFolded());
        m_secretValues.add(value);
    }
    // A script that could not be loaded keeps its own reason; the others get this one, as none of
    // them will run.
    const auto unusable = [this](const QString& why) {
        for (ScriptReport& report : m_report.scripts) {
            if (report.error.isEmpty())
                report.error = why;
        }
        return ExitCode::Usage;
    };
    QHash<QString, QString> header; // every variable of the table, with no value yet
    if (!m_options.valuesFile.isEmpty()) {
        const QString& path = m_options.valuesFile;
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return unusable(u"%1 cannot be read: %2"_s.arg(
                path, QFileInfo(path).isDir() ? u"it is a folder"_s : file.errorString()));
        auto table = readValuesTable(file.readAll());
        if (auto* error = std::get_if<QString>(&table))
            return unusable(u"%1: %2"_s.arg(path, *error));
        m_table = std::move(std::get<ValuesTable>(table));
        // Gathered over all loaded scripts, since one table serves them all: a column is refused
        // only when not one of them uses it.
        QSet<QString> used;
        for (const LoadedScript& script : scripts) {
            for (const QString& variable : variablesOf(script.script))
                used.insert(variable.toCaseFolded());
        }
        for (int column = 0; column < int(m_table->variables.size()); ++column) {
            const QString& variable = m_table->variables[column];
            // Columns are counted from 1 in the message, so index 2 is reported as column 3.
            if (!used.contains(variable.toCaseFolded()))
                return unusable(u"%1: header, column %2: no script uses %3"_s.arg(path)
                                    .arg(column + 1)
                                    .arg(variable));
            m_secretVariables.insert(variable.toCaseFolded());
            header.insert(variable, QString());
        }
        // Values of every row are added before the first one plays, so a report cut short after
        // row 1 hides those of row 5 too.
        for (const ValuesTable::Row& row : m_table->rows) {
            for (const QString& value : row.values)
                m_secretValues.add(value);
        }
    }
    // Each script must have all its variables from its own file, --value or the table's header;
    // one script that lacks a value stops the whole run. At this point only the table's names
    // count, not its cells. EmptyValue::Given is also what playRow passes, so both judge empty
    // values alike.
    for (const LoadedScript& script : scripts) {
        const QHash<QString, QString> values = valuesFor(script, header);
        const QStringList missing = withoutValues(
            script.script, 0, int(script.script.rows().size()), values, EmptyValue::Given);
        if (!missing.isEmpty())
            return unusable(u"%1: %2 %3 no value: give %4 with --value or --values"_s.arg(
                script.path, missing.join(u", "_s), missing.size() == 1 ? u"has"_s : u"have"_s,
                missing.size() == 1 ? u"it"_s : u"them"_s));
    }
    return std::nullopt;
}

// The order of the three loops is the precedence: the last source to name a variable wins. With
// "user" = "ann" in the file and --value giving "User" = "bob", the result has the single entry
// "User" = "bob".
QHash<QString, QString> Runner::valuesFor(const LoadedScript& script,
                                          const QHash<QString, QString>& row) const
{
    // Variable names ignore letter case: a later source replaces an earlier one's spelling.
    QHash<QString, QString> values;
    const auto put = [&values](const QString& variable, const QString& value) {
        // QHash tells "user" from "User", so a plain insert would leave both. erase() already
        // returns the next entry, which is why only the other branch steps on.
        for (auto it = values.begin(); it != values.end();) {
            if (it.key().compare(variable, Qt::CaseInsensitive) == 0)
                it = values.erase(it);
            else
                ++it;
        }
        values.insert(variable, value);
    };
    for (auto it = script.fileValues.cbegin(); it != script.fileValues.cend(); ++it)
        put(it.key(), it.value());
    for (const auto& [variable, value] : m_options.values)
        put(variable, value);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        put(it.key(), it.value());
    return values;
}
