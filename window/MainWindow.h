#pragma once

#include "window/AddressHistory.h"
#include "window/ControlPlaces.h"
#include "window/CopyrightLink.h"
#include "window/EditCommands.h"
#include "window/TabIndex.h"
#include "window/UserDialogs.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QUrl>

#include <memory>
#include <optional>

class PageRoutes;
class QMenuBar;
struct ScriptCheck;
class WebView;

// What the program hands its window: the menu bar it shares with the application, and the
// maker's copyright line with the site it links to.
struct WindowSetup
{
    QMenuBar* menuBar = nullptr;
    QString copyright;
    QUrl site;
};

// The program's only window: the copyright line, the tab panel with its pages, and the menus.
// The window conducts: each tab page creates its controls and runs its analysis, the script's
// document lives on the Script page, and the window keeps the handlers that lead from one page or
// menu to another, the page switch and the dialogs.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    friend class PageRoutes; // the window's own helper: it switches pages and asks the user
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

    void setDialogs(std::unique_ptr<UserDialogs> dialogs) { m_dialogs = std::move(dialogs); }

    // Fills the address history from the store; runs once, when the window opens.
    void Event_Open() { m_history->readStore(); }
    // False while the address history is being filled, when a row chosen loads nothing.
    bool InitDone() const { return m_history->isReady(); }

    // The window's own controls; a tab page's controls are reached through its page.
    QLabel* StaticText1() const { return m_StaticText1; }
    QTabWidget* Tabs() const { return m_Tabs; }
    WebView* web() const { return m_web; }
    // The tab page of class `Tab`.
    template <class Tab> Tab& page() const
    {
        for (int at = 0; at < m_Tabs->count(); ++at) {
            if (auto* found = qobject_cast<Tab*>(m_Tabs->widget(at)))
                return *found;
        }
        Q_UNREACHABLE();
    }

    // Menu items, by their names.
    QMenu* EditMenu() const { return menu("EditMenu"); }
    QAction* EditSelectAll() const { return menuItem("EditSelectAll"); }
    QAction* UntitledMenu0() const { return menuItem("UntitledMenu0"); }
    QAction* EditClear() const { return menuItem("EditClear"); }
    QAction* EditPaste() const { return menuItem("EditPaste"); }
    QAction* EditCopy() const { return menuItem("EditCopy"); }
    QAction* EditCut() const { return menuItem("EditCut"); }
    QAction* UntitledMenu1() const { return menuItem("UntitledMenu1"); }
    QAction* EditUndo() const { return menuItem("EditUndo"); }
    QAction* EditRedo() const { return menuItem("EditRedo"); }
    QMenu* FileMenu() const { return menu("FileMenu"); }
    QAction* FileQuit() const { return menuItem("FileQuit"); }
    QAction* FileOpen() const { return menuItem("FileOpen"); }
    QAction* FileOpenScript() const { return menuItem("FileOpenScript"); }
    QAction* FileSaveScript() const { return menuItem("FileSaveScript"); }
    QAction* FileRecord() const { return menuItem("FileRecord"); }
    QAction* FilePlayScript() const { return menuItem("FilePlayScript"); }

    void load();
    void AddURL(const QString& url) { m_history->add(url); }
    bool AskURL(const QString& url);
    bool FileOpen_Action();
    void FileOpenScript_Action();
    void FileSaveScript_Action();

    // The script against the page shown, and one of its steps outlined there.
    void CheckScriptButton_Action();
    void StepList_ShowInPage(int row);

    // Event handlers.
    void Tabs_Change();
    void web_Error(int number, const QString& message);
    void web_NotAnswering();
    void web_PageStopped(const QString& message);
    void PopupURL_Change(const QString& url);

private:
    void createControls(const QString& copyright, QUrl site);
    void connectHandlers();
    void AddMenuHandlers();
    void connectEditMenu();
    // Whether an Edit command goes to the script's steps rather than to the control `focus`.
    bool stepsAreEdited(EditCommand command, const QWidget* focus) const;
    void showUndoState();
    // Every menu and item of the bar carries its name as its object name.
    QMenu* menu(const char* name) const;
    QAction* menuItem(const char* name) const;
    // Asks whether to load the frame at `url`, then loads it or copies its address as chosen;
    // nothing when the window went away meanwhile.
    std::optional<UserDialogs::FrameChoice> offerFrame(const QString& question, const QString& url);
    // Play on the page: the title, the page shown, the field outlined, and its end.
    void connectPlay();
    // The user goes to another address: play there would act on a page the script is not for.
    void leavePlay();
    // Play failed at step `row`: when Check has a fix for it on the page shown, its status shows
    // the fix and the step's menu offers it. Play itself changes nothing.
    void offerFixAfterPlay(int row);
    // The script checked against the forms Forms & Fields lists now and the facts the page tells
    // of them; none when the window went away while the page answered.
    std::optional<ScriptCheck> checkListedForms();
    // Loads `url` for the user: play ends, and the address field keeps what the user sees.
    void startLoad(const QString& url);
    // Switches the tab panel, which may ask the page; false when the window went away meanwhile.
    [[nodiscard]] bool switchTo(Page page);

    CopyrightLink* m_StaticText1 = nullptr;
    QTabWidget* m_Tabs = nullptr;
    WebView* m_web = nullptr;
    AddressHistory* m_history = nullptr;

    bool m_checkWaitsForPage = false; // Check gave up on a page that did not answer
    std::unique_ptr<UserDialogs> m_dialogs;
    PageRoutes* m_routes = nullptr; // from the page to a field's row and back
};
