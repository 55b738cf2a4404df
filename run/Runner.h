#pragma once

#include "forms/myForm.h"
#include "run/LoadedScript.h"
#include "run/Progress.h"
#include "run/RunOptions.h"
#include "run/RunReport.h"
#include "run/SecretValues.h"
#include "run/ValuesTable.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

class RunPage;
struct ScriptCheck;

// One run of quilmar-run: every script checked, played or fixed in turn on one page, by the
// Script page's own checker, player and fixer; then the reports, and the exit status.
class Runner : public QObject
{
    Q_OBJECT
public:
    explicit Runner(RunOptions options, QObject* parent = nullptr);
    ~Runner() override;

    // Runs everything; the exit status.
    int run();
    // Ends the run at once, for `why`: the reports say what was done so far and are written, and
    // the process ends with `status`. Called from the event loop, maybe inside a wait.
    [[noreturn]] void abort(int status, const QString& why);

private:
    // Reads the values table and checks it against the scripts; the status, when the run ends.
    std::optional<int> prepareValues(const std::vector<LoadedScript>& scripts);
    void runScript(const LoadedScript& script, ScriptReport& report);
    // A fresh load of the script's page, unless `reuse` allows the page shown when it is that
    // page, as loaded; the script as it is run there (runOnShownPage), or none (with the row's
    // error) when the page did not load.
    std::optional<Script> loadPage(const LoadedScript& script, RowReport& row, bool reuse = false);
    // Check and fix: the script checked on its page, once.
    void checkRow(const LoadedScript& script, RowReport& row);
    void playRow(const LoadedScript& script, const QHash<QString, QString>& values, RowReport& row);
    // Check's verdicts on the page shown, for the script as run there, its forms kept in
    // m_forms; none when the page stopped answering meanwhile (the row's error then says so).
    std::optional<ScriptCheck> checkOnPage(const LoadedScript& script, const Script& run,
                                           RowReport& row);
    // The fix Check offers for the step at `at` on the page as play left it, and its picture.
    void afterFailedStep(const LoadedScript& script, const Script& played, int at, RowReport& row,
                         StepOutcome& outcome);
    void saveShots(const LoadedScript& script, const Script& run, const RowReport& row);
    // The values a script plays with: its file's, then --value's, then the row's.
    QHash<QString, QString> valuesFor(const LoadedScript& script,
                                      const QHash<QString, QString>& row) const;
    void writeScript(const LoadedScript& script, const ScriptCheck& check);
    void pageFailed(RowReport& row, const QString& why);
    // Finishes the row: its dialogs taken, every text freed of secret values.
    void closeRow(RowReport& row);
    void writeReports();
    int status() const;

    RunOptions m_options;
    RunReport m_report;
    std::unique_ptr<RunPage> m_page;
    std::optional<ValuesTable> m_table;
    SecretValues m_secretValues;
    QSet<QString> m_secretVariables; // case-folded
    Progress m_progress;
    FormList m_forms; // the forms of the last check on the page
    int m_scriptNumber = 0;
    bool m_unusable = false; // a script or the values could not be used
    bool m_pageFailed = false;
    bool m_rowFailed = false; // a row could not be played with its values
    bool m_written = false;
    ScriptReport* m_running = nullptr; // the script under way
    RowReport* m_openRow = nullptr;    // its row under way
};
