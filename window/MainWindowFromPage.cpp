// From the page to a field's row and back: the page's context menu leads to the row of the field
// under the pointer, the form list's context menu points back to the field on the page.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "forms/FieldOutline.h"
#include "window/FormsTab.h"
#include "window/OutlineOverlay.h"
#include "window/PageContextMenu.h"
#include "window/PageQuestion.h"
#include "window/UserDialogs.h"

#include <QTabWidget>

void MainWindow::connectFromPage()
{
    auto* pageMenu = new PageContextMenu(*m_web); // owned by the view it serves
    connect(pageMenu, &PageContextMenu::inspectFieldChosen, this, &MainWindow::inspectField);
    connect(pageMenu, &PageContextMenu::inspectFrameChosen, this, &MainWindow::AskURL);
    connect(&formsTab(), &FormsTab::showInPageChosen, this, &MainWindow::showInPage);
    // Deferred by the page, so that the question comes after the switch that found the frame.
    connect(&formsTab(), &FormsTab::frameFound, this, &MainWindow::AskURL);
}

// The field is the one right-clicked, found by identity among what the fresh discovery listed, so
// that a page that moved it (or put another field in its place) while the menu was open shows the
// row of the field the user meant.
void MainWindow::inspectField(quint64 click)
{
    if (!switchTo(FormsPage)) // the ordinary switch, with a fresh discovery
        return;
    const quint64 listing = forms().empty() ? 0 : forms().front()->listing;
    const std::optional<std::optional<FieldPosition>> at =
        askPage(*this, *m_web, [&] { return clickedField(*m_web, click, listing); });
    if (!at)
        return;
    if (!formsTab().selectField(*at))
        noLongerOnPage();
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
    if (!switchTo(WebsitePage))
        return;
    const std::optional<std::optional<QRectF>> box =
        askPage(*this, *m_web, [&] { return FieldOutline::reveal(*m_web, *form, field.get()); });
    if (box && *box)
        OutlineOverlay::show(*m_web, **box);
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
