// From the page to a field's row and back: the page's context menu leads to the row of the field
// under the pointer, or points the selected step at that field; the form list's context menu
// points back to the field on the page.
#include "window/PageRoutes.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "forms/FieldFacts.h"
#include "forms/FieldOutline.h"
#include "script/PageAddress.h"
#include "script/PointedStep.h"
#include "script/ScriptCheck.h"
#include "script/SeenOnPage.h"
#include "script/StepReasons.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/NextDocument.h"
#include "window/OutlineOverlay.h"
#include "window/PageContextMenu.h"
#include "window/PageQuestion.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/UserDialogs.h"

#include <QTabWidget>
#include <QWebEnginePage>

PageRoutes::PageRoutes(MainWindow& window)
    : QObject(&window)
    , m_window(window)
{
    WebView& web = *window.web();
    auto* pageMenu = new PageContextMenu(web); // owned by the view it serves
    connect(pageMenu, &PageContextMenu::inspectFieldChosen, this, &PageRoutes::inspectField);
    connect(pageMenu, &PageContextMenu::inspectFrameChosen, this, &PageRoutes::inspectFieldInFrame);
    pageMenu->selectedStep = [this]() -> std::optional<PageContextMenu::StepChoice> {
        const ScriptTab& tab = m_window.page<ScriptTab>();
        const int row = tab.selectedStep();
        if (row < 0)
            return std::nullopt;
        return PageContextMenu::StepChoice{
            row, tab.stepNumber(row),
            !tab.playback().isPlaying() &&
                isStepOfShownPage(tab.script(), row,
                                  pageRowAddress(m_window.web()->page()->url()))};
    };
    connect(pageMenu, &PageContextMenu::useForStepChosen, this, &PageRoutes::useFieldForStep);
    connect(&window.page<FormsTab>(), &FormsTab::showInPageChosen, this,
            &PageRoutes::showInPage);
    // Deferred by the page, so that the question comes after the switch that found the frame.
    connect(&window.page<FormsTab>(), &FormsTab::frameFound, &window, &MainWindow::AskURL);
}

// The field is the one right-clicked, found by identity among what the fresh discovery listed, so
// that a page that moved it (or put another field in its place) while the menu was open shows the
// row of the field the user meant.
void PageRoutes::inspectField(quint64 click)
{
    if (!m_window.switchTo(MainWindow::FormsPage)) // the ordinary switch, with a fresh discovery
        return;
    const FormList& forms = m_window.page<FormsTab>().forms();
    const quint64 listing = forms.empty() ? 0 : forms.front()->listing;
    const std::optional<std::optional<FieldPosition>> at = askPage(
        *this, *m_window.web(), [&] { return clickedField(*m_window.web(), click, listing); });
    if (!at)
        return;
    if (!m_window.page<FormsTab>().selectField(*at))
        noLongerOnPage();
}

// The field is found as for Inspect Field, without leaving the page shown. The step is taken
// again after the page answered: the script may have changed meanwhile.
void PageRoutes::useFieldForStep(quint64 click, int row)
{
    ScriptDocument& document = m_window.page<ScriptTab>().document();
    const auto stepAt = [&]() -> std::optional<ScriptStep> {
        const auto& rows = document.rows();
        const auto* step = row >= 0 && row < int(rows.size())
                               ? std::get_if<StepRow>(&rows[std::size_t(row)])
                               : nullptr;
        return step ? step->step : std::nullopt;
    };
    const std::optional<ScriptStep> step = stepAt();
    if (!step || !m_window.page<FormsTab>().listAhead())
        return;
    const FormList forms = m_window.page<FormsTab>().forms();
    const quint64 listing = forms.empty() ? 0 : forms.front()->listing;
    const std::optional<std::optional<FieldPosition>> at = askPage(
        *this, *m_window.web(), [&] { return clickedField(*m_window.web(), click, listing); });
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
        m_window.m_dialogs->showNotice(
            &m_window, refusedFieldReason(m_window.page<ScriptTab>().stepNumber(row), *reason));
        return;
    }
    // What the step sees there, and the field's name as Check gives it.
    const std::optional<PageFacts> facts =
        askPage(*this, *m_window.web(), [&] { return askPageFacts(*m_window.web(), forms); });
    if (!facts || stepAt() != step)
        return;
    const std::size_t formAt = std::size_t((*at)->form);
    const std::size_t fieldAt = std::size_t((*at)->element);
    const FieldFacts* fieldFacts =
        formAt < facts->size() && fieldAt < (*facts)[formAt].fields.size()
            ? &(*facts)[formAt].fields[fieldAt]
            : nullptr;
    document.setStep(row, std::get<ScriptStep>(pointed), evidenceOf(form, field, *facts),
                     fieldFacts && !fieldFacts->shownName.isEmpty() ? fieldFacts->shownName
                                                                    : field.name);
}

void PageRoutes::inspectFieldInFrame(const QString& address,
                                     const std::optional<FieldIdentity>& field)
{
    if (m_window.offerFrame(FieldInFrameQuestion.toString(), address) !=
        UserDialogs::FrameChoice::Show)
        return;
    delete m_frameFieldWait;
    m_frameFieldWait = whenNextDocumentLoaded(*m_window.web(), *this,
                                              [this, field] { inspectLoadedFrame(field); });
}

// Found again by its place in the frame's document, with its name and type as the click read
// them: the page loaded on its own may differ from the one seen in the frame.
void PageRoutes::inspectLoadedFrame(const std::optional<FieldIdentity>& field)
{
    if (!showFreshForms() || !field) // a frame of another origin did not say which field
        return;
    if (!m_window.page<FormsTab>().selectField(
            findField(m_window.page<FormsTab>().forms(), *field)))
        noLongerOnPage();
}

bool PageRoutes::showFreshForms()
{
    if (m_window.Tabs()->currentIndex() != MainWindow::FormsPage)
        return m_window.switchTo(MainWindow::FormsPage); // the switch asks the page
    return askPage(*this, *m_window.web(), [this] { return m_window.page<FormsTab>().analyse(); })
        .value_or(false);
}

void PageRoutes::showInPage(const std::shared_ptr<myForm>& form,
                            const std::shared_ptr<myInput>& field)
{
    const std::optional<bool> there = askPage(*this, *m_window.web(), [&] {
        return FieldOutline::stillOnPage(*m_window.web(), *form, field.get());
    });
    if (!there)
        return;
    if (!*there) {
        noLongerOnPage();
        return;
    }
    if (m_window.switchTo(MainWindow::WebsitePage))
        OutlineOverlay::reveal(*m_window.web(), *form, field.get());
}

// A page that stopped answering could not say where the field is: the user decides about the
// page, as after any question it left unanswered.
void PageRoutes::noLongerOnPage()
{
    if (m_window.web()->notAnswering())
        m_window.web_NotAnswering();
    else
        m_window.m_dialogs->showNotice(&m_window,
                                       QStringLiteral("This field is no longer on the page."));
}
