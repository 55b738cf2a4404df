// A script checked on its page (for check, and for fix), with what a check leaves behind: the
// pictures of failing steps and the script written with what each step saw, or fixed.
#include "run/Runner.h"

#include "engine/WebView.h"
#include "forms/FieldFacts.h"
#include "forms/FormDiscovery.h"
#include "run/FailureShot.h"
#include "run/RunOutput.h"
#include "run/RunPage.h"
#include "run/StepOutcomes.h"
#include "run/StepRows.h"
#include "script/PageAddress.h"
#include "script/ScriptCheck.h"
#include "script/ScriptDocument.h"
#include "script/ScriptFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// A name for a file from a script's own name: letters, digits, "-", "_" and "." stay.
QString fileNamePart(const QString& path)
{
    // The folder and the last suffix go, inner dots stay: "flows/log in.v2.txt" gives "log in.v2",
    // and then "log_in.v2".
    QString name = QFileInfo(path).completeBaseName();
    for (QChar& character : name) {
        if (!(character.isLetterOrNumber() || character == u'-' || character == u'_' ||
              character == u'.'))
            character = u'_';
    }
    // A path such as ".txt" has nothing before its last dot, and a file name still needs something
    // to start with.
    return name.isEmpty() ? u"script"_s : name;
}

} // namespace

// Whatever goes wrong here is already in the row when none is returned, so callers just return and
// leave the steps as not reached.
std::optional<Script> Runner::loadPage(const LoadedScript& script, RowReport& row, bool reuse)
{
    (void)m_page->takeDialogs(); // those of an earlier row
    const QUrl address(script.address);
    // A play passes no `reuse` and so loads even a page already shown: the row before it may have
    // filled in fields or moved on. shows() also turns down a page that no longer answers, so a
    // check gets a fresh load then.
    if (!reuse || !m_page->shows(address)) {
        if (const std::optional<QString> failure = m_page->load(address)) {
            pageFailed(row, u"the page %1 could not be loaded: %2"_s.arg(script.address, *failure));
            return std::nullopt;
        }
    }
    // The address is read back from the page, since a redirect may have led the load elsewhere
    // than script.address.
    return runOnShownPage(script.script, pageRowAddress(m_page->web().page()->url()),
                          script.address);
}

// The flag outlives the row: later rows still run, but status() then gives PageFailed ahead of any
// failing step, and only m_unusable outranks it.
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
    // m_forms is replaced even when the check then fails; saveShots looks its fields up in it, so
    // it must follow a check of the same page.
    m_forms = discoverForms(web);
    PageFacts facts;
    if (!m_page->notAnswering())
        facts = askPageFacts(web, m_forms);
    // Looked at a second time because the page may also get stuck while it is asked for its facts.
    // Verdicts from facts cut short would blame the steps for it.
    if (m_page->notAnswering()) {
        pageFailed(row, u"the page stopped answering"_s);
        return std::nullopt;
    }
    return checkScript(run, m_forms, facts, shown, script.fileValues);
}

// Fills the outcomes that runScript opened for the row. When the page fails, they keep their
// verdict of not checked, and the summary stays empty.
void Runner::checkRow(const LoadedScript& script, RowReport& row)
{
    QElapsedTimer clock;
    clock.start();
    // A check leaves the page as it found it: the next script of the same page is checked on it
    // as it is, as the Script page checks the page shown.
    const std::optional<Script> run = loadPage(script, row, true);
    if (!run)
        return;
    const std::optional<ScriptCheck> check = checkOnPage(script, *run, row);
    if (!check)
        return;
    const std::vector<int> steps = stepRows(*run);
    // `k` counts steps and `at` counts rows. With steps on rows 0, 2 and 3, the step on row 2 is
    // row.steps[1], while its line and verdict are at index 2. This holds only as long as `run`
    // has its steps on the same rows as script.script, from which row.steps was made.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const int at = steps[k];
        StepOutcome& outcome = row.steps[k];
        outcome =
            stepOutcome(script.lines[std::size_t(at)], stepAt(*run, at),
                        check->perRow[std::size_t(at)].value_or(resultOf(Verdict::NotChecked)));
        if (const auto& fix = check->fixes[std::size_t(at)])
            outcome.fix = reportedFix(*fix);
    }
    row.summary = check->summary;
    row.ms = clock.elapsed();
    // Comes after the loop, as the pictures are chosen by the verdicts just stored.
    saveShots(script, *run, row);
    if (!m_options.write.isEmpty())
        writeScript(script, *check);
}

// Pictures are an extra: a folder or a picture that cannot be made is complained about, but sets
// none of the flags status() looks at.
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
        if (!failsRun(outcome.verdict, m_options.strict))
            continue;
        // A step whose field is not found still gets its picture, with null for the form and the
        // field.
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
    // The rows come from the script as read, not from the one adapted to the shown page, so that
    // the adaptation does not end up in the file. The positions in `check` are used on them as
    // they are.
    document.setRows(script.script.rows());
    document.setEvidence(check.seen, check.fieldNames);
    if (m_options.command == RunOptions::Command::Fix) {
        std::vector<std::pair<int, StepFix>> fixes;
        for (int at = 0; at < int(check.fixes.size()); ++at) {
            if (const auto& fix = check.fixes[std::size_t(at)])
                fixes.emplace_back(at, *fix);
        }
        // Without a fix there is nothing to write: the file asked for stays as it was, or absent.
        if (fixes.empty()) {
            complain(u"no fix to apply: %1 is left as it was"_s.arg(m_options.write));
            return;
        }
        document.applyFixes(std::move(fixes));
    } else if (m_options.accept) {
        std::vector<std::pair<int, StepFix>> accepts;
        for (int at = 0; at < int(check.accepts.size()); ++at) {
            if (const auto& accept = check.accepts[std::size_t(at)])
                accepts.emplace_back(at, *accept);
        }
        document.applyFixes(std::move(accepts));
    }
    // Unlike a missing picture, a script that could not be written makes the run end with the
    // Usage status.
    if (const auto failure = saveScript(document.script(), script.fileValues, m_options.write)) {
        complain(u"%1 could not be written: %2"_s.arg(m_options.write, *failure));
        m_unusable = true;
    }
}
