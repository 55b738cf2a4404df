// quilmar-run as a scheduler or CI runs it: the installed program started as a process, with no
// display, on pages of a loopback server. Its exit codes, its JSON and JUnit reports, the values
// tables it plays, the pictures of failing steps, pages that open dialogs or never answer, and
// values that must never show; and the same verdicts as the Script page's Check.
#include "script/PageAddress.h"
#include "script/ScriptReader.h"
#include "support/FiveForms.h"
#include "support/HttpServer.h"
#include "support/PageLoad.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "support/XmlSchema.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kRunner = QStringLiteral(QUILMAR_RUN_EXECUTABLE);
// What no output of a run may ever hold: the password handed in.
const QByteArray kPassword = "Zq-secret-481";

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(QUILMAR_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// How a run ended.
struct Ran
{
    int status = -1; // -1: it did not end by itself, or crashed
    QByteArray out;
    QByteArray err;
    QString text() const { return QString::fromUtf8(out + err); }
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

QJsonArray stepsOf(const QJsonObject& report, int script = 0, int row = 0)
{
    return report[u"scripts"_s][script][u"rows"_s][row][u"steps"_s].toArray();
}

QStringList field(const QJsonArray& steps, const QString& key)
{
    QStringList values;
    for (const QJsonValue& step : steps)
        values << step[key].toVariant().toString();
    return values;
}

// A status as the Script page words it, from its verdict and reason.
QString cellOf(const QString& verdict, const QString& reason)
{
    if (reason.isEmpty())
        return verdict;
    const bool dash = verdict.startsWith(u"ok"_s) || verdict == u"fragile"_s;
    const bool plain = verdict == u"needs a value"_s || verdict == u"passed"_s;
    return verdict + (dash ? u" \u2014 "_s : plain ? u" "_s : u": "_s) + reason;
}

// The red of the outline drawn around a step's field.
int outlinePixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            count += pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90;
        }
    }
    return count;
}

} // namespace

class TestRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void checkWritesWhatEachStepSawAndFixRepairsIt();
    void acceptTakesTheChangedFieldsAsTheyAreNow();
    void playsOnceForEachRowOfValues();
    void valuesTablesThatCannotBePlayed_data();
    void valuesTablesThatCannotBePlayed();
    void screenshotOutlinesTheFailingField();
    void progressOnlyOnATerminal();
    void scriptsOfOnePageShareItsLoad();
    void dialogsAreDismissedAndReported();
    void aPageThatNeverAnswersEndsItsScript();
    void ctrlCEndsTheRunWithTheReportSoFar();
    void passwordsNeverShow();
    void givesTheVerdictsOfTheScriptPage();

private:
    // Runs the program in the scratch folder, with a home of its own and no display; `meanwhile`
    // may act on it while it runs.
    Ran run(const QStringList& arguments, const std::function<void(QProcess&)>& meanwhile = {},
            const QString& program = kRunner);
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes a script for a page of the server under the step lines.
    QString writeScript(const QString& name, const QString& page, const QString& steps);
    QString url(const QString& page) const { return m_server->url(u'/' + page); }

    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    std::unique_ptr<HttpServer> m_server;
    QString m_good;
};

void TestRunner::initTestCase()
{
    QVERIFY(QFileInfo(kRunner).isExecutable());
    // A form sent by GET asks for its action with a query: every unknown address is that page.
    m_server = std::make_unique<HttpServer>(fixture(u"run-done.html"_s));
    for (const QString& page :
         {u"run-signup.html"_s, u"run-renamed.html"_s, u"run-relabelled.html"_s,
          u"run-dialogs.html"_s, u"run-loops.html"_s, u"run-leaky.html"_s, u"five-forms.html"_s})
        m_server->addPage(u'/' + page.toUtf8(), fixture(page));
    m_good = writeScript(u"good.qev"_s, u"run-signup.html"_s, uR"(# $email = "ann@example.org"
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $email )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "password"; $password )
QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "country"; "no" )
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 )
QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send")
)"_s);
}

QString TestRunner::writeScript(const QString& name, const QString& page, const QString& steps)
{
    const QString file = path(name);
    if (!writeFile(file, (u"# Page: "_s + url(page) + u'\n' + steps).toUtf8()))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

Ran TestRunner::run(const QStringList& arguments, const std::function<void(QProcess&)>& meanwhile,
                    const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& display : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
        environment.remove(display); // it needs none, and picks its platform itself
    environment.insert(u"HOME"_s, m_home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u".config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, m_home.filePath(u".cache"_s));
    environment.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u".local/share"_s));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    // Waiting in an event loop, so that the test's server answers the program meanwhile.
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (meanwhile)
        meanwhile(process);
    QTimer::singleShot(150s, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    Ran ran;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        ran.status = process.exitCode();
    }
    ran.out = process.readAllStandardOutput();
    ran.err = process.readAllStandardError();
    return ran;
}

void TestRunner::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");

    const QString fragile = u"fragile.qev"_s;
    writeScript(fragile, u"run-signup.html"_s,
                u"QEV( \"WebView.SetFormInputChecked\" ; $WebViewerRef; 0; 3; 1 )\n"_s);
    writeScript(u"unreadable.qev"_s, u"run-signup.html"_s,
                u"QEV( \"WebView.ClickInput\" ; $WebViewerRef; \"signup\"\n"_s);
    writeScript(
        u"waits.qev"_s, u"run-signup.html"_s,
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"late\"; \"x\" )\n"_s);
    const QString closed = u"http://127.0.0.1:%1/"_s.arg(closedLoopbackPort());

    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"\n  124  the whole run took"_s;
    QTest::newRow("every step ok")
        << QStringList{u"check"_s, m_good} << 0
        << u"5 steps on this page: 4 ok, 0 fragile, 0 fails, 1 needs a value"_s;
    QTest::newRow("a step fails") << QStringList{u"check"_s, m_good, u"--page"_s,
                                                 url(u"run-renamed.html"_s)}
                                  << 1 << u"line 3: fails: no field named \"email\""_s;
    QTest::newRow("fragile is ok") << QStringList{u"check"_s, fragile} << 0
                                   << u"line 2: fragile \u2014 form 0 \"signup\", field 3"_s;
    QTest::newRow("fragile fails when strict")
        << QStringList{u"check"_s, fragile, u"--strict"_s} << 1 << u"1 fragile"_s;
    QTest::newRow("the page cannot be loaded")
        << QStringList{u"check"_s, m_good, u"--page"_s, closed} << 3 << u"could not be loaded"_s;
    QTest::newRow("an option no command has")
        << QStringList{u"check"_s, m_good, u"--values"_s, u"v.csv"_s} << 4
        << u"check takes no --values"_s;
    QTest::newRow("no such script")
        << QStringList{u"play"_s, u"none.qev"_s} << 4 << u"none.qev cannot be read"_s;
    QTest::newRow("a call that cannot be read")
        << QStringList{u"check"_s, u"unreadable.qev"_s} << 4
        << u"unreadable.qev cannot be read: line 2: the form is not"_s;
    QTest::newRow("the whole run takes too long")
        << QStringList{u"play"_s, u"waits.qev"_s, u"--step-timeout"_s,
                       u"60"_s,   u"--timeout"_s, u"1.5"_s}
        << 124 << u"error: the run took longer than --timeout 1.5 s"_s;
}

void TestRunner::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    const Ran ran = run(arguments);
    QVERIFY2(ran.text().contains(says), qPrintable(ran.text()));
    QCOMPARE(ran.status, status);
}

// check --write keeps what each ok step saw; on the page after the site renamed a field, fix
// offers the one safe repair, writes it whole, and the repaired script checks ok there.
void TestRunner::checkWritesWhatEachStepSawAndFixRepairsIt()
{
    const QString seen = path(u"seen.qev"_s);
    const Ran checked = run({u"check"_s, m_good, u"--write"_s, seen, u"--json"_s});
    QCOMPARE(checked.status, 0);
    const QJsonObject report = checked.json();
    QCOMPARE(report[u"command"_s].toString(), u"check"_s);
    QVERIFY(report[u"page"_s].isNull());
    QCOMPARE(report[u"scripts"_s][0][u"script"_s].toString(), m_good);
    QCOMPARE(report[u"scripts"_s][0][u"rows"_s][0][u"row"_s].toInt(), 0);
    const QJsonArray steps = stepsOf(report);
    QCOMPARE(field(steps, u"line"_s), (QStringList{u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    QCOMPARE(field(steps, u"verdict"_s),
             (QStringList{u"ok"_s, u"needs a value"_s, u"ok"_s, u"ok"_s, u"ok"_s}));
    QCOMPARE(steps[0][u"reason"_s].toString(), u"form 0 \"signup\", field 0 \"email\" (text)"_s);
    QCOMPARE(steps[1][u"reason"_s].toString(), u"for $password"_s);
    QCOMPARE(
        steps[0][u"text"_s].toString(),
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"email\"; $email )"_s);
    QVERIFY(steps[0][u"fix"_s].isNull());
    QVERIFY(steps[0][u"ms"_s].isNull());
    const QString seenText = readText(seen);
    QVERIFY2(seenText.contains(u"#   seen: form 0 \"signup\" \u00b7 form id \"signup-form\""_s),
             qPrintable(seenText));
    QVERIFY(seenText.startsWith(u"# $email = \"ann@example.org\"\n"_s));

    const QString before = readText(seen);
    const QString fixedPath = path(u"fixed.qev"_s);
    const QString junit = path(u"fix.xml"_s);
    const Ran fixed = run({u"fix"_s, seen, u"--page"_s, url(u"run-renamed.html"_s), u"--write"_s,
                           fixedPath, u"--json"_s, u"--junit"_s, junit});
    QCOMPARE(fixed.status, 0); // every broken step has its fix
    QCOMPARE(readText(seen), before);
    const QJsonObject fixReport = fixed.json();
    QCOMPARE(fixReport[u"page"_s].toString(), url(u"run-renamed.html"_s));
    const QJsonObject fix = stepsOf(fixReport)[0][u"fix"_s].toObject();
    QCOMPARE(stepsOf(fixReport)[0][u"verdict"_s].toString(), u"fails"_s);
    QCOMPARE(stepsOf(fixReport)[0][u"line"_s].toInt(), 3);
    QCOMPARE(fix[u"text"_s].toString(),
             u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"user_email\"; "
             u"$email )"_s);
    QCOMPARE(fix[u"evidence"_s].toString(), u"same label \"E-mail\", same id, same position"_s);
    QFile junitFile(junit);
    QVERIFY(junitFile.open(QIODevice::ReadOnly));
    const QByteArray xml = junitFile.readAll();
    QCOMPARE(schemaProblems(xml), QString());
    QVERIFY(xml.contains("type=\"fails\""));

    QString expected = before;
    expected.replace(u"\"signup\"; \"email\"; $email"_s, u"\"signup\"; \"user_email\"; $email"_s);
    expected.replace(u"field 0 \"email\" (text)"_s, u"field 0 \"user_email\" (text)"_s);
    QCOMPARE(readText(fixedPath), expected);
    const Ran again = run({u"check"_s, fixedPath, u"--page"_s, url(u"run-renamed.html"_s)});
    QVERIFY2(again.text().contains(u"line 3: ok"_s), qPrintable(again.text()));
    QCOMPARE(again.status, 0);

    // With nothing to fix, the file asked for is neither written over nor made.
    const QString untouched = path(u"untouched.qev"_s);
    QVERIFY(writeFile(untouched, "kept\n"));
    const QString absent = path(u"absent.qev"_s);
    for (const QString& out : {untouched, absent}) {
        const Ran nothing =
            run({u"fix"_s, fixedPath, u"--page"_s, url(u"run-renamed.html"_s), u"--write"_s, out});
        QCOMPARE(nothing.status, 0);
        QVERIFY2(QString::fromUtf8(nothing.err).contains(u"no fix to apply: "_s + out),
                 nothing.err.constData());
    }
    QCOMPARE(readText(untouched), u"kept\n"_s);
    QVERIFY(!QFileInfo::exists(absent));
}

// After a change of the site the user meant (the e-mail field's label and id), the step is
// changed; check --write --accept writes the script with the field as it is now as what the step
// saw, and the script checks ok there. --accept goes only with --write.
void TestRunner::acceptTakesTheChangedFieldsAsTheyAreNow()
{
    const QString seen = path(u"accept-seen.qev"_s);
    QCOMPARE(run({u"check"_s, m_good, u"--write"_s, seen}).status, 0);
    const QStringList onChanged = {u"check"_s, seen, u"--page"_s, url(u"run-relabelled.html"_s)};
    const Ran changed = run(onChanged + QStringList{u"--json"_s});
    QCOMPARE(changed.status, 1);
    QCOMPARE(stepsOf(changed.json())[0][u"verdict"_s].toString(), u"changed"_s);

    QCOMPARE(run(onChanged + QStringList{u"--accept"_s}).status, 4);
    const QString accepted = path(u"accepted.qev"_s);
    QCOMPARE(run(onChanged + QStringList{u"--write"_s, accepted, u"--accept"_s}).status, 1);
    const QString text = readText(accepted);
    QVERIFY2(text.contains(u"id \"mail-field\""_s), qPrintable(text));
    QVERIFY2(!text.contains(u"id \"user-email\""_s), qPrintable(text));
    const Ran again = run({u"check"_s, accepted, u"--page"_s, url(u"run-relabelled.html"_s)});
    QVERIFY2(again.text().contains(u"line 3: ok"_s), qPrintable(again.text()));
    QCOMPARE(again.status, 0);
}

// A values table with a byte-order mark, semicolons, a quoted cell holding the delimiter and an
// empty cell: a play from a fresh page per row; a row that cannot be used fails alone, named by
// its row and column, and the rows after it still play.
void TestRunner::playsOnceForEachRowOfValues()
{
    const QString table = path(u"people.csv"_s);
    QVERIFY(writeFile(table, "\xEF\xBB\xBF"
                             "email;$Password\r\n"
                             "ann@x.test;pw-one-1\r\n"
                             "\"b;b@x.test\";\r\n"
                             "carl@x.test\r\n"
                             "dora@x.test;\"bell\x07\"\r\n"
                             "eve@x.test;pw-five-5\r\n"));
    const QString junit = path(u"play.xml"_s);
    const Ran ran =
        run({u"play"_s, m_good, u"--values"_s, table, u"--json"_s, u"--junit"_s, junit});
    QCOMPARE(ran.status, 1);
    const QJsonObject report = ran.json();
    QCOMPARE(report[u"command"_s].toString(), u"play"_s);
    const QJsonArray rows = report[u"scripts"_s][0][u"rows"_s].toArray();
    QCOMPARE(rows.size(), 5);
    const QStringList allPassed(5, u"passed"_s);
    for (const int played : {0, 1, 4}) {
        QCOMPARE(rows[played][u"row"_s].toInt(), played + 1);
        QCOMPARE(field(stepsOf(report, 0, played), u"verdict"_s), allPassed);
        QVERIFY(rows[played][u"error"_s].isNull());
        QVERIFY(stepsOf(report, 0, played)[0][u"ms"_s].isDouble());
        QVERIFY2(rows[played][u"summary"_s].toString().startsWith(u"Played 5 of 5 steps in "_s),
                 qPrintable(rows[played][u"summary"_s].toString()));
    }
    QCOMPARE(rows[2][u"error"_s].toString(), u"row 3: it has 1 cell, the header names 2"_s);
    QCOMPARE(rows[3][u"error"_s].toString(),
             u"row 4, column 2 ($Password): the cell holds a control character (U+0007)"_s);
    QCOMPARE(field(stepsOf(report, 0, 2), u"verdict"_s), QStringList(5, u"not played"_s));
    QFile file(junit);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QCOMPARE(schemaProblems(xml), QString());
    QCOMPARE(xml.count("<testsuite "), 5);
}

void TestRunner::valuesTablesThatCannotBePlayed_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("says");
    QTest::newRow("a variable no script uses")
        << QByteArray("email,password,phone\na@x.test,pw,555\n")
        << u"people.csv: header, column 3: no script uses $phone"_s;
    QTest::newRow("a variable the table lacks")
        << QByteArray("email\na@x.test\n")
        << u"good.qev: $password has no value: give it with --value or --values"_s;
    QTest::newRow("a header cell that is no variable")
        << QByteArray("email,pass word\na@x.test,pw\n") << u"header, column 2"_s;
}

// Nothing is played when the table's header does not fit the script: the run ends at once.
void TestRunner::valuesTablesThatCannotBePlayed()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, says);
    QVERIFY(writeFile(path(u"people.csv"_s), table));
    const Ran ran = run({u"play"_s, u"good.qev"_s, u"--values"_s, u"people.csv"_s});
    QVERIFY2(ran.text().contains(says), qPrintable(ran.text()));
    QCOMPARE(ran.status, 4);
}

// A step that fails on a field it reaches: the picture shows that field outlined.
void TestRunner::screenshotOutlinesTheFailingField()
{
    writeScript(
        u"unfit.qev"_s, u"run-signup.html"_s,
        u"QEV( \"WebView.SetFormSelectValue\" ; $WebViewerRef; \"signup\"; \"country\"; \"no\" )\n"
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"terms\"; \"x\" )\n"_s);
    const QString shots = path(u"shots"_s);
    const Ran ran = run({u"check"_s, u"unfit.qev"_s, u"--screenshots"_s, shots});
    QCOMPARE(ran.status, 1);
    QCOMPARE(QDir(shots).entryList(QDir::Files), QStringList{u"unfit-row0-line3.png"_s});
    const QImage picture(QDir(shots).filePath(u"unfit-row0-line3.png"_s));
    QVERIFY(!picture.isNull());
    QVERIFY2(outlinePixels(picture) > 40, qPrintable(QString::number(outlinePixels(picture))));
}

// Standard error stays empty in a log; on a terminal one line tells how far the run is.
void TestRunner::progressOnlyOnATerminal()
{
    const QStringList arguments = {u"check"_s, m_good, m_good};
    const Ran logged = run(arguments);
    QCOMPARE(logged.status, 0);
    QCOMPARE(logged.err, QByteArray());

    const QString terminal = QStandardPaths::findExecutable(u"script"_s);
    if (terminal.isEmpty())
        QSKIP("no script(1) to give the program a terminal");
    QStringList command = {kRunner};
    command += arguments;
    const Ran shown = run({u"-qefc"_s, command.join(u' '), u"/dev/null"_s}, {}, terminal);
    QCOMPARE(shown.status, 0);
    QVERIFY2(shown.out.contains("\r\x1b[Kscript 1 of 2") &&
                 shown.out.contains("\r\x1b[Kscript 2 of 2"),
             shown.out.constData());
}

// Check leaves the page as it found it: the next script of that page is checked on the same
// load, unless the page went on to another document meanwhile. Each play starts afresh.
void TestRunner::scriptsOfOnePageShareItsLoad()
{
    writeScript(
        u"shown.qev"_s, u"run-dialogs.html"_s,
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"email\"; \"a\" )\n"_s);
    const qsizetype before = m_server->requestsFor("/run-dialogs.html");
    const Ran checked = run({u"check"_s, u"shown.qev"_s, u"shown.qev"_s, u"--json"_s});
    QCOMPARE(checked.status, 0);
    QCOMPARE(m_server->requestsFor("/run-dialogs.html") - before, 1);
    QCOMPARE(field(stepsOf(checked.json(), 1), u"verdict"_s), QStringList{u"ok"_s});

    const Ran played = run({u"play"_s, u"shown.qev"_s, u"shown.qev"_s});
    QCOMPARE(played.status, 0);
    QCOMPARE(m_server->requestsFor("/run-dialogs.html") - before, 3);
}

void TestRunner::dialogsAreDismissedAndReported()
{
    writeScript(
        u"dialogs.qev"_s, u"run-dialogs.html"_s,
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"email\"; \"a\" )\n"_s);
    const Ran ran = run({u"check"_s, u"dialogs.qev"_s, u"--json"_s});
    QCOMPARE(ran.status, 0);
    const QJsonObject row = ran.json()[u"scripts"_s][0][u"rows"_s][0].toObject();
    QCOMPARE(row[u"dialogs"_s].toVariant().toStringList(),
             (QStringList{u"alert \"Welcome back\""_s, u"confirm \"Stay?\""_s}));
    QCOMPARE(field(stepsOf(ran.json()), u"verdict"_s), QStringList{u"ok"_s});
}

// A page busy for ever ends its own script with code 3 after the step timeout; the next script
// of the run is checked all the same.
void TestRunner::aPageThatNeverAnswersEndsItsScript()
{
    writeScript(
        u"busy.qev"_s, u"run-loops.html"_s,
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"email\"; \"a\" )\n"_s);
    QElapsedTimer clock;
    clock.start();
    const Ran ran =
        run({u"check"_s, u"busy.qev"_s, m_good, u"--step-timeout"_s, u"1"_s, u"--json"_s});
    QCOMPARE(ran.status, 3);
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
    const QJsonObject report = ran.json();
    QCOMPARE(report[u"scripts"_s][0][u"rows"_s][0][u"error"_s].toString(),
             u"the page stopped answering"_s);
    QCOMPARE(field(stepsOf(report, 0), u"verdict"_s), QStringList{u"not checked"_s});
    QCOMPARE(field(stepsOf(report, 1), u"verdict"_s),
             (QStringList{u"ok"_s, u"needs a value"_s, u"ok"_s, u"ok"_s, u"ok"_s}));
}

// Ctrl+C while a step waits for its field: the run ends at once, with the report of what it did.
void TestRunner::ctrlCEndsTheRunWithTheReportSoFar()
{
    writeScript(
        u"waits.qev"_s, u"run-signup.html"_s,
        u"QEV( \"WebView.SetFormInputChecked\" ; $WebViewerRef; \"signup\"; \"terms\"; 1 )\n"
        u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"late\"; \"x\" )\n"_s);
    QElapsedTimer clock;
    const Ran ran =
        run({u"play"_s, u"waits.qev"_s, u"--step-timeout"_s, u"60"_s, u"--json"_s},
            [this, &clock](QProcess& process) {
                // Once the page was asked for, the program listens for Ctrl+C.
                m_server->addPage("/probe", {});
                WAIT_VERIFY_WITH_TIMEOUT(!m_server->lastHeader("Host").isEmpty(), 60000);
                Waits::pause(1500);
                clock.start();
                ::kill(pid_t(process.processId()), SIGINT);
            });
    // At once, not after the minute the step would wait.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ran.status, 130);
    const QJsonObject row = ran.json()[u"scripts"_s][0][u"rows"_s][0].toObject();
    QCOMPARE(row[u"error"_s].toString(), u"the run was interrupted"_s);
    QCOMPARE(field(stepsOf(ran.json()), u"verdict"_s), (QStringList{u"passed"_s, u"not played"_s}));
}

// A password handed in is typed into the page, which repeats it in a dialog, and a step reads a
// field back; no output, report, picture name or file of the run holds it, and the run leaves
// nothing in its home folder.
void TestRunner::passwordsNeverShow()
{
    writeScript(u"login.qev"_s, u"run-leaky.html"_s, uR"(
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "login"; "email"; $email )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "login"; "password"; $pin )
QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "login"; "email" )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "login"; "code"; $pin )
)"_s);
    QVERIFY(writeFile(path(u"secrets.tsv"_s), "$pin\n" + kPassword + '\n'));
    const QString shots = path(u"leak-shots"_s);
    const QStringList common = {u"play"_s,           u"login.qev"_s,
                                u"--values"_s,       u"secrets.tsv"_s,
                                u"--value"_s,        u"email="_s + QString::fromUtf8(kPassword),
                                u"--step-timeout"_s, u"1"_s,
                                u"--screenshots"_s,  shots};
    const Ran text = run(common);
    const Ran json = run(common + QStringList{u"--json"_s, u"--junit"_s, u"leak.xml"_s});
    QCOMPARE(text.status, 1);
    QCOMPARE(json.status, 1);
    QVERIFY2(text.text().contains(u"dismissed the page's alert \"you typed \u2022\u2022\u2022\""_s),
             qPrintable(text.text()));
    QVERIFY2(text.text().contains(
                 QRegularExpression(u"line 5: passed \\(\\d+ ms\\): \u2022\u2022\u2022"_s)),
             qPrintable(text.text()));
    QVERIFY2(text.text().contains(u"line 6: failed: field \"code\" of form \"login\""_s),
             qPrintable(text.text()));
    QStringList files;
    for (QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (file.endsWith(u".tsv"_s) || file.endsWith(u".qev"_s))
            continue; // what the user wrote
        files << file;
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY2(!written.readAll().contains(kPassword), qPrintable(file));
    }
    QVERIFY(files.contains(path(u"leak.xml"_s)));
    QVERIFY(files.contains(QDir(shots).filePath(u"login-row1-line6.png"_s)));
    for (const Ran* ran : {&text, &json}) {
        QVERIFY2(!ran->out.contains(kPassword), ran->out.constData());
        QVERIFY2(!ran->err.contains(kPassword), ran->err.constData());
    }
    QCOMPARE(QDir(m_home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// The same script on the same page: quilmar-run check gives each step the very status that
// the Script page's Check column shows.
void TestRunner::givesTheVerdictsOfTheScriptPage()
{
    const QString script = writeScript(u"five.qev"_s, u"five-forms.html"_s, fiveFormsCheckSteps());
    const Ran ran = run({u"check"_s, script, u"--json"_s});
    QCOMPARE(ran.status, 1);
    QStringList cells;
    for (const QJsonValue& step : stepsOf(ran.json()))
        cells << cellOf(step[u"verdict"_s].toString(), step[u"reason"_s].toString());

    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(loadPage(*window.web(), QUrl(url(u"five-forms.html"_s))));
    fixture.showPage(MainWindow::ScriptPage);
    ScriptDocument& document = window.page<ScriptTab>().document();
    document.append(readScript(readText(script)).rows);
    window.findChild<QPushButton*>(u"CheckScriptButton"_s)->click();
    QStringList shown;
    for (const QString& status : document.statuses()) {
        if (!status.isEmpty())
            shown << status;
    }
    QCOMPARE(cells.size(), 10);
    QCOMPARE(cells, shown);
}

QTEST_MAIN(TestRunner)
#include "tst_runner.moc"
