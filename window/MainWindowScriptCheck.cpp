// Check and Show in Page on the Script page: the script's steps against the forms of the page
// shown, found by the very discovery of Forms & Fields, so that a switch there right after asks
// the page nothing more.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FieldFacts.h"
#include "script/PageAddress.h"
#include "script/ScriptCheck.h"
#include "window/FormsTab.h"
#include "window/PageQuestion.h"
#include "window/PageRoutes.h"
#include "window/ScriptTab.h"
#include "window/UserDialogs.h"

#include <QWebEnginePage>

using namespace Qt::StringLiterals;

void MainWindow::CheckScriptButton_Action()
{
    if (!page<FormsTab>().listAhead())
        return; // the window went away while the page answered
    m_checkWaitsForPage = m_web->notAnswering();
    if (m_checkWaitsForPage) {
        // The user is asked about the page; its silence makes no step fail, and Check runs again
        // when it answers.
        page<ScriptTab>().document().setStatuses(
            {}, u"Not checked: the page did not answer in time."_s);
        return;
    }
    const std::optional<ScriptCheck> check = checkListedForms();
    if (!check)
        return;
    ScriptDocument& document = page<ScriptTab>().document();
    document.setEvidence(check->seen, check->fieldNames);
    document.setStatuses(checkColumn(*check), check->summary);
    document.setFixes(check->fixes);
    document.setAccepts(check->accepts);
}

std::optional<ScriptCheck> MainWindow::checkListedForms()
{
    // What tells fields apart beyond their names, asked once for the whole check; a page that
    // does not tell leaves the check to the names.
    const FormList forms = page<FormsTab>().forms(); // the list may be renewed while it answers
    const std::optional<PageFacts> facts =
        askPage(*this, *m_web, [&] { return askPageFacts(*m_web, forms); });
    if (!facts)
        return std::nullopt;
    return checkScript(page<ScriptTab>().script(), forms, *facts,
                       pageRowAddress(m_web->page()->url()), page<ScriptTab>().variableValues());
}

void MainWindow::offerFixAfterPlay(int row)
{
    if (!isStepOfShownPage(page<ScriptTab>().script(), row, pageRowAddress(m_web->page()->url())))
        return;
    if (!page<FormsTab>().listAhead() || m_web->notAnswering())
        return;
    const std::optional<ScriptCheck> check = checkListedForms();
    ScriptDocument& document = page<ScriptTab>().document();
    // The rows may have changed while the page answered: the fix is for the step as it was.
    if (!check || check->fixes.size() != document.rows().size() || !check->fixes[std::size_t(row)])
        return;
    const StepFix& fix = *check->fixes[std::size_t(row)];
    const ScriptStep& step = *std::get<StepRow>(document.rows()[std::size_t(row)]).step;
    const QString played = std::size_t(row) < document.statuses().size()
                               ? document.statuses()[std::size_t(row)]
                               : QString();
    std::vector<std::optional<StepFix>> fixes(document.rows().size());
    fixes[std::size_t(row)] = fix;
    document.setStatus(row, played + fixOfferedText(step, fix));
    document.setFixes(std::move(fixes));
}

void MainWindow::StepList_ShowInPage(int row)
{
    const Script& script = page<ScriptTab>().script();
    if (!isStepOfShownPage(script, row, pageRowAddress(m_web->page()->url()))) {
        m_dialogs->showNotice(this, u"This step belongs to %1, not to the page shown."_s.arg(
                                        script.pageOf(row).value_or(QString())));
        return;
    }
    // Taken before the page is asked: the script may change while it answers.
    const ScriptStep step = *std::get<StepRow>(script.rows()[std::size_t(row)]).step;
    if (!page<FormsTab>().listAhead() || m_web->notAnswering())
        return;
    const auto target = CheckedPage(page<FormsTab>().forms()).resolve(step);
    if (const auto* reason = std::get_if<QString>(&target)) {
        m_dialogs->showNotice(this, u"This step reaches no field: %1."_s.arg(*reason));
        return;
    }
    const auto& reached = std::get<CheckedPage::Target>(target);
    m_routes->showInPage(reached.form, reached.field);
}
