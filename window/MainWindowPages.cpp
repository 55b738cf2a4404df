// The pages of the tab panel: each switch has the page it lands on analyse the page loaded at
// that moment; the window keeps the handlers' names and delegates to the pages.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/FormsTab.h"
#include "window/HtmlTab.h"
#include "window/ImagesTab.h"
#include "window/LinksTab.h"
#include "window/PageQuestion.h"
#include "window/TabPages.h"
#include "window/UserDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>

void MainWindow::Tabs_Change()
{
    auto* current = qobject_cast<TabPage*>(m_Tabs->currentWidget());
    if (current && !current->analyse())
        return; // the window went away while the page answered
    for (const TabPageRow& row : tabPages()) {
        const auto* page = qobject_cast<TabPage*>(m_Tabs->widget(row.page));
        for (QWidget* control : page->switchedControls())
            control->setVisible(page == current);
    }
}

bool MainWindow::switchTo(Page page)
{
    return askPage(*this, *m_web, [&] { m_Tabs->setCurrentIndex(page); }).has_value();
}

void MainWindow::Findforms()
{
    (void)formsTab().analyse(); // nothing follows that could touch a window gone meanwhile
}

void MainWindow::FindLinks()
{
    (void)linksTab().analyse();
}

void MainWindow::FindImages()
{
    (void)imagesTab().analyse();
}

void MainWindow::FindHTML()
{
    (void)htmlTab().analyse();
}

bool MainWindow::AskURL(const QString& url)
{
    const std::optional<UserDialogs::FrameChoice> choice =
        offerFrame(NoFormsFrameQuestion.toString(), url);
    return choice != UserDialogs::FrameChoice::Cancel;
}

std::optional<UserDialogs::FrameChoice> MainWindow::offerFrame(const QString& question,
                                                               const QString& url)
{
    const UserDialogs::FrameChoice choice = m_dialogs->askLoadFrame(this, question, url);
    switch (choice) {
    case UserDialogs::FrameChoice::Show:
        if (!switchTo(WebsitePage))
            return std::nullopt;
        iURL()->setText(url); // the field names the page shown, not the one it replaced
        startLoad(url);
        break;
    case UserDialogs::FrameChoice::CopyUrl:
        QGuiApplication::clipboard()->setText(url);
        break;
    case UserDialogs::FrameChoice::Cancel:
        break;
    }
    return choice;
}

void MainWindow::List_ExpandRow(QTreeWidgetItem* row)
{
    formsTab().expandRow(row);
}

void MainWindow::List_Change()
{
    formsTab().showSelection();
}

bool MainWindow::LinkList_ConstructContextualMenu(QMenu* menu, int x, int y)
{
    return linksTab().constructContextualMenu(menu, x, y);
}

bool MainWindow::LinkList_ContextualMenuAction(QAction* item)
{
    return linksTab().contextualMenuAction(item);
}
