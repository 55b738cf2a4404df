#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "history/UrlHistory.h"
#include "window/PageQuestion.h"
#include "window/PageRoutes.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/UserDialogs.h"
#include "window/WebsiteTab.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

#include <utility>

namespace {

// How much longer a page gets when the user chooses to wait for it.
constexpr std::chrono::seconds kPatience{10};

QPointer<MainWindow>& theWindow()
{
    static QPointer<MainWindow> window;
    return window;
}

WindowSetup& theSetup()
{
    static WindowSetup setup;
    return setup;
}

} // namespace

void MainWindow::prepare(WindowSetup setup)
{
    theSetup() = std::move(setup);
}

MainWindow* MainWindow::instance()
{
    if (!theWindow()) {
        theWindow() =
            new MainWindow(theSetup()); // closing it deletes it; the application deletes it at exit
        theWindow()->setAttribute(Qt::WA_DeleteOnClose);
        theWindow()->show();
        theWindow()->Event_Open();
    }
    return theWindow();
}

MainWindow* MainWindow::existing()
{
    return theWindow();
}

MainWindow::MainWindow(WindowSetup setup, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(std::make_unique<UserDialogs>())
{
    setMenuBar(setup.menuBar);
    setWindowTitle(QStringLiteral("Quilmar"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    createControls(setup.copyright, std::move(setup.site));
    connectEditMenu();
    connectHandlers();
    m_routes = new PageRoutes(*this);
    connectPlay();
    AddMenuHandlers();
    resize(DesignedSize.width(), DesignedSize.height() + menuBar()->sizeHint().height());
}

void MainWindow::connectHandlers()
{
    auto& website = page<WebsiteTab>();
    connect(m_Tabs, &QTabWidget::currentChanged, this, &MainWindow::Tabs_Change);
    connect(&website, &WebsiteTab::loadChosen, this, &MainWindow::load);
    connect(m_web, &WebView::Error, this, &MainWindow::web_Error);
    connect(m_web, &WebView::NotAnswering, this, &MainWindow::web_NotAnswering);
    // The question whether to wait for the page closes itself once it has nothing to ask about.
    connect(m_web, &WebView::NotAnsweringEnded, this, [this] {
        if (!m_web->notAnswering()) // and not a new question about the page, asked meanwhile
            m_dialogs->withdrawWaitForPage();
    });
    connect(m_web, &WebView::PageStopped, this, &MainWindow::web_PageStopped);
    m_history = new AddressHistory(*website.PopupURL());
    connect(m_history, &AddressHistory::chosen, this, &MainWindow::PopupURL_Change);
    // Recording shows in the title too, so that it is seen from the page where the work happens.
    connect(&page<ScriptTab>(), &ScriptTab::recordingChanged, this, [this](bool on) {
        setWindowTitle(on ? QStringLiteral("Quilmar \u2014 recording") : QStringLiteral("Quilmar"));
        FileRecord()->setChecked(on);
    });
    connect(&page<ScriptTab>(), &ScriptTab::notice, this,
            [this](const QString& message) { m_dialogs->showNotice(this, message); });
    connect(&page<ScriptTab>(), &ScriptTab::checkChosen, this,
            &MainWindow::CheckScriptButton_Action);
    connect(&page<ScriptTab>(), &ScriptTab::showStepInPageChosen, this,
            &MainWindow::StepList_ShowInPage);
}

void MainWindow::load()
{
    const QString url = UrlHistory::normalize(page<WebsiteTab>().iURL()->text());
    // An empty field keeps whatever agent an earlier load set.
    if (const QString agent = page<SettingsTab>().UserAgent()->text(); !agent.isEmpty())
        m_web->setUserAgent(agent);
    startLoad(url);
    AddURL(url);
}

void MainWindow::PopupURL_Change(const QString& url)
{
    page<WebsiteTab>().iURL()->setText(url);
    startLoad(url);
}

void MainWindow::web_Error(int, const QString& message)
{
    page<WebsiteTab>().loadEnded();
    m_dialogs->showLoadError(this, message);
}

void MainWindow::web_PageStopped(const QString& message)
{
    m_dialogs->showLoadError(this, message);
}

// A question to the page timed out. The page may be stuck or only busy, and whatever the user
// typed into it goes with it: the user decides, asked now that the wait is over. A question that
// closed itself (the page answered again, or went) counts as Wait.
void MainWindow::web_NotAnswering()
{
    const bool checkGaveUp = std::exchange(m_checkWaitsForPage, false);
    if (!m_web->notAnswering()) // another page, or the page answered meanwhile
        return;
    while (m_dialogs->askWaitForPage(this) == UserDialogs::PageChoice::Wait) {
        const std::optional<bool> answered =
            askPage(*this, *m_web, [this] { return m_web->answersWithin(kPatience); });
        if (!answered)
            return;
        if (*answered) {
            // The analysis that gave up, again: Check's, or the page shown's.
            if (checkGaveUp)
                CheckScriptButton_Action();
            else
                Tabs_Change();
            return;
        }
        if (!m_web->notAnswering()) // the page is gone: nothing left to wait for or to stop
            return;
    }
    m_web->StopPage();
}
