// A run over its scripts, one row (a check, or a play with one set of values) at a time, and
// what it ends with: its reports and its exit status, also when it is cut short.
#include "run/Runner.h"

#include "run/ExitCodes.h"
#include "run/JsonReport.h"
#include "run/JunitReport.h"
#include "run/RunOutput.h"
#include "run/RunPage.h"
#include "run/StepOutcomes.h"
#include "run/StepRows.h"
#include "run/TextReport.h"
#include "script/ScriptCheck.h"

#include <QSaveFile>

#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every step of the script, none of them reached yet.
std::vector<StepOutcome> unreachedSteps(const LoadedScript& script, bool playing)
{
    std::vector<StepOutcome> steps;
    for (const int at : stepRows(script.script))
        steps.push_back(
            unreachedOutcome(script.lines[std::size_t(at)], stepAt(script.script, at), playing));
    return steps;
}

} // namespace

Runner::Runner(RunOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    m_report.command = commandName(m_options.command);
    m_report.page = m_options.page;
}

Runner::~Runner() = default;

int Runner::run()
{
    std::vector<LoadedScript> scripts;
    std::vector<std::size_t> reportOf; // the report of each script loaded
    for (const QString& path : m_options.scripts) {
        ScriptReport report;
        report.script = path;
        auto loaded = loadScript(path, m_options.page);
        if (auto* error = std::get_if<QString>(&loaded)) {
            report.error = *error;
            m_unusable = true;
        } else {
            report.page = std::get<LoadedScript>(loaded).address;
            scripts.push_back(std::move(std::get<LoadedScript>(loaded)));
            reportOf.push_back(m_report.scripts.size());
        }
        m_report.scripts.push_back(std::move(report));
    }
    if (const std::optional<int> ended = prepareValues(scripts)) {
        writeReports();
        return *ended;
    }
    m_page = std::make_unique<RunPage>(m_options.stepTimeout);
    for (std::size_t at = 0; at < scripts.size(); ++at) {
        m_scriptNumber = int(at) + 1;
        m_progress.show(m_scriptNumber, int(scripts.size()));
        m_running = &m_report.scripts[reportOf[at]];
        runScript(scripts[at], *m_running);
    }
    m_running = nullptr;
    writeReports();
    return status();
}

void Runner::runScript(const LoadedScript& script, ScriptReport& report)
{
    const bool playing = m_options.command == RunOptions::Command::Play;
    // Each row is in the report from its start, so that a run cut short reports it too.
    const auto runRow = [&](int number, const std::function<void(RowReport&)>& work) {
        RowReport opened;
        opened.row = number;
        opened.steps = unreachedSteps(script, playing);
        report.rows.push_back(std::move(opened));
        m_openRow = &report.rows.back();
        work(*m_openRow);
        closeRow(*m_openRow);
    };
    if (!playing) {
        runRow(0, [&](RowReport& row) { checkRow(script, row); });
    } else if (!m_table) {
        runRow(0, [&](RowReport& row) { playRow(script, valuesFor(script, {}), row); });
    } else {
        for (const ValuesTable::Row& values : m_table->rows) {
            runRow(values.number, [&](RowReport& row) {
                if (values.error.isEmpty()) {
                    playRow(script, valuesFor(script, values.values), row);
                } else {
                    row.error = values.error;
                    m_rowFailed = true;
                }
            });
        }
    }
}

void Runner::closeRow(RowReport& row)
{
    m_openRow = nullptr;
    if (m_page)
        row.dialogs += m_page->takeDialogs();
    const auto hide = [this](QString& text) { text = m_secretValues.hidden(text); };
    hide(row.summary);
    hide(row.error);
    for (QString& dialog : row.dialogs)
        hide(dialog);
    for (StepOutcome& step : row.steps) {
        hide(step.reason);
        hide(step.cell);
    }
}

void Runner::writeReports()
{
    if (std::exchange(m_written, true))
        return;
    m_progress.clear();
    if (m_options.json)
        writeOut(jsonReport(m_report), stdout);
    else
        writeOut(textReport(m_report).toUtf8(), stdout);
    if (!m_options.junit.isEmpty()) {
        QSaveFile file(m_options.junit);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(junitReport(m_report, m_options.strict)) < 0 || !file.commit()) {
            complain(u"%1 could not be written: %2"_s.arg(m_options.junit, file.errorString()));
            m_unusable = true;
        }
    }
}

int Runner::status() const
{
    if (m_unusable)
        return ExitCode::Usage;
    if (m_pageFailed)
        return ExitCode::PageFailed;
    if (m_rowFailed)
        return ExitCode::StepFailed;
    const bool fixing = m_options.command == RunOptions::Command::Fix;
    for (const ScriptReport& script : m_report.scripts) {
        for (const RowReport& row : script.rows) {
            for (const StepOutcome& step : row.steps) {
                // A fix run is done well when every broken step has its fix.
                if (failsRun(step.verdict, m_options.strict) && !(fixing && step.fix))
                    return ExitCode::StepFailed;
            }
        }
    }
    return ExitCode::Ok;
}

void Runner::abort(int status, const QString& why)
{
    if (m_openRow) {
        m_openRow->error = why;
        closeRow(*m_openRow);
    }
    // The scripts not reached say why.
    bool reached = !m_running;
    for (ScriptReport& script : m_report.scripts) {
        if (reached && &script != m_running && script.error.isEmpty() && script.rows.empty())
            script.error = why;
        reached = reached || &script == m_running;
    }
    writeReports();
    // Nothing is left to save, and waiting for the engine to wind down is not "at once".
    std::_Exit(status);
}
