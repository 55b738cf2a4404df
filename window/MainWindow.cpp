#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "forms/FormDiscovery.h"
#include "forms/FormRows.h"
#include "forms/InspectorRows.h"
#include "forms/SnippetRules.h"
#include "history/UrlHistory.h"
#include "inventory/FrameOffer.h"
#include "inventory/PageInventory.h"
#include "prefs/Prefs.h"
#include "window/EditCommands.h"
#include "window/UserDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString kCopyTag = QStringLiteral("Copy");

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
    connect(m_LoadButton, &QPushButton::clicked, this, &MainWindow::LoadButton_Action);
    m_iURL->installEventFilter(this);
    connect(m_web, &WebView::DocumentProgressChanged, this,
            &MainWindow::web_DocumentProgressChanged);
    connect(m_web, &WebView::DocumentComplete, this, &MainWindow::web_DocumentComplete);
    connect(m_web, &WebView::DocumentBegin, this, &MainWindow::web_DocumentBegin);
    connect(m_web, &WebView::Error, this, &MainWindow::web_Error);
    m_web->CancelLoad = [this](const QString& url) { return web_CancelLoad(url); };
    connect(m_web, &WebView::Open, this, &MainWindow::web_Open);
    connect(m_List, &QTreeWidget::itemExpanded, this, &MainWindow::List_ExpandRow);
    // Collapsing a form row drops its field rows; expanding builds them again from the record.
    connect(m_List, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(m_List, &QTreeWidget::itemSelectionChanged, this, &MainWindow::List_Change);
    connect(m_LinkList, &QWidget::customContextMenuRequested, this, &MainWindow::showLinkMenu);
    connect(m_PopupURL, &QComboBox::currentIndexChanged, this, &MainWindow::PopupURL_Change);
}

// Every menu and item of the bar carries its name as its object name.
QAction* MainWindow::menuItem(const char* name) const
{
    return menuBar()->findChild<QAction*>(QLatin1StringView(name));
}

QMenu* MainWindow::EditMenu() const
{
    return menuBar()->findChild<QMenu*>(QStringLiteral("EditMenu"));
}

QMenu* MainWindow::FileMenu() const
{
    return menuBar()->findChild<QMenu*>(QStringLiteral("FileMenu"));
}

QAction* MainWindow::EditSelectAll() const
{
    return menuItem("EditSelectAll");
}
QAction* MainWindow::UntitledMenu0() const
{
    return menuItem("UntitledMenu0");
}
QAction* MainWindow::EditClear() const
{
    return menuItem("EditClear");
}
QAction* MainWindow::EditPaste() const
{
    return menuItem("EditPaste");
}
QAction* MainWindow::EditCopy() const
{
    return menuItem("EditCopy");
}
QAction* MainWindow::EditCut() const
{
    return menuItem("EditCut");
}
QAction* MainWindow::UntitledMenu1() const
{
    return menuItem("UntitledMenu1");
}
QAction* MainWindow::EditUndo() const
{
    return menuItem("EditUndo");
}
QAction* MainWindow::FileQuit() const
{
    return menuItem("FileQuit");
}
QAction* MainWindow::FileOpen() const
{
    return menuItem("FileOpen");
}

// The Edit items act on whichever control has the focus.
void MainWindow::connectEditMenu()
{
    const std::pair<QAction*, EditCommand> items[] = {
        {EditUndo(), EditCommand::Undo},    {EditCut(), EditCommand::Cut},
        {EditCopy(), EditCommand::Copy},    {EditPaste(), EditCommand::Paste},
        {EditClear(), EditCommand::Delete}, {EditSelectAll(), EditCommand::SelectAll},
    };
    for (const auto& [item, command] : items) {
        connect(item, &QAction::triggered, this, [this, command = command] {
            runEditCommand(command, QApplication::focusWidget(), m_web);
        });
    }
}

void MainWindow::AddMenuHandlers()
{
    connect(FileOpen(), &QAction::triggered, this, &MainWindow::FileOpen_Action);
}

bool MainWindow::FileOpen_Action()
{
    const QString url = m_dialogs->chooseFileUrl(this);
    if (url.isEmpty())
        return true;
    m_iURL->setText(url);
    AddURL(url);
    m_web->LoadURL(url);
    return true;
}

void MainWindow::Event_Open()
{
    m_PopupURL->addItems(
        UrlHistory::split(PrefsGetValue(QString(UrlHistory::StoreKey)).value_or(QString())));
    m_InitDone = true;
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
    } else if (watched == m_iURL && event->type() == QEvent::KeyPress) {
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
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    load();
    return true;
}

void MainWindow::load()
{
    const QString url = UrlHistory::normalize(m_iURL->text());
    // An empty field keeps whatever agent an earlier load set.
    if (!m_UserAgent->text().isEmpty())
        m_web->setUserAgent(m_UserAgent->text());
    m_web->LoadURL(url);
    AddURL(url);
}

void MainWindow::AddURL(const QString& url)
{
    m_InitDone = false;
    QStringList rows;
    rows.reserve(m_PopupURL->count());
    for (int i = 0; i < m_PopupURL->count(); ++i)
        rows.append(m_PopupURL->itemText(i));

    const qsizetype known = UrlHistory::find(rows, url);
    if (known >= 0) {
        m_PopupURL->setCurrentIndex(int(known));
        m_InitDone = true;
        return;
    }
    m_PopupURL->insertItem(0, url);
    rows.prepend(url);
    if (m_PopupURL->count() > UrlHistory::MaxRows) {
        m_PopupURL->removeItem(UrlHistory::MaxRows);
        rows.removeAt(UrlHistory::MaxRows);
    }
    PrefsSetValue(QString(UrlHistory::StoreKey), UrlHistory::join(rows));
    m_PopupURL->setCurrentIndex(0);
    m_InitDone = true;
}

void MainWindow::PopupURL_Change()
{
    if (!m_InitDone || m_PopupURL->currentIndex() < 0)
        return;
    const QString url = UrlHistory::normalize(m_PopupURL->currentText());
    m_iURL->setText(url);
    m_web->LoadURL(url);
}

void MainWindow::web_DocumentBegin(const QString&)
{
    m_ProgressBar1->setValue(0);
}

void MainWindow::web_DocumentProgressChanged(const QString&, int percent)
{
    m_ProgressBar1->setValue(percent);
}

void MainWindow::web_DocumentComplete(const QString&)
{
    m_ProgressBar1->setValue(100);
}

void MainWindow::web_Error(int, const QString& message)
{
    m_dialogs->showLoadError(this, message);
}

bool MainWindow::web_CancelLoad(const QString&)
{
    return false;
}

void MainWindow::web_Open() {}

// The pages of the tab panel: each switch analyses the page loaded at that moment.

void MainWindow::Tabs_Change()
{
    const int page = m_Tabs->currentIndex();
    QPointer<MainWindow> self(this);
    switch (page) {
    case FormsPage:
        Findforms();
        break;
    case LinksPage:
        FindLinks();
        break;
    case ImagesPage:
        FindImages();
        break;
    case HtmlPage:
        FindHTML();
        break;
    default:
        break;
    }
    if (!self)
        return;
    m_LoadButton->setVisible(page == WebsitePage);
    m_web->setVisible(page == WebsitePage);
    m_iURL->setVisible(page == WebsitePage);
    m_List->setVisible(page == FormsPage);
    m_info->setVisible(page == FormsPage);
    m_codeGet->setVisible(page == FormsPage);
    m_codeSet->setVisible(page == FormsPage);
    m_HTMLText->setVisible(page == HtmlPage);
    m_LinkList->setVisible(page == LinksPage);
    m_ImageList->setVisible(page == ImagesPage);
}

QString MainWindow::JS(const QString& snippet)
{
    return ::JS(*m_web, snippet);
}

void MainWindow::Findforms()
{
    // The rows of the last discovery keep their records alive until the list is refilled.
    QPointer<MainWindow> self(this);
    FormList found = discoverForms(*m_web);
    if (!self)
        return; // the window went away while the page answered
    m_forms = std::move(found);

    m_List->clear();
    for (const std::shared_ptr<myForm>& form : m_forms) {
        QTreeWidgetItem* row = FormRows::formRow(form);
        m_List->addTopLevelItem(row);
        row->setExpanded(true); // builds its field rows at once
    }
    if (m_forms.empty())
        offerFrame();
}

// A page whose form lives in a frame shows no forms of its own: offer to load the frame, once per
// document so that switching pages does not ask again. The question comes after the page switch
// has finished, never in the middle of it.
void MainWindow::offerFrame()
{
    if (m_frameOfferedFor == m_web->documentNumber())
        return;
    m_frameOfferedFor = m_web->documentNumber();
    QPointer<MainWindow> self(this);
    const QString frame = loadableFrameAddress(*m_web);
    if (!self || frame.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, frame] { AskURL(frame); }, Qt::QueuedConnection);
}

bool MainWindow::AskURL(const QString& url)
{
    switch (m_dialogs->askLoadFrame(this, url)) {
    case UserDialogs::FrameChoice::Show:
        m_Tabs->setCurrentIndex(WebsitePage);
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
    QList<QTreeWidgetItem*> rows;
    rows.reserve(links.size());
    for (qsizetype i = 0; i < links.size(); ++i)
        rows.append(new QTreeWidgetItem(QStringList{QString::number(i), links[i]}));
    m_LinkList->addTopLevelItems(rows);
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
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const PageInventory::Image& image = images[i];
        rows.append(new QTreeWidgetItem(
            QStringList{QString::number(i), image.src, image.alt, PageInventory::sizeText(image)}));
    }
    m_ImageList->addTopLevelItems(rows);
}

void MainWindow::FindHTML()
{
    QPointer<MainWindow> self(this);
    const QString html = m_web->HTMLTextQEV();
    if (self)
        m_HTMLText->setPlainText(html);
}
