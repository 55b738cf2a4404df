// From the page to a field's row and back: the page's context menu leads to the row of the field
// under the pointer, or points the selected step at that field; the form list's context menu
// points back to the field on the page.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "forms/FieldLabel.h"
#include "forms/FieldOutline.h"
#include "script/PageAddress.h"
#include "script/PointedStep.h"
#include "script/ScriptCheck.h"
#include "script/StepReasons.h"
#include "window/FormsTab.h"
#include "window/NextDocument.h"
#include "window/OutlineOverlay.h"
#include "window/PageContextMenu.h"
#include "window/PageQuestion.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/UserDialogs.h"

#include <QTabWidget>
#include <QWebEnginePage>

void MainWindow::connectFromPage()
{
    auto* pageMenu = new PageContextMenu(*m_web); // owned by the view it serves
    connect(pageMenu, &PageContextMenu::inspectFieldChosen, this, &MainWindow::inspectField);
    connect(pageMenu, &PageContextMenu::inspectFrameChosen, this, &MainWindow::inspectFieldInFrame);
    pageMenu->selectedStep = [this]() -> std::optional<PageContextMenu::StepChoice> {
        const ScriptTab& tab = page<ScriptTab>();
        const int row = tab.selectedStep();
        if (row < 0)
            return std::nullopt;
        return PageContextMenu::StepChoice{
            row, tab.stepNumber(row),
            !tab.playback().isPlaying() &&
                isStepOfShownPage(tab.script(), row, pageRowAddress(m_web->page()->url()))};
    };
    connect(pageMenu, &PageContextMenu::useForStepChosen, this, &MainWindow::useFieldForStep);
    connect(&page<FormsTab>(), &FormsTab::showInPageChosen, this, &MainWindow::showInPage);
    // Deferred by the page, so that the question comes after the switch that found the frame.
    connect(&page<FormsTab>(), &FormsTab::frameFound, this, &MainWindow::AskURL);
}

// The field is the one right-clicked, found by identity among what the fresh discovery listed, so
// that a page that moved it (or put another field in its place) while the menu was open shows the
// row of the field the user meant.
void MainWindow::inspectField(quint64 click)
{
    if (!switchTo(FormsPage)) // the ordinary switch, with a fresh discovery
        return;
    const FormList& forms = page<FormsTab>().forms();
    const quint64 listing = forms.empty() ? 0 : forms.front()->listing;
    const std::optional<std::optional<FieldPosition>> at =
        askPage(*this, *m_web, [&] { return clickedField(*m_web, click, listing); });
    if (!at)
        return;
    if (!page<FormsTab>().selectField(*at))
        noLongerOnPage();
}

// The field is found as for Inspect Field, without leaving the page shown. The step is taken
// again after the page answered: the script may have changed meanwhile.
void MainWindow::useFieldForStep(quint64 click, int row)
{
    ScriptDocument& document = page<ScriptTab>().document();
    const auto stepAt = [&]() -> std::optional<ScriptStep> {
        const auto& rows = document.rows();
        const auto* step = row >= 0 && row < int(rows.size())
                               ? std::get_if<StepRow>(&rows[std::size_t(row)])
                               : nullptr;
        return step ? step->step : std::nullopt;
    };
    const std::optional<ScriptStep> step = stepAt();
    if (!step || !page<FormsTab>().listAhead())
        return;
    const FormList forms = page<FormsTab>().forms();
    const quint64 listing = forms.empty() ? 0 : forms.front()->listing;
    const std::optional<std::optional<FieldPosition>> at =
        askPage(*this, *m_web, [&] { return clickedField(*m_web, click, listing); });
    if (!at)
        return;
    if (!*at) {
        noLongerOnPage();
        return;
    }
    const myForm& form = *forms[std::size_t((*at)->form)];
    const myInput& field = *form.inputs[std::size_t((*at)->element)];
    const auto pointed = pointedStep(*step, form, field, forms);
    if (const auto* reason = std::get_if<QString>(&pointed)) {
        m_dialogs->showNotice(this, refusedFieldReason(page<ScriptTab>().stepNumber(row), *reason));
        return;
    }
    const std::optional<QString> label =
        askPage(*this, *m_web, [&] { return fieldLabel(*m_web, form, field); });
    if (!label || stepAt() != step)
        return;
    // What the step saw is learnt again by the next Check.
    document.setStep(row, std::get<ScriptStep>(pointed), std::nullopt,
                     pointedFieldTitle(field, *label));
}

void MainWindow::inspectFieldInFrame(const QString& address,
                                     const std::optional<FieldIdentity>& field)
{
    if (offerFrame(FieldInFrameQuestion.toString(), address) != UserDialogs::FrameChoice::Show)
        return;
    delete m_frameFieldWait;
    m_frameFieldWait =
        whenNextDocumentLoaded(*m_web, *this, [this, field] { inspectLoadedFrame(field); });
}

// Found again by its place in the frame's document, with its name and type as the click read
// them: the page loaded on its own may differ from the one seen in the frame.
void MainWindow::inspectLoadedFrame(const std::optional<FieldIdentity>& field)
{
    if (!showFreshForms() || !field) // a frame of another origin did not say which field
        return;
    if (!page<FormsTab>().selectField(findField(page<FormsTab>().forms(), *field)))
        noLongerOnPage();
}

bool MainWindow::showFreshForms()
{
    if (m_Tabs->currentIndex() != FormsPage)
        return switchTo(FormsPage); // the switch asks the page
    return askPage(*this, *m_web, [this] { return page<FormsTab>().analyse(); }).value_or(false);
}

void MainWindow::showInPage(const std::shared_ptr<myForm>& form,
                            const std::shared_ptr<myInput>& field)
{
    const std::optional<bool> there = askPage(
        *this, *m_web, [&] { return FieldOutline::stillOnPage(*m_web, *form, field.get()); });
    if (!there)
        return;
    if (!*there) {
        noLongerOnPage();
        return;
    }
    if (switchTo(WebsitePage))
        OutlineOverlay::reveal(*m_web, *form, field.get());
}

// A page that stopped answering could not say where the field is: the user decides about the
// page, as after any question it left unanswered.
void MainWindow::noLongerOnPage()
{
    if (m_web->notAnswering())
        web_NotAnswering();
    else
        m_dialogs->showNotice(this, QStringLiteral("This field is no longer on the page."));
}
