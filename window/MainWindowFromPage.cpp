// From the page to a field's row and back: the page's context menu leads to the row of the field
// under the pointer, the form list's context menu points back to the field on the page.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "forms/FieldOutline.h"
#include "forms/FormRows.h"
#include "window/FieldListMenu.h"
#include "window/OutlineOverlay.h"
#include "window/PageContextMenu.h"
#include "window/UserDialogs.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* fieldRow(QTreeWidget& list, int form, int element)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* formRow = list.topLevelItem(i);
        const std::shared_ptr<myForm> record = FormRows::formTag(formRow, 0);
        if (!record || record->index != form)
            continue;
        formRow->setExpanded(true);
        for (int j = 0; j < formRow->childCount(); ++j) {
            const std::shared_ptr<myInput> field = FormRows::fieldTag(formRow->child(j), 0);
            if (field && field->index == element)
                return formRow->child(j);
        }
    }
    return nullptr;
}

} // namespace

void MainWindow::connectFromPage()
{
    auto* pageMenu = new PageContextMenu(*m_web); // owned by the view it serves
    connect(pageMenu, &PageContextMenu::inspectFieldChosen, this, &MainWindow::inspectField);
    connect(pageMenu, &PageContextMenu::inspectFrameChosen, this, &MainWindow::AskURL);
    auto* listMenu = new FieldListMenu(*m_List, [this]() -> const FormList& { return m_forms; });
    connect(listMenu, &FieldListMenu::showInPageChosen, this, &MainWindow::showInPage);
}

// The field is the one right-clicked, found by identity among what the fresh discovery listed, so
// that a page that moved it (or put another field in its place) while the menu was open shows the
// row of the field the user meant.
void MainWindow::inspectField(quint64 click)
{
    QPointer<MainWindow> self(this);
    m_Tabs->setCurrentIndex(FormsPage); // the ordinary switch, with a fresh discovery
    if (!self)
        return;
    const quint64 listing = m_forms.empty() ? 0 : m_forms.front()->listing;
    const std::optional<FieldPosition> at = clickedField(*m_web, click, listing);
    if (!self)
        return;
    QTreeWidgetItem* row = at ? fieldRow(*m_List, at->form, at->element) : nullptr;
    if (!row) {
        noLongerOnPage();
        return;
    }
    m_List->setCurrentItem(row);
    m_List->scrollToItem(row, QAbstractItemView::PositionAtCenter);
}

void MainWindow::showInPage(const std::shared_ptr<myForm>& form,
                            const std::shared_ptr<myInput>& field)
{
    QPointer<MainWindow> self(this);
    const bool there = FieldOutline::stillOnPage(*m_web, *form, field.get());
    if (!self)
        return;
    if (!there) {
        noLongerOnPage();
        return;
    }
    m_Tabs->setCurrentIndex(WebsitePage);
    if (!self)
        return;
    if (const std::optional<QRectF> box = FieldOutline::reveal(*m_web, *form, field.get());
        box && self)
        OutlineOverlay::show(*m_web, *box);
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
