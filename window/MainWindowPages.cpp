// The window's own controls and the pages of the tab panel, made from their table: each switch
// has the page it lands on analyse the page loaded at that moment.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/CopyrightLink.h"
#include "window/PageQuestion.h"
#include "window/TabPage.h"
#include "window/TabPages.h"
#include "window/UserDialogs.h"
#include "window/WebsiteTab.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>

// The name is set before the lookup because the control's place is found by it; the control is
// then handed to the anchor layout with its designed place and anchors.
void MainWindow::createControls(const QString& copyright, QUrl site)
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    auto* windowAnchors = new AnchorLayout(content, content, DesignedSize);
    auto placeOnWindow = [&](QWidget* control, const char* name) {
        control->setObjectName(QLatin1StringView(name));
        const ControlPlace& place = controlPlace(control->objectName());
        windowAnchors->add(control, place.designed, place.anchors);
    };

    m_StaticText1 = new CopyrightLink(copyright, std::move(site), content);
    placeOnWindow(m_StaticText1, "StaticText1");

    m_Tabs = new QTabWidget(content);
    m_Tabs->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_Tabs->setAccessibleName(QStringLiteral("Pages"));
    m_web = new WebView; // the Website page takes it in
    // Table rows may stand in any order: each page goes into the slot its Page value names, and
    // tabs are added slot by slot. A tab's index thus equals its Page value, on which switchTo and
    // widget(row.page) rely, so the values must run from 0 to the row count less one without
    // repeats.
    std::vector<std::pair<TabPage*, QString>> byPosition(tabPages().size());
    for (const TabPageRow& row : tabPages())
        byPosition[row.page] = {row.make(content, *m_web), row.caption};
    for (const auto& [page, caption] : byPosition)
        m_Tabs->addTab(page, caption);
    m_Tabs->setCurrentIndex(WebsitePage);
    placeOnWindow(m_Tabs, "Tabs");

    orderTabs(*content, ControlPlace::OnWindow);
    for (const TabPageRow& row : tabPages())
        orderTabs(*m_Tabs->widget(row.page), row.page);
}

void MainWindow::Tabs_Change()
{
    auto* current = qobject_cast<TabPage*>(m_Tabs->currentWidget());
    if (current && !current->analyse())
        return; // the window went away while the page answered
    // The pages not current are visited too, so that the switched controls of the page just left
    // are hidden.
    for (const TabPageRow& row : tabPages()) {
        const auto* page = qobject_cast<TabPage*>(m_Tabs->widget(row.page));
        for (QWidget* control : page->switchedControls())
            control->setVisible(page == current);
    }
}

// False means the window went away while the page was asked, so callers return without touching
// it. Choosing the page already current emits no currentChanged, so it brings no fresh analysis.
bool MainWindow::switchTo(Page page)
{
    return askPage(*this, *m_web, [&] { m_Tabs->setCurrentIndex(page); }).has_value();
}

bool MainWindow::AskURL(const QString& url)
{
    const std::optional<UserDialogs::FrameChoice> choice =
        offerFrame(NoFormsFrameQuestion.toString(), url);
    // An empty choice differs from Cancel too, so it yields true.
    return choice != UserDialogs::FrameChoice::Cancel;
}

std::optional<UserDialogs::FrameChoice> MainWindow::offerFrame(const QString& question,
                                                               const QString& url)
{
    const UserDialogs::FrameChoice choice = m_dialogs->askLoadFrame(this, question, url);
    switch (choice) {
    case UserDialogs::FrameChoice::Show:
        // A failed switch returns before the address field or the load is touched; the empty
        // result keeps that apart from the user's Cancel.
        if (!switchTo(WebsitePage))
            return std::nullopt;
        page<WebsiteTab>().iURL()->setText(
            url); // the field names the page shown, not the one it replaced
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
