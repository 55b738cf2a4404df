// Start-up as the program does it: the application object, the store, then the one window.
#include "app/App.h"
#include "app/MenuBar1.h"
#include "prefs/Prefs.h"
#include "support/PageLoad.h"
#include "support/ScratchHome.h"
#include "support/Waits.h"
#include "window/MainWindow.h"
#include "window/WebsiteTab.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

class TestApp : public QObject
{
    Q_OBJECT
public:
    explicit TestApp(App& app)
        : m_app(app)
    {
    }

private slots:
    void versionData();
    void sessionOpensTheStoreFirstAndWritesNothingElse();

private:
    App& m_app;
};

void TestApp::versionData()
{
    QCOMPARE(m_app.MajorVersion, 1);
    QCOMPARE(m_app.MinorVersion, 5);
    QCOMPARE(m_app.BugVersion, 0);
    QCOMPARE(m_app.ShortVersion, QStringLiteral("1.5"));
    QCOMPARE(m_app.LongVersion, QString());
    QVERIFY(!m_app.Copyright.isEmpty());
    QCOMPARE(m_app.menuBar(), MenuBar1::instance());
}

// A process starts once, so start-up and what the session then writes are one test. The window
// reads the history while it opens: the store must already be open then. The web profile is off
// the record and Qt keeps no shader cache: after a page was shown, the scratch home holds the
// preference file and nothing else.
void TestApp::sessionOpensTheStoreFirstAndWritesNothingElse()
{
    const QString file =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("Quilmar.pref"));
    QVERIFY(!QFile::exists(file)); // first start: no file yet
    m_app.Event_Open();
    QVERIFY(QFile::exists(file));
    QVERIFY(m_app.quitOnLastWindowClosed());
    PrefsSetValue(QStringLiteral("URLs"), QStringLiteral("http://one.test/\nhttp://two.test/"));

    MainWindow* window = MainWindow::instance();
    QVERIFY(window);
    QCOMPARE(MainWindow::instance(), window); // one window, however often it is asked for
    QVERIFY(window->isVisible());
    QCOMPARE(window->menuBar(), m_app.menuBar());
    QCOMPARE(window->page<WebsiteTab>().PopupURL()->count(), 2);
    QCOMPARE(window->page<WebsiteTab>().PopupURL()->itemText(1),
             QStringLiteral("http://two.test/"));
    QVERIFY(window->InitDone());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));

    QVERIFY(loadPage(*window->web(), fixtureUrl(QStringLiteral("showcase.html"))));
    window->Tabs()->setCurrentIndex(MainWindow::FormsPage);
    window->Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    Waits::pause(500);

    QStringList written;
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        written.append(QDir(QDir::homePath()).relativeFilePath(files.next()));
    QCOMPARE(written, QStringList{QStringLiteral(".qttest/config/Quilmar.pref")});
}

int main(int argc, char* argv[])
{
    // The store lives in the user's configuration folder.
    const ScratchHome home;
    QStandardPaths::setTestModeEnabled(true);
    App::prepareProcess();
    App app(argc, argv);
    TestApp test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
