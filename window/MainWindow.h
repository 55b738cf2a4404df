#pragma once

#include "forms/FieldIdentity.h"
#include "forms/myForm.h"
#include "window/ControlPlaces.h"
#include "window/TabIndex.h"
#include "window/UserDialogs.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class FormsTab;
class HtmlTab;
class ImagesTab;
class LinksTab;
class ScriptTab;
class SettingsTab;
class WebView;
class WebsiteTab;

// What the program hands its window: the menu bar it shares with the application, and the
// maker's copyright line with the site it links to.
struct WindowSetup
{
    QMenuBar* menuBar = nullptr;
    QString copyright;
    QUrl site;
};

// The program's only window: the page with its address controls, and the pages that show the
// page's forms and fields, links, images and source, the settings, and the recorder's script.
// The window conducts: each tab page creates its controls and runs its analysis, the modules
// under forms/, inventory/ and recorder/ do the work, and the window keeps the handlers, the
// page switch and the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr QSize DesignedSize = kDesignedSize;
    using Page = TabIndex::Page;
    using enum TabIndex::Page;

    // What the one window is made with; given before the first request.
    static void prepare(WindowSetup setup);
    // The one window: created on the first request.
    static MainWindow* instance();
    // The window if it exists, without creating it.
    static MainWindow* existing();

    explicit MainWindow(WindowSetup setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setDialogs(std::unique_ptr<UserDialogs> dialogs);

    // Fills the address history from the store; runs once, when the window opens.
    void Event_Open();

    // Controls, in creation order.
    QLabel* StaticText1() const { return m_StaticText1; }
    QTabWidget* Tabs() const { return m_Tabs; }
    QPushButton* LoadButton() const;
    QLineEdit* iURL() const;
    QProgressBar* ProgressBar1() const;
    WebView* web() const { return m_web; }
    QTreeWidget* info() const;
    QTreeWidget* List() const;
    QLineEdit* codeSet() const;
    QTreeWidget* LinkList() const;
    QTreeWidget* ImageList() const;
    QPlainTextEdit* HTMLText() const;
    QLabel* Label1() const;
    QLineEdit* codeGet() const;
    QComboBox* PopupURL() const;
    QLabel* Label2() const;
    QLineEdit* UserAgent() const;
    QLabel* Label3() const;
    QPushButton* RecordButton() const;
    QPushButton* PasteScriptButton() const;
    QPushButton* MakeVariablesButton() const;
    QTreeWidget* StepList() const;
    QPushButton* CopyScriptButton() const;
    QPushButton* ClearScriptButton() const;
    QTreeWidget* ValueList() const;

    // Menu items, by their names.
    QMenu* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QMenu* FileMenu() const;
    QAction* FileQuit() const;
    QAction* FileOpen() const;
    QAction* FileOpenScript() const;
    QAction* FileSaveScript() const;
    QAction* FileRecord() const;
    QAction* FilePlayScript() const;

    // The forms of the last discovery.
    const FormList& forms() const;
    bool InitDone() const { return m_InitDone; }

    void load();
    void AddURL(const QString& url);
    void Findforms();
    void FindLinks();
    void FindImages();
    void FindHTML();
    bool AskURL(const QString& url);
    bool FileOpen_Action();
    void FileOpenScript_Action();
    void FileSaveScript_Action();

    // From the page to a field's row and back. `click` names the right-click whose field the
    // page keeps.
    void inspectField(quint64 click);
    // "Inspect Field in Frame...": offers to load the frame's page, and there selects `field`.
    void inspectFieldInFrame(const QString& address, const std::optional<FieldIdentity>& field);
    void showInPage(const std::shared_ptr<myForm>& form, const std::shared_ptr<myInput>& field);
    // The script against the page shown, and one of its steps outlined there.
    void CheckScriptButton_Action();
    void StepList_ShowInPage(int row);

    // Event handlers.
    void StaticText1_MouseEnter();
    bool StaticText1_MouseDown(int x, int y);
    void StaticText1_MouseUp(int x, int y);
    void Tabs_Change();
    void LoadButton_Action();
    bool iURL_KeyDown(int key);
    void web_DocumentProgressChanged(const QString& url, int percent);
    void web_DocumentComplete(const QString& url);
    void web_DocumentBegin(const QString& url);
    void web_DocumentStopped(const QString& url);
    void web_Error(int number, const QString& message);
    bool web_CancelLoad(const QString& url);
    void web_Open();
    void web_NotAnswering();
    void web_PageStopped(const QString& message);
    void List_ExpandRow(QTreeWidgetItem* row);
    void List_Change();
    bool LinkList_ConstructContextualMenu(QMenu* menu, int x, int y);
    bool LinkList_ContextualMenuAction(QAction* item);
    void PopupURL_Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(const QString& copyright);
    void connectHandlers();
    void AddMenuHandlers();
    void connectEditMenu();
    void connectFromPage();
    void connectScriptCheck();
    QAction* menuItem(const char* name) const;
    void catchUpWithStore();
    void showProgress(int percent);
    void noLongerOnPage();
    // Asks whether to load the frame at `url`, then loads it or copies its address as chosen;
    // nothing when the window went away meanwhile.
    std::optional<UserDialogs::FrameChoice> offerFrame(const QString& question, const QString& url);
    void inspectOnceLoaded(const std::optional<FieldIdentity>& field);
    void inspectLoadedFrame(const std::optional<FieldIdentity>& field);
    // Forms & Fields, listing the forms of the page shown; false when the window went away.
    [[nodiscard]] bool showFreshForms();
    // Play on the page: the title, the page shown, the field outlined, and its end.
    void connectPlay();
    // The user goes to another address: play there would act on a page the script is not for.
    void leavePlay();
    // Loads `url` for the user: play ends, and the address field keeps what the user sees.
    void startLoad(const QString& url);
    // Switches the tab panel, which may ask the page; false when the window went away meanwhile.
    [[nodiscard]] bool switchTo(Page page);
    template <class Tab> Tab& tab(Page page) const;
    WebsiteTab& website() const;
    FormsTab& formsTab() const;
    LinksTab& linksTab() const;
    ImagesTab& imagesTab() const;
    HtmlTab& htmlTab() const;
    SettingsTab& settingsTab() const;
    ScriptTab& scriptTab() const;

    QLabel* m_StaticText1 = nullptr;
    QTabWidget* m_Tabs = nullptr;
    WebView* m_web = nullptr;

    bool m_InitDone = false;
    bool m_checkWaitsForPage = false; // Check gave up on a page that did not answer
    QUrl m_site;
    std::unique_ptr<UserDialogs> m_dialogs;
    QPointer<QObject> m_frameFieldWait; // waits for the frame's page of Inspect Field in Frame
};
