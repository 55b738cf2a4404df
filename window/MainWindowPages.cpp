// The pages of the tab panel: each switch analyses the page loaded at that moment and shows what
// it found.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FormDiscovery.h"
#include "forms/FormRows.h"
#include "forms/InspectorRows.h"
#include "forms/SnippetRules.h"
#include "inventory/FrameOffer.h"
#include "inventory/InventoryRows.h"
#include "inventory/PageInventory.h"
#include "window/FreedMemory.h"
#include "window/TabPages.h"
#include "window/UserDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWebEnginePage>

namespace {

const QString kCopyTag = QStringLiteral("Copy");

} // namespace

void MainWindow::Tabs_Change()
{
    const TabPage* current = tabPage(m_Tabs->currentIndex());
    if (current && current->analysis) {
        QPointer<MainWindow> self(this);
        (this->*current->analysis)();
        if (!self)
            return; // the window went away while the page answered
    }
    for (const TabPage& page : tabPages()) {
        for (const TabPage::Control control : page.shown)
            control(*this)->setVisible(&page == current);
    }
}

void MainWindow::Findforms()
{
    // The old rows and records go before the page is asked, so that the new ones reuse their
    // memory: on a page of many fields, fresh pages from the system cost more than the records.
    m_List->clear();
    m_forms.clear();
    QPointer<MainWindow> self(this);
    FormList found = discoverForms(*m_web);
    if (!self)
        return; // the window went away while the page answered
    m_forms = std::move(found);

    for (const std::shared_ptr<myForm>& form : m_forms) {
        QTreeWidgetItem* row = FormRows::formRow(form);
        m_List->addTopLevelItem(row);
        row->setExpanded(true); // builds its field rows at once
    }
    returnFreedMemory(); // what the previous rows and records held and the new ones did not reuse
    if (m_forms.empty())
        offerFrame();
}

// A page whose form lives in a frame shows no forms of its own: offer to load the frame, once per
// document so that switching pages does not ask again. The question comes after the page switch
// has finished and outside any wait for the page, never in the middle of either.
void MainWindow::offerFrame()
{
    if (m_frameOfferedFor == m_web->documentNumber())
        return;
    m_frameOfferedFor = m_web->documentNumber();
    QPointer<MainWindow> self(this);
    const QString frame = loadableFrameAddress(*m_web, m_web->page()->url());
    if (!self || frame.isEmpty())
        return;
    m_web->post(this, [this, frame] { AskURL(frame); });
}

bool MainWindow::AskURL(const QString& url)
{
    switch (m_dialogs->askLoadFrame(this, url)) {
    case UserDialogs::FrameChoice::Show:
        m_Tabs->setCurrentIndex(WebsitePage);
        m_iURL->setText(url); // the field names the page shown, not the one it replaced
        m_web->LoadURL(url);
        return true;
    case UserDialogs::FrameChoice::CopyUrl:
        QGuiApplication::clipboard()->setText(url);
        return true;
    case UserDialogs::FrameChoice::Cancel:
        break;
    }
    return false;
}

void MainWindow::List_ExpandRow(QTreeWidgetItem* row)
{
    const std::shared_ptr<myForm> form = FormRows::formTag(row, 0);
    if (!form)
        return;
    qDeleteAll(row->takeChildren());
    row->addChildren(FormRows::fieldRows(form));
}

void MainWindow::List_Change()
{
    m_info->clear();
    const QList<QTreeWidgetItem*> selected = m_List->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* row = selected.constFirst();

    auto addRows = [this](const DetailRows& rows) {
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        for (const auto& [label, detail] : rows)
            items.append(new QTreeWidgetItem(QStringList{label, detail}));
        m_info->addTopLevelItems(items);
    };
    if (const std::shared_ptr<myInput> field = FormRows::fieldTag(row, 0)) {
        const std::shared_ptr<myForm> owner = FormRows::formTag(row, 1);
        addRows(fieldDetailRows(*field));
        const Snippets snippets = owner ? snippetsFor(*field, *owner, m_forms) : Snippets{};
        m_codeSet->setText(snippets.set);
        m_codeGet->setText(snippets.get);
    } else if (const std::shared_ptr<myForm> form = FormRows::formTag(row, 0)) {
        addRows(formDetailRows(*form));
        m_codeGet->clear();
        m_codeSet->clear();
    }
}

void MainWindow::FindLinks()
{
    QPointer<MainWindow> self(this);
    const QStringList links = PageInventory::links(*m_web);
    if (!self)
        return;
    m_LinkList->clear();
    m_LinkList->addTopLevelItems(InventoryRows::linkRows(links));
}

void MainWindow::showLinkMenu(const QPoint& position)
{
    QMenu menu(m_LinkList);
    LinkList_ConstructContextualMenu(&menu, position.x(), position.y());
    if (menu.isEmpty())
        return;
    if (QAction* chosen = menu.exec(m_LinkList->viewport()->mapToGlobal(position)))
        LinkList_ContextualMenuAction(chosen);
}

bool MainWindow::LinkList_ConstructContextualMenu(QMenu* menu, int, int)
{
    if (m_LinkList->currentItem() && m_LinkList->currentItem()->isSelected()) {
        QAction* copy = menu->addAction(QStringLiteral("Copy"));
        copy->setData(kCopyTag);
        copy->setEnabled(true);
    }
    return false;
}

bool MainWindow::LinkList_ContextualMenuAction(QAction* item)
{
    if (item->data().toString().compare(kCopyTag, Qt::CaseInsensitive) != 0)
        return false;
    const QList<QTreeWidgetItem*> selected = m_LinkList->selectedItems();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected.constFirst()->text(1));
    return true;
}

void MainWindow::FindImages()
{
    QPointer<MainWindow> self(this);
    const std::vector<PageInventory::Image> images = PageInventory::images(*m_web);
    if (!self)
        return;
    m_ImageList->clear();
    m_ImageList->addTopLevelItems(InventoryRows::imageRows(images));
}

void MainWindow::FindHTML()
{
    QPointer<MainWindow> self(this);
    const QString html = m_web->HTMLTextQEV();
    // The same source again would be laid out again: seconds for a few megabytes.
    if (self && html != m_HTMLText->toPlainText())
        m_HTMLText->setPlainText(html);
}
