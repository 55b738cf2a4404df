// From the page to a field's row and back: the page's context menu leads to the row of the field
// under the pointer, the form list's context menu points back to the field on the page.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "forms/FieldOutline.h"
#include "window/FormsTab.h"
#include "window/NextDocument.h"
#include "window/OutlineOverlay.h"
#include "window/PageContextMenu.h"
#include "window/PageQuestion.h"
#include "window/UserDialogs.h"

#include <QTabWidget>

void MainWindow::connectFromPage()
{
    auto* pageMenu = new PageContextMenu(*m_web); // owned by the view it serves
    connect(pageMenu, &PageContextMenu::inspectFieldChosen, this, &MainWindow::inspectField);
    connect(pageMenu, &PageContextMenu::inspectFrameChosen, this, &MainWindow::inspectFieldInFrame);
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
