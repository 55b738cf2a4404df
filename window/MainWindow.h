#pragma once

#include "forms/myForm.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <memory>

class AnchorLayout;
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
class RecorderPage;
class UserDialogs;
class WebView;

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
// The window conducts; the work of each page is done by the modules under forms/, inventory/
// and recorder/.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr QSize DesignedSize{880, 560};
    // The pages of the tab panel, by their position.
    enum Page
    {
        WebsitePage,
        FormsPage,
        LinksPage,
        ImagesPage,
        HtmlPage,
        SettingsPage,
        ScriptPage
    };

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
    QPushButton* LoadButton() const { return m_LoadButton; }
    QLineEdit* iURL() const { return m_iURL; }
    QProgressBar* ProgressBar1() const { return m_ProgressBar1; }
    WebView* web() const { return m_web; }
    QTreeWidget* info() const { return m_info; }
    QTreeWidget* List() const { return m_List; }
    QLineEdit* codeSet() const { return m_codeSet; }
    QTreeWidget* LinkList() const { return m_LinkList; }
    QTreeWidget* ImageList() const { return m_ImageList; }
    QPlainTextEdit* HTMLText() const { return m_HTMLText; }
    QLabel* Label1() const { return m_Label1; }
    QLineEdit* codeGet() const { return m_codeGet; }
    QComboBox* PopupURL() const { return m_PopupURL; }
    QLabel* Label2() const { return m_Label2; }
    QLineEdit* UserAgent() const { return m_UserAgent; }
    QLabel* Label3() const { return m_Label3; }
    QPushButton* RecordButton() const { return m_RecordButton; }
    QTreeWidget* StepList() const { return m_StepList; }
    QPushButton* CopyScriptButton() const { return m_CopyScriptButton; }
    QPushButton* ClearScriptButton() const { return m_ClearScriptButton; }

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
    QAction* FileRecord() const;

    // The forms of the last discovery.
    const FormList& forms() const { return m_forms; }
    bool InitDone() const { return m_InitDone; }

    void load();
    void AddURL(const QString& url);
    void Findforms();
    void FindLinks();
    void FindImages();
    void FindHTML();
    bool AskURL(const QString& url);
    bool FileOpen_Action();

    // From the page to a field's row and back. `click` names the right-click whose field the
    // page keeps.
    void inspectField(quint64 click);
    void showInPage(const std::shared_ptr<myForm>& form, const std::shared_ptr<myInput>& field);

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
    QAction* menuItem(const char* name) const;
    void offerFrame();
    void catchUpWithStore();
    void showProgress(int percent);
    void showLinkMenu(const QPoint& position);
    void noLongerOnPage();

    QLabel* m_StaticText1 = nullptr;
    QTabWidget* m_Tabs = nullptr;
    QPushButton* m_LoadButton = nullptr;
    QLineEdit* m_iURL = nullptr;
    QProgressBar* m_ProgressBar1 = nullptr;
    WebView* m_web = nullptr;
    QTreeWidget* m_info = nullptr;
    QTreeWidget* m_List = nullptr;
    QLineEdit* m_codeSet = nullptr;
    QTreeWidget* m_LinkList = nullptr;
    QTreeWidget* m_ImageList = nullptr;
    QPlainTextEdit* m_HTMLText = nullptr;
    QLabel* m_Label1 = nullptr;
    QLineEdit* m_codeGet = nullptr;
    QComboBox* m_PopupURL = nullptr;
    QLabel* m_Label2 = nullptr;
    QLineEdit* m_UserAgent = nullptr;
    QLabel* m_Label3 = nullptr;
    QPushButton* m_RecordButton = nullptr;
    QTreeWidget* m_StepList = nullptr;
    QPushButton* m_CopyScriptButton = nullptr;
    QPushButton* m_ClearScriptButton = nullptr;
    RecorderPage* m_recorderPage = nullptr;

    FormList m_forms;
    bool m_InitDone = false;
    QUrl m_site;
    quint64 m_frameOfferedFor = 0; // the document whose frame was last offered
    std::unique_ptr<UserDialogs> m_dialogs;
};
