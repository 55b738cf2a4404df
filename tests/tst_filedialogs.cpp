// The file dialogs, with the program's own start-up, in a scratch home: a page's file pickers
// open none and touch no file, a file input still opens the ordinary chooser, and no dialog,
// even a cancelled one, leaves its history in the user's configuration.
#include "app/App.h"
#include "engine/EngineSwitches.h"
#include "engine/WebView.h"
#include "support/ModalAnswers.h"
#include "support/PageInput.h"
#include "support/ScratchHome.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"
#include "window/UserDialogs.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kKeptText = "nineteen bytes kept";

QString pageResult(WebView& web)
{
    return web.EvaluateJavaScriptQEV(
        QStringLiteral("return document.getElementById('result').textContent"));
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pickersOfThePageOpenNothing_data();
    void pickersOfThePageOpenNothing();
    void fileInputOpensTheChooser();
    void cancelledDialogsLeaveNoHistory();
    void engineSwitchesKeepTheUsersOwn_data();
    void engineSwitchesKeepTheUsersOwn();

private:
    std::unique_ptr<QTemporaryDir> m_files;
    QString m_kept;
};

void TestFileDialogs::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    m_kept = m_files->filePath(QStringLiteral("kept.txt"));
    QFile kept(m_kept);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    QCOMPARE(kept.write(kKeptText), qint64(19));
}

void TestFileDialogs::pickersOfThePageOpenNothing_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("answer"); // what the user would pick, were they asked

    QTest::newRow("save over a file") << QStringLiteral("save") << QStringLiteral("kept.txt");
    QTest::newRow("save a new file") << QStringLiteral("save") << QStringLiteral("new.txt");
    QTest::newRow("open a file") << QStringLiteral("open") << QStringLiteral("kept.txt");
    QTest::newRow("open a folder") << QStringLiteral("folder") << QString();
}

// The page is refused at once, as if the user had cancelled; nothing on the disk changes.
void TestFileDialogs::pickersOfThePageOpenNothing()
{
    QFETCH(QString, picker);
    QFETCH(QString, answer);
    WindowFixture fixture;
    WebView& web = *fixture.window().web();
    ModalAnswers dialogs;
    dialogs.answers = {pickFile(m_files->filePath(answer))};
    QVERIFY(fixture.loadFixture("file-pickers.html"));

    QVERIFY(clickElement(web, u'#' + picker));
    // The page hears back only once a dialog it got would have been answered.
    WAIT_VERIFY_WITH_TIMEOUT(!pageResult(web).isEmpty(), 10000);
    QCOMPARE(dialogs.seen, QStringList());
    const QString result = pageResult(web);
    QVERIFY2(result.startsWith(picker + QStringLiteral(": ")) && !result.contains(u"picked"),
             qPrintable(result));
    QFile kept(m_kept);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), kKeptText);
    QVERIFY(!QFile::exists(m_files->filePath(QStringLiteral("new.txt"))));
}

// The user fills a file input on purpose: the ordinary chooser opens, and the page gets the file.
void TestFileDialogs::fileInputOpensTheChooser()
{
    WindowFixture fixture;
    WebView& web = *fixture.window().web();
    ModalAnswers dialogs;
    QList<QFileDialog::AcceptMode> opened;
    dialogs.answers = {[&](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            opened.append(files->acceptMode());
        pickFile(m_kept)(dialog);
    }};
    QVERIFY(fixture.loadFixture("file-pickers.html"));

    QVERIFY(clickElement(web, QStringLiteral("#file")));
    WAIT_COMPARE_WITH_TIMEOUT(pageResult(web), QStringLiteral("file: kept.txt 19"), 10000);
    QCOMPARE(opened, QList{QFileDialog::AcceptOpen});
}

// File > Open and a file input's chooser, both cancelled: the home is as empty as before.
void TestFileDialogs::cancelledDialogsLeaveNoHistory()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    window.setDialogs(std::make_unique<UserDialogs>()); // the real dialogs
    ModalAnswers dialogs;                               // cancels each
    QVERIFY(fixture.loadFixture("file-pickers.html"));

    window.FileOpen()->trigger();
    QVERIFY(clickElement(*window.web(), QStringLiteral("#file")));
    WAIT_COMPARE_WITH_TIMEOUT(dialogs.seen.size(), 2, 10000); // each closed and gone by then

    QStringList written;
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        written.append(QDir(QDir::homePath()).relativeFilePath(files.next()));
    QCOMPARE(written, QStringList());
}

void TestFileDialogs::engineSwitchesKeepTheUsersOwn_data()
{
    QTest::addColumn<QByteArray>("variable"); // null: not set
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("switches");

    QTest::newRow("from the arguments")
        << QByteArray() << QStringList{u"quilmar"_s, u"--lang=de"_s}
        << QByteArray("--lang=de --disable-blink-features=FileSystemAccess");
    QTest::newRow("the variable wins")
        << QByteArray("--disable-gpu") << QStringList{u"quilmar"_s, u"--lang=de"_s}
        << QByteArray("--disable-gpu "
                      "--disable-blink-features=FileSystemAccess");
    // The engine would keep only one of two such switches.
    QTest::newRow("joined to the user's")
        << QByteArray("--disable-blink-features=Foo --x") << QStringList{u"quilmar"_s}
        << QByteArray("--disable-blink-features=Foo,"
                      "FileSystemAccess --x");
}

// The engine started long ago; only what its switches would be is checked here.
void TestFileDialogs::engineSwitchesKeepTheUsersOwn()
{
    QFETCH(QByteArray, variable);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, switches);
    const char* name = "QTWEBENGINE_CHROMIUM_FLAGS";
    const QByteArray before = qgetenv(name);
    if (variable.isNull())
        qunsetenv(name);
    else
        qputenv(name, variable);
    addEngineSwitches(arguments);
    const QByteArray after = qgetenv(name);
    qputenv(name, before);
    QCOMPARE(after, switches);
}

int main(int argc, char* argv[])
{
    // The dialogs would write into the user's configuration folder.
    const ScratchHome home;
    App::prepareProcess();
    App app(argc, argv);
    TestFileDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filedialogs.moc"
