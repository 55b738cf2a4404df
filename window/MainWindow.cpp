#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "history/UrlHistory.h"
#include "prefs/Prefs.h"
#include "window/PageQuestion.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/UserDialogs.h"
#include "window/WebsiteTab.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace {

// How often a store held by another process at start-up is tried again.
constexpr std::chrono::milliseconds kStoreRetryInterval{500};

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
    , m_site(std::move(setup.site))
    , m_dialogs(std::make_unique<UserDialogs>())
{
    setMenuBar(setup.menuBar);
    setWindowTitle(QStringLiteral("Quilmar"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    createControls(setup.copyright);
    connectEditMenu();
    connectHandlers();
    connectFromPage();
    connectScriptCheck();
    connectPlay();
    AddMenuHandlers();
    resize(DesignedSize.width(), DesignedSize.height() + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() = default;

void MainWindow::setDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void MainWindow::connectHandlers()
{
    m_StaticText1->installEventFilter(this);
    connect(m_Tabs, &QTabWidget::currentChanged, this, &MainWindow::Tabs_Change);
    connect(LoadButton(), &QPushButton::clicked, this, &MainWindow::LoadButton_Action);
    iURL()->installEventFilter(this);
    connect(m_web, &WebView::DocumentProgressChanged, this,
            &MainWindow::web_DocumentProgressChanged);
    connect(m_web, &WebView::DocumentComplete, this, &MainWindow::web_DocumentComplete);
    connect(m_web, &WebView::DocumentBegin, this, &MainWindow::web_DocumentBegin);
    connect(m_web, &WebView::DocumentStopped, this, &MainWindow::web_DocumentStopped);
    connect(m_web, &WebView::Error, this, &MainWindow::web_Error);
    m_web->CancelLoad = [this](const QString& url) { return web_CancelLoad(url); };
    connect(m_web, &WebView::Open, this, &MainWindow::web_Open);
    connect(m_web, &WebView::NotAnswering, this, &MainWindow::web_NotAnswering);
    // The question whether to wait for the page closes itself once it has nothing to ask about.
    connect(m_web, &WebView::NotAnsweringEnded, this, [this] {
        if (!m_web->notAnswering()) // and not a new question about the page, asked meanwhile
            m_dialogs->withdrawWaitForPage();
    });
    connect(m_web, &WebView::PageStopped, this, &MainWindow::web_PageStopped);
    // A row the user chooses, also the one already selected, and never a selection made by code.
    connect(PopupURL(), &QComboBox::activated, this, &MainWindow::PopupURL_Change);
    // Recording shows in the title too, so that it is seen from the page where the work happens.
    connect(&scriptTab(), &ScriptTab::recordingChanged, this, [this](bool on) {
        setWindowTitle(on ? QStringLiteral("Quilmar \u2014 recording") : QStringLiteral("Quilmar"));
        FileRecord()->setChecked(on);
    });
    connect(&scriptTab(), &ScriptTab::notice, this,
            [this](const QString& message) { m_dialogs->showNotice(this, message); });
}

void MainWindow::Event_Open()
{
    PopupURL()->addItems(
        UrlHistory::split(PrefsGetValue(QString(UrlHistory::StoreKey)).value_or(QString())));
    m_InitDone = true;
    // Another process held the store: its history is read as soon as it is free.
    if (PrefsPending()) {
        auto* retry = new QTimer(this);
        connect(retry, &QTimer::timeout, this, [this, retry] {
            catchUpWithStore();
            if (!PrefsPending())
                retry->deleteLater();
        });
        retry->start(kStoreRetryInterval);
    }
}

// The stored rows, read late, come first; the addresses of this run go on top of them by the
// history rule, oldest first, and the merged history is saved.
void MainWindow::catchUpWithStore()
{
    if (!PrefsPending() || !PrefsLoadPending())
        return;
    const QStringList stored =
        UrlHistory::split(PrefsGetValue(QString(UrlHistory::StoreKey)).value_or(QString()));
    QStringList rows = stored;
    for (int i = PopupURL()->count() - 1; i >= 0; --i)
        rows = UrlHistory::record(std::move(rows), PopupURL()->itemText(i)).rows;
    const QString selected = PopupURL()->currentText();
    m_InitDone = false;
    PopupURL()->clear();
    PopupURL()->addItems(rows);
    if (!selected.isEmpty())
        PopupURL()->setCurrentIndex(int(UrlHistory::record(rows, selected).selected));
    m_InitDone = true;
    if (rows != stored)
        PrefsSetValue(QString(UrlHistory::StoreKey), UrlHistory::join(rows));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_StaticText1) {
        switch (event->type()) {
        case QEvent::Enter:
            StaticText1_MouseEnter();
            break;
        case QEvent::MouseButtonPress: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (StaticText1_MouseDown(at.x(), at.y()))
                return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            StaticText1_MouseUp(at.x(), at.y());
            return true;
        }
        default:
            break;
        }
    } else if (watched == iURL() && event->type() == QEvent::KeyPress) {
        if (iURL_KeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The copyright line links to the maker's site.

void MainWindow::StaticText1_MouseEnter()
{
    m_StaticText1->setCursor(Qt::OpenHandCursor);
}

bool MainWindow::StaticText1_MouseDown(int, int)
{
    return true; // claimed, so that the release comes here wherever it happens
}

void MainWindow::StaticText1_MouseUp(int, int)
{
    QDesktopServices::openUrl(m_site);
}

// Loading and history.

void MainWindow::LoadButton_Action()
{
    load();
}

bool MainWindow::iURL_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        load();
        return true;
    case Qt::Key_Escape: // as in a browser's address field: stop the load
        m_web->Stop();
        showProgress(0);
        return true;
    default:
        return false;
    }
}

void MainWindow::load()
{
    const QString url = UrlHistory::normalize(iURL()->text());
    // An empty field keeps whatever agent an earlier load set.
    if (!UserAgent()->text().isEmpty())
        m_web->setUserAgent(UserAgent()->text());
    startLoad(url);
    AddURL(url);
}

void MainWindow::AddURL(const QString& url)
{
    catchUpWithStore(); // a store read late is merged before anything is saved
    m_InitDone = false;
    QStringList rows;
    rows.reserve(PopupURL()->count());
    for (int i = 0; i < PopupURL()->count(); ++i)
        rows.append(PopupURL()->itemText(i));

    const UrlHistory::Recorded history = UrlHistory::record(std::move(rows), url);
    if (history.added) {
        PopupURL()->clear();
        PopupURL()->addItems(history.rows);
        PrefsSetValue(QString(UrlHistory::StoreKey), UrlHistory::join(history.rows));
    }
    PopupURL()->setCurrentIndex(int(history.selected));
    m_InitDone = true;
}

void MainWindow::PopupURL_Change()
{
    if (!m_InitDone || PopupURL()->currentIndex() < 0)
        return;
    const QString url = UrlHistory::normalize(PopupURL()->currentText());
    iURL()->setText(url);
    startLoad(url);
}

// Until its first progress a load only shows that it is under way: a server may accept the
// connection and then keep silent for minutes.
void MainWindow::web_DocumentBegin(const QString&)
{
    ProgressBar1()->setRange(0, 0);
}

void MainWindow::web_DocumentProgressChanged(const QString&, int percent)
{
    if (percent > 0)
        showProgress(percent);
}

void MainWindow::web_DocumentComplete(const QString&)
{
    showProgress(100);
}

// The engine reports a stopped load as fully progressed; nothing was loaded to the end.
void MainWindow::web_DocumentStopped(const QString&)
{
    showProgress(0);
}

void MainWindow::showProgress(int percent)
{
    ProgressBar1()->setRange(0, 100);
    ProgressBar1()->setValue(percent);
}

void MainWindow::web_Error(int, const QString& message)
{
    if (ProgressBar1()->maximum() == 0) // a load that failed before any progress
        showProgress(0);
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

bool MainWindow::web_CancelLoad(const QString&)
{
    return false;
}

void MainWindow::web_Open() {}
