#include "run/Runner.h"

#include "engine/WebView.h"
#include "forms/FieldFacts.h"
#include "forms/FormDiscovery.h"
#include "play/ScriptPlayer.h"
#include "run/ExitCodes.h"
#include "run/FailureShot.h"
#include "run/JsonReport.h"
#include "run/JunitReport.h"
#include "run/RunPage.h"
#include "run/StepOutcomes.h"
#include "run/TextReport.h"
#include "script/PageAddress.h"
#include "script/ScriptCheck.h"
#include "script/ScriptDocument.h"
#include "script/ScriptFile.h"
#include "script/Variables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWebEnginePage>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The rows of `script` that are steps the host does, in order: the steps a report lists.
std::vector<int> stepRows(const Script& script)
{
    std::vector<int> rows;
    for (int at = 0; at < int(script.rows().size()); ++at) {
        const auto* row = std::get_if<StepRow>(&script.rows()[std::size_t(at)]);
        if (row && row->step)
            rows.push_back(at);
    }
    return rows;
}

const ScriptStep& stepAt(const Script& script, int at)
{
    return *std::get<StepRow>(script.rows()[std::size_t(at)]).step;
}

// Every step of the script, none of them reached yet.
std::vector<StepOutcome> unreachedSteps(const LoadedScript& script, const QString& unreached)
{
    std::vector<StepOutcome> steps;
    for (const int at : stepRows(script.script))
        steps.push_back(
            stepOutcome(script.lines[std::size_t(at)], stepAt(script.script, at), {}, unreached));
    return steps;
}

QString unreachedVerdict(RunOptions::Command command)
{
    return command == RunOptions::Command::Play ? u"not played"_s : u"not checked"_s;
}

// A name for a file from a script's own name: letters, digits, "-", "_" and "." stay.
QString fileNamePart(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName();
    for (QChar& character : name) {
        if (!(character.isLetterOrNumber() || character == u'-' || character == u'_' ||
              character == u'.'))
            character = u'_';
    }
    return name.isEmpty() ? u"script"_s : name;
}

void writeOut(const QByteArray& bytes, std::FILE* stream)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

void complain(const QString& text)
{
    writeOut((u"quilmar-run: "_s + text + u'\n').toUtf8(), stderr);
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

std::optional<int> Runner::prepareValues(const std::vector<LoadedScript>& scripts)
{
    if (m_options.command != RunOptions::Command::Play)
        return std::nullopt;
    for (const auto& [variable, value] : m_options.values) {
        m_secretVariables.insert(variable.toCaseFolded());
        m_secretValues.add(value);
    }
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
        QSet<QString> used;
        for (const LoadedScript& script : scripts) {
            for (const QString& variable : variablesOf(script.script))
                used.insert(variable.toCaseFolded());
        }
        for (int column = 0; column < int(m_table->variables.size()); ++column) {
            const QString& variable = m_table->variables[column];
            if (!used.contains(variable.toCaseFolded()))
                return unusable(u"%1: header, column %2: no script uses %3"_s.arg(path)
                                    .arg(column + 1)
                                    .arg(variable));
            m_secretVariables.insert(variable.toCaseFolded());
            header.insert(variable, QString());
        }
        for (const ValuesTable::Row& row : m_table->rows) {
            for (const QString& value : row.values)
                m_secretValues.add(value);
        }
    }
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

QHash<QString, QString> Runner::valuesFor(const LoadedScript& script,
                                          const QHash<QString, QString>& row) const
{
    // Variable names ignore letter case: a later source replaces an earlier one's spelling.
    QHash<QString, QString> values;
    const auto put = [&values](const QString& variable, const QString& value) {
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

void Runner::runScript(const LoadedScript& script, ScriptReport& report)
{
    const QString unreached = unreachedVerdict(m_options.command);
    const auto open = [&](int number) -> RowReport& {
        RowReport row;
        row.row = number;
        row.steps = unreachedSteps(script, unreached);
        report.rows.push_back(std::move(row));
        m_openRow = &report.rows.back();
        return report.rows.back();
    };
    if (m_options.command != RunOptions::Command::Play) {
        RowReport& row = open(0);
        checkRow(script, row);
        closeRow(row);
        return;
    }
    if (!m_table) {
        RowReport& row = open(0);
        playRow(script, valuesFor(script, {}), row);
        closeRow(row);
        return;
    }
    for (const ValuesTable::Row& values : m_table->rows) {
        RowReport& row = open(values.number);
        if (!values.error.isEmpty()) {
            row.error = values.error;
            m_rowFailed = true;
        } else {
            playRow(script, valuesFor(script, values.values), row);
        }
        closeRow(row);
    }
}

bool Runner::loadPage(const LoadedScript& script, RowReport& row)
{
    (void)m_page->takeDialogs(); // those of an earlier row
    if (const std::optional<QString> failure = m_page->load(QUrl(script.address))) {
        pageFailed(row, u"the page %1 could not be loaded: %2"_s.arg(script.address, *failure));
        return false;
    }
    return true;
}

void Runner::pageFailed(RowReport& row, const QString& why)
{
    row.error = why;
    m_pageFailed = true;
}

std::optional<ScriptCheck> Runner::checkOnPage(const LoadedScript& script, const Script& run,
                                               RowReport& row)
{
    WebView& web = m_page->web();
    const QString shown = pageRowAddress(web.page()->url());
    m_forms = discoverForms(web);
    PageFacts facts;
    if (!m_page->notAnswering())
        facts = askPageFacts(web, m_forms);
    if (m_page->notAnswering()) {
        pageFailed(row, u"the page stopped answering"_s);
        return std::nullopt;
    }
    return checkScript(run, m_forms, facts, shown, script.fileValues);
}

void Runner::checkRow(const LoadedScript& script, RowReport& row)
{
    QElapsedTimer clock;
    clock.start();
    if (!loadPage(script, row))
        return;
    const Script run =
        runOnShownPage(script.script, pageRowAddress(m_page->web().page()->url()), script.address);
    const std::optional<ScriptCheck> check = checkOnPage(script, run, row);
    if (!check)
        return;
    const std::vector<int> steps = stepRows(run);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const int at = steps[k];
        StepOutcome& outcome = row.steps[k];
        outcome = stepOutcome(script.lines[std::size_t(at)], stepAt(run, at),
                              check->perRow[std::size_t(at)], u"not checked"_s);
        if (const auto& fix = check->fixes[std::size_t(at)])
            outcome.fix = reportedFix(*fix);
    }
    row.summary = check->summary;
    row.ms = clock.elapsed();
    saveShots(script, run, row);
    if (!m_options.write.isEmpty())
        writeScript(script, *check);
}

void Runner::playRow(const LoadedScript& script, const QHash<QString, QString>& values,
                     RowReport& row)
{
    QElapsedTimer clock;
    clock.start();
    if (!loadPage(script, row))
        return;
    WebView& web = m_page->web();
    const Script run =
        runOnShownPage(script.script, pageRowAddress(web.page()->url()), script.address);
    std::vector<int> outcomeOfRow(run.rows().size(), -1);
    const std::vector<int> steps = stepRows(run);
    for (std::size_t k = 0; k < steps.size(); ++k)
        outcomeOfRow[std::size_t(steps[k])] = int(k);

    ScriptPlayer player(web.page(), web.asker());
    QEventLoop loop;
    std::optional<ScriptPlayer::Ending> ending;
    QElapsedTimer stepClock;
    connect(&player, &ScriptPlayer::stepStarted, &loop, [&](int, int number, int total) {
        m_progress.show(m_scriptNumber, int(m_report.scripts.size()), number, total);
        stepClock.start();
    });
    connect(&player, &ScriptPlayer::rowPlayed, &loop, [&](int at, const QString& status) {
        const int k = outcomeOfRow[std::size_t(at)];
        if (k < 0)
            return;
        StepOutcome& outcome = row.steps[std::size_t(k)];
        outcome =
            stepOutcome(script.lines[std::size_t(at)], stepAt(run, at), status, u"not played"_s);
        outcome.ms = stepClock.isValid() ? stepClock.elapsed() : 0;
    });
    connect(&player, &ScriptPlayer::finished, &loop, [&](const ScriptPlayer::Ending& end) {
        ending = end;
        loop.quit();
    });
    ScriptPlayer::Run playing{0,
                              int(run.rows().size()),
                              values,
                              m_options.stepTimeout,
                              m_secretVariables,
                              EmptyValue::Given};
    if (const std::optional<QString> refused = player.play(run, std::move(playing))) {
        row.error = u"Play did not start: "_s + *refused;
        m_rowFailed = true;
        return;
    }
    loop.exec();
    row.summary = ending->summary;
    row.ms = clock.elapsed();
    if (ending->kind == ScriptPlayer::Ending::Kind::Ended) {
        pageFailed(row, ending->reason);
    } else if (ending->kind == ScriptPlayer::Ending::Kind::Failed && ending->row >= 0 &&
               outcomeOfRow[std::size_t(ending->row)] >= 0) {
        afterFailedStep(script, run, ending->row, row,
                        row.steps[std::size_t(outcomeOfRow[std::size_t(ending->row)])]);
    }
}

void Runner::afterFailedStep(const LoadedScript& script, const Script& played, int at,
                             RowReport& row, StepOutcome& outcome)
{
    // As the window does after play stopped: Check's fix for the step on the page as it is now.
    const std::optional<ScriptCheck> check = checkOnPage(script, played, row);
    if (!check)
        return;
    if (const auto& fix = check->fixes[std::size_t(at)]) {
        const QString offered = fixOfferedText(stepAt(played, at), *fix);
        outcome.cell += offered;
        outcome.reason += offered;
        outcome.fix = reportedFix(*fix);
    }
    saveShots(script, played, row);
}

void Runner::saveShots(const LoadedScript& script, const Script& run, const RowReport& row)
{
    if (m_options.screenshots.isEmpty())
        return;
    if (!QDir().mkpath(m_options.screenshots)) {
        complain(u"the folder %1 cannot be made for the screenshots"_s.arg(m_options.screenshots));
        return;
    }
    const CheckedPage page(m_forms);
    const std::vector<int> steps = stepRows(run);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const StepOutcome& outcome = row.steps[k];
        if (!failsRun(outcome, m_options.strict))
            continue;
        const auto target = page.resolve(stepAt(run, steps[k]));
        const auto* reached = std::get_if<CheckedPage::Target>(&target);
        const QString path = QDir(m_options.screenshots)
                                 .filePath(u"%1-row%2-line%3.png"_s.arg(fileNamePart(script.path))
                                               .arg(row.row)
                                               .arg(outcome.line));
        if (const auto failure = saveFailureShot(*m_page, reached ? reached->form.get() : nullptr,
                                                 reached ? reached->field.get() : nullptr, path))
            complain(*failure);
    }
}

void Runner::writeScript(const LoadedScript& script, const ScriptCheck& check)
{
    ScriptDocument document;
    document.setRows(script.script.rows());
    document.setEvidence(check.seen, check.fieldNames);
    if (m_options.command == RunOptions::Command::Fix) {
        std::vector<std::pair<int, StepFix>> fixes;
        for (int at = 0; at < int(check.fixes.size()); ++at) {
            if (const auto& fix = check.fixes[std::size_t(at)])
                fixes.emplace_back(at, *fix);
        }
        document.applyFixes(std::move(fixes));
    }
    if (const auto failure = saveScript(document.script(), script.fileValues, m_options.write)) {
        complain(u"%1 could not be written: %2"_s.arg(m_options.write, *failure));
        m_unusable = true;
    }
}

void Runner::closeRow(RowReport& row)
{
    m_openRow = nullptr;
    for (const QString& dialog : m_page ? m_page->takeDialogs() : QStringList())
        row.dialogs.append(dialog);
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
                if (failsRun(step, m_options.strict) && !(fixing && step.fix))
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
