// The window's own controls, the tab pages from their table, and the accessors that reach a
// page's controls.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/FormsTab.h"
#include "window/HtmlTab.h"
#include "window/ImagesTab.h"
#include "window/LinksTab.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/TabPages.h"
#include "window/WebsiteTab.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTabWidget>

void MainWindow::createControls(const QString& copyright)
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    auto* windowAnchors = new AnchorLayout(content, content, DesignedSize);
    // The object name is set first because the control's place is looked up by it. A control
    // created here therefore needs an entry under exactly this name.
    auto placeOnWindow = [&](QWidget* control, const char* name) {
        control->setObjectName(QLatin1StringView(name));
        const ControlPlace& place = controlPlace(control->objectName());
        windowAnchors->add(control, place.designed, place.anchors);
    };

    m_StaticText1 = new QLabel(copyright, content);
    m_StaticText1->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    m_StaticText1->setAlignment(Qt::AlignCenter);
    m_StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    // The palette is changed in a copy and set again, as palette() gives read-only access. Black
    // replaces whatever text colour the system's palette has.
    QPalette copyrightColours = m_StaticText1->palette();
    copyrightColours.setColor(QPalette::WindowText, Qt::black);
    m_StaticText1->setPalette(copyrightColours);
    placeOnWindow(m_StaticText1, "StaticText1");

    m_Tabs = new QTabWidget(content);
    m_Tabs->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_Tabs->setAccessibleName(QStringLiteral("Pages"));
    m_web = new WebView; // the Website page takes it in
    // The table's rows may stand in any order: each goes to the slot its page number names, so a
    // row for page 2 listed first still becomes the third tab. The numbers must run from 0 to one
    // less than the number of rows, without repeats, or a slot stays empty or is missed
    // altogether.
    std::vector<std::pair<TabPage*, QString>> byPosition(tabPages().size());
    for (const TabPageRow& row : tabPages())
        byPosition[row.page] = {row.make(content, *m_web), row.caption};
    // Adding in slot order makes a page's number its tab index, which tab() and the ordering below
    // rely on.
    for (const auto& [page, caption] : byPosition)
        m_Tabs->addTab(page, caption);
    // The panel's currentChanged signal is not connected yet, so choosing the first page shown
    // does not run Tabs_Change.
    m_Tabs->setCurrentIndex(WebsitePage);
    placeOnWindow(m_Tabs, "Tabs");

    orderTabs(*content, ControlPlace::OnWindow);
    // Pages are fetched by tab index here, so this has to follow the loop that adds them.
    for (const TabPageRow& row : tabPages())
        orderTabs(*m_Tabs->widget(row.page), row.page);
}

// Finds a page by its tab index and checks its class. The result is null when the index and the
// class do not belong together, which the assertion reports in builds that have assertions on. It
// can be used only after createControls has filled the panel.
template <class Tab> Tab& MainWindow::tab(Page page) const
{
    auto* found = qobject_cast<Tab*>(m_Tabs->widget(page));
    Q_ASSERT(found);
    return *found;
}

// This and the next six functions each pair a page class with its page number; the two have to be
// changed together, and with the table of pages.
WebsiteTab& MainWindow::website() const
{
    return tab<WebsiteTab>(WebsitePage);
}

FormsTab& MainWindow::formsTab() const
{
    return tab<FormsTab>(FormsPage);
}

LinksTab& MainWindow::linksTab() const
{
    return tab<LinksTab>(LinksPage);
}

ImagesTab& MainWindow::imagesTab() const
{
    return tab<ImagesTab>(ImagesPage);
}

HtmlTab& MainWindow::htmlTab() const
{
    return tab<HtmlTab>(HtmlPage);
}

SettingsTab& MainWindow::settingsTab() const
{
    return tab<SettingsTab>(SettingsPage);
}

ScriptTab& MainWindow::scriptTab() const
{
    return tab<ScriptTab>(ScriptPage);
}

// The accessors from here on keep no pointers of their own but go through the page at each call:
// LoadButton() asks website(), which takes the widget at WebsitePage and returns that page's
// button.
QPushButton* MainWindow::LoadButton() const
{
    return website().LoadButton();
}
QLineEdit* MainWindow::iURL() const
{
    return website().iURL();
}
QProgressBar* MainWindow::ProgressBar1() const
{
    return website().ProgressBar1();
}
QComboBox* MainWindow::PopupURL() const
{
    return website().PopupURL();
}
QTreeWidget* MainWindow::info() const
{
    return formsTab().info();
}
QTreeWidget* MainWindow::List() const
{
    return formsTab().List();
}
QLineEdit* MainWindow::codeSet() const
{
    return formsTab().codeSet();
}
QLabel* MainWindow::Label1() const
{
    return formsTab().Label1();
}
QLineEdit* MainWindow::codeGet() const
{
    return formsTab().codeGet();
}
// The const reference lets callers read the forms but not change them through the window.
const FormList& MainWindow::forms() const
{
    return formsTab().forms();
}
QTreeWidget* MainWindow::LinkList() const
{
    return linksTab().LinkList();
}
QTreeWidget* MainWindow::ImageList() const
{
    return imagesTab().ImageList();
}
QPlainTextEdit* MainWindow::HTMLText() const
{
    return htmlTab().HTMLText();
}
QLabel* MainWindow::Label2() const
{
    return settingsTab().Label2();
}
QLineEdit* MainWindow::UserAgent() const
{
    return settingsTab().UserAgent();
}
QLabel* MainWindow::Label3() const
{
    return settingsTab().Label3();
}
QPushButton* MainWindow::RecordButton() const
{
    return scriptTab().RecordButton();
}
QPushButton* MainWindow::PasteScriptButton() const
{
    return scriptTab().PasteScriptButton();
}
QPushButton* MainWindow::MakeVariablesButton() const
{
    return scriptTab().MakeVariablesButton();
}
QTreeWidget* MainWindow::StepList() const
{
    return scriptTab().StepList();
}
QPushButton* MainWindow::CopyScriptButton() const
{
    return scriptTab().CopyScriptButton();
}
QPushButton* MainWindow::ClearScriptButton() const
{
    return scriptTab().ClearScriptButton();
}
QTreeWidget* MainWindow::ValueList() const
{
    return scriptTab().ValueList();
}
