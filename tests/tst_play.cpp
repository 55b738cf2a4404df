// Play in the real window on the real engine: a recorded script sent again, pages that listen like
// script frameworks or replace what Play could use, a field that comes late, steps that fail,
// navigation between steps, forms the page refuses to send, what play tells while it waits, Stop,
// Step and Play from Here, and a password given only for play.
#include "engine/WebView.h"
#include "pagescripts/PlayAnswer.h"
#include "pagescripts/PlayScripts.h"
#include "script/PageAddress.h"
#include "script/ScriptReader.h"
#include "support/HttpServer.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/PlayedScript.h"
#include "support/RecordingStart.h"
#include "support/TestDialogs.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PageScripts::PlayReference)
Q_DECLARE_METATYPE(HostFunction)

namespace {

QString fixturePage(const QString& fixture, const QString& query = {})
{
    return pageLine(fixtureUrl(fixture).toString() + query) + u'\n';
}

} // namespace

class TestPlay : public QObject
{
    Q_OBJECT
private slots:
    void playsARecordedScript();
    void pagesHearAPersonsInput_data();
    void pagesHearAPersonsInput();
    void waitsForAFieldThatComesLate();
    void stopsAtTheFailingStep_data();
    void stopsAtTheFailingStep();
    void tellsTheStateThePageKept_data();
    void tellsTheStateThePageKept();
    void waitsForTheNextPage();
    void waitsForThePageAClickSent();
    void submitClickFailsUnlessSent_data();
    void submitClickFailsUnlessSent();
    void tellsWhatItWaitsFor_data();
    void tellsWhatItWaitsFor();
    void stopEndsPlayAfterTheStep();
    void stopWaitsForAStepThatActs_data();
    void stopWaitsForAStepThatActs();
    void rowsStayWhilePlaying();
    void stepAndPlayFromHere();
    void passwordStaysInThePage();
    void actsAtOnceOnlyWhenCertain_data();
    void actsAtOnceOnlyWhenCertain();
};

// What a person did is recorded, the form put back, and Play sends the same form again.
void TestPlay::playsARecordedScript()
{
    Played played;
    MainWindow& window = *played.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    played.fixture.showPage(MainWindow::ScriptPage);
    QTest::mouseClick(window.page<ScriptTab>().RecordButton(), Qt::LeftButton);
    QVERIFY(!played.tab->PlayButton()->isEnabled()); // recording and playing exclude each other
    played.fixture.showPage(MainWindow::WebsitePage);
    WebView& web = *window.web();
    QVERIFY(listenerJoined(web));
    QVERIFY(typeIntoField(web, u"[name=email]"_s, u"ann@example.test"_s));
    QVERIFY(clickElement(web, u"[name=terms]"_s));
    WAIT_COMPARE(played.list->topLevelItemCount(), 3); // a box's click is told after its task
    QVERIFY(clickElement(web, u"[name=send]"_s));
    WAIT_COMPARE(played.list->topLevelItemCount(), 5); // page, email, terms, send, next page
    played.fixture.showPage(MainWindow::ScriptPage);
    QTest::mouseClick(window.page<ScriptTab>().RecordButton(), Qt::LeftButton);
    WAIT_COMPARE(web.page()->title(), u"Welcome"_s); // the form sent by hand has arrived

    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    const QString query = u"return location.search"_s;
    QVERIFY(played.pageText(query).isEmpty());
    bool titled = false;
    connect(&played.tab->playback(), &ScriptPlayback::stepStarted, this, [&] {
        titled |= window.windowTitle().startsWith(u"Quilmar \u2014 playing step "_s) &&
                  window.Tabs()->currentIndex() == MainWindow::WebsitePage;
    });
    played.play();
    QVERIFY(played.ended());
    QVERIFY(titled);
    QVERIFY2(played.status->text().startsWith(u"Played 3 of 3 steps in "_s),
             qPrintable(played.status->text()));
    const QStringList checks = checkColumn(played.list);
    for (int row : {1, 2, 3}) // the steps; page rows tell only in the summary when they fail
        QVERIFY2(checks[row].startsWith(u"passed ("_s), qPrintable(checks.join(u" | "_s)));
    const QString sent = played.pageText(query);
    QVERIFY2(sent.contains(u"email=ann%40example.test"_s) && sent.contains(u"terms=on"_s),
             qPrintable(sent));
    QCOMPARE(window.windowTitle(), u"Quilmar"_s);
    QCOMPARE(window.Tabs()->currentIndex(), int(MainWindow::ScriptPage));
    QCOMPARE(played.list->currentItem(), played.list->topLevelItem(4));
}

void TestPlay::pagesHearAPersonsInput_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("state kept from input events") << u"play-framework.html"_s;
    QTest::newRow("setters, events and clicks replaced") << u"play-hostile.html"_s;
}

// The page's own listeners get the values as from a person, and the page's own world cannot
// change what is set, sent or read.
void TestPlay::pagesHearAPersonsInput()
{
    QFETCH(QString, fixture);
    Played played;
    QVERIFY(played.fixture.loadFixture(fixture.toUtf8().constData()));
    played.show(
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s,
                   u"\"ann@example.test\""_s) +
        scriptLine("SetFormTextAreaValue", u"\"signup\""_s, u"\"notes\""_s, u"\"hello\""_s) +
        scriptLine("SetFormSelectValue", u"\"signup\""_s, u"\"country\""_s, u"\"fr\""_s) +
        scriptLine("SetFormInputChecked", u"\"signup\""_s, u"\"terms\""_s, u"1"_s) +
        scriptLine("GetFormInputValue", u"\"signup\""_s, u"\"email\""_s) +
        scriptLine("GetFormInputChecked", u"\"signup\""_s, u"\"terms\""_s));
    played.play();
    QVERIFY(played.ended());
    QVERIFY2(played.status->text().startsWith(u"Played 6 of 6 steps"_s),
             qPrintable(played.status->text() + checkColumn(played.list).join(u" | "_s)));
    QCOMPARE(played.pageText(u"return document.getElementById('state').textContent"_s),
             uR"({"email":"ann@example.test","notes":"hello","country":"fr","terms":true})"_s);
    const QStringList checks = checkColumn(played.list);
    QVERIFY2(checks[4].startsWith(u"passed ("_s) && checks[4].endsWith(u" ms): ann@example.test"_s),
             qPrintable(checks[4]));
    QVERIFY2(checks[5].endsWith(u" ms): 1"_s), qPrintable(checks[5]));
}

// The step waits for its field, outlined once it is there, on the Website page.
void TestPlay::waitsForAFieldThatComesLate()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("play-late.html"));
    played.show(scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"late\""_s));
    bool outlined = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        outlined |= played.window->web()->view()->findChild<QWidget*>(u"FieldOutline"_s) != nullptr;
    });
    watch.start(20);
    played.play();
    QVERIFY(played.tab->playback().isPlaying());
    QCOMPARE(played.tab->PlayButton()->text(), u"Stop"_s);
    QCOMPARE(played.window->Tabs()->currentIndex(), int(MainWindow::WebsitePage));
    QVERIFY(played.ended());
    QVERIFY2(checkColumn(played.list).at(0).startsWith(u"passed ("_s),
             qPrintable(checkColumn(played.list).at(0)));
    QCOMPARE(played.pageText(u"return document.forms[0].elements[0].value"_s), u"late"_s);
    WAIT_VERIFY(outlined);
}

void TestPlay::stopsAtTheFailingStep_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("field not there")
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"phone\""_s, u"\"1\""_s)
        << uR"(field "phone" of form "signup" was not on the page after 1 s (the form has: email, confirm, notes, country, plan, terms, mail, send))"_s;
    QTest::newRow("form not there")
        << scriptLine("ClickInput", u"\"login\""_s, u"\"send\""_s)
        << uR"(form "login" was not on the page after 1 s (the page has: signup))"_s;
    QTest::newRow("field position beyond")
        << scriptLine("ClickInput", u"0"_s, u"12"_s)
        << uR"(field 12 of form 0 "signup" was not on the page after 1 s (the form has 9 fields))"_s;
    QTest::newRow("no such option")
        << scriptLine("SetFormSelectValue", u"\"signup\""_s, u"\"country\""_s, u"\"it\""_s)
        << uR"(no option has the value "it" (values: "de", "fr"))"_s;
    QTest::newRow("function that does not fit")
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"terms\""_s, u"\"x\""_s)
        << u"a checkbox is not used with WebView.SetFormInputValue: use WebView.SetFormInputChecked"_s;
}

// The failing step says why; the steps after it are not played, and the page stays as the
// failing step found it.
void TestPlay::stopsAtTheFailingStep()
{
    QFETCH(QString, failing);
    QFETCH(QString, reason);
    Played played;
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    played.setTimeout(1);
    played.show(
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"first\""_s) + failing +
        scriptLine("SetFormTextAreaValue", u"\"signup\""_s, u"\"notes\""_s, u"\"after\""_s));
    played.play();
    QVERIFY(played.ended());
    QCOMPARE(checkColumn(played.list).at(1), u"failed: "_s + reason);
    QCOMPARE(checkColumn(played.list).at(2), QString());
    QCOMPARE(played.status->text(), u"Stopped at step 2 of 3: "_s + reason);
    QCOMPARE(played.list->currentItem(), played.list->topLevelItem(1));
    QCOMPARE(played.window->Tabs()->currentIndex(), int(MainWindow::ScriptPage));
    QCOMPARE(played.pageText(u"return document.forms[0].elements.email.value + '|' + "
                             u"document.forms[0].elements.notes.value"_s),
             u"first|"_s);
}

void TestPlay::tellsTheStateThePageKept_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("ticking") << u"cleared"_s << u"1"_s << u"the page kept it unchecked"_s;
    QTest::newRow("clearing") << u"ticked"_s << u"0"_s << u"the page kept it checked"_s;
}

// A page that puts a box back refuses the step, which says in which state the page kept it.
void TestPlay::tellsTheStateThePageKept()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    Played played;
    QVERIFY(played.fixture.loadFixture("play-kept.html"));
    played.show(scriptLine("SetFormInputChecked", u"\"boxes\""_s, u'"' + field + u'"', value));
    played.play();
    QVERIFY(played.ended());
    QCOMPARE(checkColumn(played.list).at(0), u"failed: "_s + reason);
    QCOMPARE(played.status->text(), u"Stopped at step 1 of 1: "_s + reason);
}

// A click that sends the form waits for the next page; its page row passes once it is shown,
// and the step after it acts on the new page.
void TestPlay::waitsForTheNextPage()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    played.show(
        fixturePage(u"recorder-form.html"_s) +
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"a@b.test\""_s) +
        scriptLine("ClickInput", u"\"signup\""_s, u"\"send\""_s) +
        fixturePage(u"recorder-next.html"_s, u"?email&confirm&notes&country&mail&send"_s) +
        scriptLine("SetFormInputChecked", u"\"welcome\""_s, u"\"news\""_s, u"1"_s));
    played.play();
    QVERIFY(played.ended());
    QVERIFY2(played.status->text().startsWith(u"Played 3 of 3 steps"_s),
             qPrintable(played.status->text() + checkColumn(played.list).join(u" | "_s)));
    QCOMPARE(played.pageText(u"return document.forms.welcome.elements.news.checked"_s), u"true"_s);
}

// A page that sends itself: the step after the click acts on the page that came, not on the one
// that was going.
void TestPlay::waitsForThePageAClickSent()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("play-self.html"));
    played.show(scriptLine("SetFormInputValue", u"\"again\""_s, u"\"note\""_s, u"\"first\""_s) +
                scriptLine("ClickInput", u"\"again\""_s, u"\"send\""_s) +
                scriptLine("SetFormInputValue", u"\"again\""_s, u"\"note\""_s, u"\"second\""_s));
    played.play();
    QVERIFY(played.ended());
    QVERIFY2(played.status->text().startsWith(u"Played 3 of 3 steps"_s),
             qPrintable(played.status->text()));
    QCOMPARE(played.pageText(
                 u"return location.search + '|' + document.forms.again.elements.note.value"_s),
             u"?note=first&send=Send|second"_s);
}

void TestPlay::submitClickFailsUnlessSent_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("reason");  // %1: the page's message; none when the step passes
    QTest::addColumn<QString>("message"); // the page's script that reads it, before the click
    QTest::addColumn<bool>("waits");      // for the step timeout, as the page may send late
    QTest::newRow("a required field left empty")
        << u"required"_s << uR"(the page refused to send form "required": field "email": %1)"_s
        << u"return document.forms.required.elements.email.validationMessage"_s << false;
    QTest::newRow("a required radio button, named by position")
        << u"plans"_s << uR"(the page refused to send form "plans": field 0 "plan" (radio): %1)"_s
        << u"return document.forms.plans.elements[0].validationMessage"_s << false;
    QTest::newRow("the page's own check, with its message")
        << u"checked"_s
        << uR"(the page refused to send form "checked": field "email": Give an address with an @.)"_s
        << QString() << true;
    QTest::newRow("the page's own check, silent")
        << u"silent"_s
        << u"the page refused to send form \"silent\": its script cancelled sending, and no page "
           u"opened within 2 s"_s
        << QString() << true;
    QTest::newRow("a disabled button")
        << u"closed"_s
        << u"the button is disabled, so the click sent nothing (a page often enables it once the "
           u"form is complete)"_s
        << QString() << false;
    QTest::newRow("a page that ignores a script's click")
        << u"trusting"_s
        << u"the page did not react to the click within 2 s: it sent no form and opened no page (a "
           u"page can tell a script's click from a person's, and may ignore it)"_s
        << QString() << true;
    QTest::newRow("a page that sends late") << u"late"_s << QString() << QString() << true;
}

// A click on a submit button passes once its form is sent; a form the page refused fails the step
// with the page's reason, at once when a field was found invalid, else once the page has had the
// step timeout to send it after all; a click the page ignored fails saying so.
void TestPlay::submitClickFailsUnlessSent()
{
    QFETCH(QString, form);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QFETCH(bool, waits);
    Played played;
    QVERIFY(played.fixture.loadFixture("play-sending.html"));
    // A step that must fail at once gets a step timeout far longer than the test waits for play
    // to end: waiting it out would fail the test.
    played.setTimeout(waits ? 2 : 300);
    if (!message.isEmpty())
        reason = reason.arg(played.pageText(message));
    played.show(scriptLine("ClickInput", u'"' + form + u'"', u"\"send\""_s));
    played.play();
    QVERIFY(played.ended());
    const QString check = checkColumn(played.list).at(0);
    if (reason.isEmpty()) {
        QVERIFY2(check.startsWith(u"passed ("_s), qPrintable(check));
        QVERIFY2(played.status->text().startsWith(u"Played 1 of 1 steps"_s),
                 qPrintable(played.status->text()));
        return;
    }
    QCOMPARE(check, u"failed: "_s + reason);
    QCOMPARE(played.status->text(), u"Stopped at step 1 of 1: "_s + reason);
    QCOMPARE(played.pageText(u"return document.title + location.search"_s), u"Sending"_s);
}

void TestPlay::tellsWhatItWaitsFor_data()
{
    QTest::addColumn<QString>("waitingFor");
    QTest::newRow("a page row for another page") << u"page"_s;
    QTest::newRow("a step for its field") << u"field"_s;
    QTest::newRow("a click for its form to be sent") << u"send"_s;
}

// While play waits, the title and the line under the steps say for what and count the seconds
// down; the address of a page shows no query values. Stop ends the wait at once.
void TestPlay::tellsWhatItWaitsFor()
{
    QFETCH(QString, waitingFor);
    HttpServer server(QByteArray("<title>Payment</title>"));
    const QString payment = server.url(u"/payment.html?card=4111222233334444"_s);
    Played played;
    played.setTimeout(20);
    QString awaited;
    if (waitingFor == u"send"_s) {
        QVERIFY(played.fixture.loadFixture("play-sending.html"));
        played.show(scriptLine("ClickInput", u"\"trusting\""_s, u"\"send\""_s));
        awaited = uR"(the page to send form "trusting")"_s;
    } else {
        QVERIFY(played.fixture.loadFixture("recorder-form.html"));
        const QString step =
            scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"never\""_s, u"\"x\""_s);
        const bool pageRow = waitingFor == u"page"_s;
        played.show(pageRow ? pageLine(payment) + u'\n' + step : step);
        awaited = pageRow ? u"page "_s + pageRowAddress(QUrl(payment))
                          : uR"(field "never" of form "signup")"_s;
    }
    const QRegularExpression waiting(u"^waiting for "_s + QRegularExpression::escape(awaited) +
                                     u": (\\d+) s$"_s);
    const auto secondsLeft = [&] {
        const QString title = played.window->windowTitle();
        const QString prefix = u"Quilmar \u2014 "_s;
        const QRegularExpressionMatch told =
            waiting.match(title.startsWith(prefix) ? title.mid(prefix.size()) : QString());
        return told.hasMatch() ? told.captured(1).toInt() : -1;
    };
    played.play();
    WAIT_VERIFY(secondsLeft() > 0);
    const int first = secondsLeft();
    QVERIFY2(first <= (waitingFor == u"page"_s ? 29 : 19),
             qPrintable(played.window->windowTitle()));
    QCOMPARE(played.status->text(),
             u"Waiting for %1: %2 s. The script is playing: stop it to edit the steps."_s.arg(
                 awaited, QString::number(secondsLeft())));
    WAIT_VERIFY(secondsLeft() > 0 && secondsLeft() < first); // counted down
    QVERIFY(!played.shown().contains(u"4111"_s));

    QTest::mouseClick(played.tab->PlayButton(), Qt::LeftButton);
    WAIT_VERIFY_WITH_TIMEOUT(!played.tab->playback().isPlaying(),
                             10000); // long before the wait would end
    QCOMPARE(played.status->text(), u"Stopped at step 1 of 1: play was stopped"_s);
    QCOMPARE(played.window->windowTitle(), u"Quilmar"_s);
}

void TestPlay::stopEndsPlayAfterTheStep()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    played.show(
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"first\""_s) +
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"never\""_s, u"\"x\""_s) +
        scriptLine("SetFormTextAreaValue", u"\"signup\""_s, u"\"notes\""_s, u"\"after\""_s));
    played.play();
    WAIT_VERIFY(checkColumn(played.list).at(0).startsWith(u"passed"_s));
    QVERIFY(played.tab->playback().isPlaying()); // the second step waits for its field
    QTest::mouseClick(played.tab->PlayButton(), Qt::LeftButton);
    WAIT_VERIFY(!played.tab->playback().isPlaying()); // a question in flight is answered first
    QCOMPARE(played.tab->PlayButton()->text(), u"Play"_s);
    QCOMPARE(played.status->text(), u"Stopped at step 2 of 3: play was stopped"_s);
    QCOMPARE(checkColumn(played.list).mid(1), (QStringList{QString(), QString()}));
    QVERIFY(played.window->page<ScriptTab>().RecordButton()->isEnabled());
}

void TestPlay::stopWaitsForAStepThatActs_data()
{
    QTest::addColumn<QString>("slowStep");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("pageGot");
    QTest::newRow("passes") << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s,
                                          u"\"typed\""_s)
                            << u"passed"_s << u"Stopped after step 2 of 3"_s
                            << u"first|typed|false"_s;
    QTest::newRow("fails") << scriptLine("SetFormInputChecked", u"\"signup\""_s, u"\"agree\""_s,
                                         u"1"_s)
                           << u"failed: the page kept it unchecked"_s
                           << u"Stopped at step 2 of 3: the page kept it unchecked"_s
                           << u"first||false"_s;
}

// Stop while the page works on a step's question: the step may already have acted, so its row
// and the summary say how it ended, as the page got it; the step after it is not played.
void TestPlay::stopWaitsForAStepThatActs()
{
    QFETCH(QString, slowStep);
    QFETCH(QString, status);
    QFETCH(QString, summary);
    QFETCH(QString, pageGot);
    Played played;
    QVERIFY(played.fixture.loadFixture("play-slow.html"));
    played.show(scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"code\""_s, u"\"first\""_s) +
                slowStep +
                scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"code\""_s, u"\"never\""_s));
    // The user stops play right after step 2's question went to the page, which then works on it.
    connect(&played.tab->playback(), &ScriptPlayback::stepStarted, this, [&](int number) {
        if (number == 2)
            QTimer::singleShot(0, this, [&] { played.tab->PlayButton()->click(); });
    });
    played.play();
    WAIT_VERIFY(!played.tab->playback().isPlaying());
    QVERIFY2(checkColumn(played.list).at(1).startsWith(status),
             qPrintable(checkColumn(played.list).join(u" / ")));
    QCOMPARE(checkColumn(played.list).at(2), QString());
    QCOMPARE(played.status->text(), summary);
    QCOMPARE(played.pageText(u"var f = document.forms.signup.elements;"
                             u"return [f.code.value, f.email.value, f.agree.checked].join('|')"_s),
             pageGot);
}

// Every change of the rows is refused while the script plays, and the line under the list says
// why; the step that fails then gets its status, and no other row does.
void TestPlay::rowsStayWhilePlaying()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    played.setTimeout(3);
    played.show(
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"first\""_s) +
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"never\""_s, u"\"x\""_s) +
        scriptLine("SetFormTextAreaValue", u"\"signup\""_s, u"\"notes\""_s, u"\"after\""_s));
    const QStringList before = everyText(played.list);
    QTemporaryDir folder;
    const QString other = folder.filePath(u"other.txt"_s);
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(scriptLine("ClickInput", u"0"_s, u"0"_s).toUtf8());
    file.close();
    TestDialogs& dialogs = played.fixture.dialogs();
    dialogs.scriptFileAnswer = other;
    dialogs.replaceScriptAnswer = true;
    QGuiApplication::clipboard()->setText(scriptLine("ClickInput", u"0"_s, u"1"_s));

    played.play();
    WAIT_VERIFY(checkColumn(played.list).at(0).startsWith(u"passed"_s));
    QVERIFY(played.tab->playback().isPlaying()); // the second step waits for its field
    played.fixture.showPage(MainWindow::ScriptPage);
    played.list->setCurrentItem(played.list->topLevelItem(0));
    played.list->setFocus();
    QTest::keyClick(played.list, Qt::Key_Delete);
    QTest::keyClick(played.list, Qt::Key_F2); // the value cell
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    played.tab->editSteps(EditCommand::Paste);
    played.window->FileOpenScript()->trigger();
    for (QPushButton* button : {played.tab->MakeVariablesButton(), played.tab->ClearScriptButton(),
                                played.tab->PasteScriptButton()})
        QTest::mouseClick(button, Qt::LeftButton);
    QStringList editItems; // those of the step list's menu that are enabled
    bool menuShown = false;
    QTimer::singleShot(0, this, [&] {
        auto* menu = played.list->findChild<QMenu*>(u"StepListMenu"_s);
        if (!menu)
            return;
        menuShown = true;
        for (const char* name : {"MoveStepUp", "MoveStepDown", "DeleteSteps"}) {
            if (menu->findChild<QAction*>(QLatin1StringView(name))->isEnabled())
                editItems << QLatin1StringView(name);
        }
        menu->close();
    });
    emit played.list->customContextMenuRequested(
        played.list->visualItemRect(played.list->topLevelItem(1)).center());
    WAIT_VERIFY(menuShown);
    QCOMPARE(editItems, QStringList());
    QVERIFY(played.tab->playback().isPlaying());
    QCOMPARE(played.list->topLevelItemCount(), 3);
    // After a second, the line also tells what the step waits for.
    QVERIFY2(played.status->text().endsWith(u"The script is playing: stop it to edit the steps."_s),
             qPrintable(played.status->text()));

    QVERIFY(played.ended());
    const QStringList checks = checkColumn(played.list);
    QVERIFY2(checks[0].startsWith(u"passed"_s) &&
                 checks[1].startsWith(u"failed: field \"never\""_s) && checks[2].isEmpty(),
             qPrintable(checks.join(u" | "_s)));
    QVERIFY2(played.status->text().startsWith(u"Stopped at step 2 of 3: field \"never\""_s),
             qPrintable(played.status->text()));
    QStringList after = everyText(played.list);
    for (int row = 0; row < 3; ++row)
        after[row * 5 + 4] = before[row * 5 + 4]; // the Check column
    QCOMPARE(after, before);
    QCOMPARE(played.fixture.notices, QStringList());
}

void TestPlay::stepAndPlayFromHere()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    played.show(scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"one\""_s) +
                scriptLine("SetFormTextAreaValue", u"\"signup\""_s, u"\"notes\""_s, u"\"two\""_s) +
                scriptLine("SetFormSelectValue", u"\"signup\""_s, u"\"country\""_s, u"\"fr\""_s) +
                scriptLine("SetFormInputChecked", u"\"signup\""_s, u"\"terms\""_s, u"1"_s));
    played.fixture.showPage(MainWindow::ScriptPage);
    played.list->setCurrentItem(played.list->topLevelItem(1));
    QTest::mouseClick(played.tab->StepButton(), Qt::LeftButton);
    QVERIFY(played.ended());
    QCOMPARE(played.list->currentItem(), played.list->topLevelItem(2));
    QStringList checks = checkColumn(played.list);
    QVERIFY(checks[0].isEmpty() && checks[1].startsWith(u"passed"_s) && checks[2].isEmpty());
    QCOMPARE(played.pageText(u"var e = document.forms[0].elements;"
                             u"return e.email.value + '|' + e.notes.value"_s),
             u"|two"_s);
    // Step again: the step played before keeps its mark.
    QTest::mouseClick(played.tab->StepButton(), Qt::LeftButton);
    QVERIFY(played.ended());
    QCOMPARE(played.list->currentItem(), played.list->topLevelItem(3));
    checks = checkColumn(played.list);
    QVERIFY2(checks[0].isEmpty() && checks[1].startsWith(u"passed ("_s) &&
                 checks[2].startsWith(u"passed ("_s) && checks[3].isEmpty(),
             qPrintable(checks.join(u" | "_s)));

    // Play from Here, from the step list's own context menu, on the step selected.
    const QRect third = played.list->visualItemRect(played.list->topLevelItem(2));
    QMenu* menu = nullptr;
    QTimer::singleShot(0, this, [&] {
        menu = played.list->findChild<QMenu*>(u"StepListMenu"_s);
        if (menu)
            menu->findChild<QAction*>(u"PlayFromHere"_s)->trigger();
    });
    emit played.list->customContextMenuRequested(third.center());
    WAIT_VERIFY(menu != nullptr);
    QVERIFY(played.ended());
    checks = checkColumn(played.list);
    QVERIFY2(checks[0].isEmpty() && checks[1].isEmpty() && checks[2].startsWith(u"passed"_s) &&
                 checks[3].startsWith(u"passed"_s),
             qPrintable(checks.join(u" | "_s)));
    QCOMPARE(played.status->text().left(20), u"Played 2 of 2 steps "_s);
}

// The password the user types for play, masked, reaches the field and nothing else: not the
// lists, the summary, the title or the clipboard; and it is forgotten when play ends.
void TestPlay::passwordStaysInThePage()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("recorder-form.html"));
    const QString secret = u"s3cret-Pa55"_s;
    QGuiApplication::clipboard()->clear();
    played.show(scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"confirm\""_s, u"$Value"_s));
    const QString refused =
        u"Play did not start: the variable $Value has no value: fill it in under the steps"_s;
    played.play();
    QCOMPARE(played.status->text(), refused);

    QTreeWidget* values = played.tab->ValueList();
    QCOMPARE(values->topLevelItem(0)->text(0), u"$Value"_s);
    values->editItem(values->topLevelItem(0), 1);
    auto* typed = values->findChild<QLineEdit*>();
    QVERIFY(typed);
    QCOMPARE(typed->echoMode(), QLineEdit::Password);
    QTest::keyClicks(typed, secret);
    QTest::keyClick(typed, Qt::Key_Return);
    WAIT_COMPARE(values->topLevelItem(0)->text(1), u"\u25cf\u25cf\u25cf\u25cf"_s);
    played.play();
    QVERIFY(played.ended());
    QVERIFY2(checkColumn(played.list).at(0).startsWith(u"passed"_s),
             qPrintable(played.status->text()));
    QCOMPARE(played.pageText(u"return document.forms[0].elements.confirm.value"_s), secret);
    QStringList shown = everyText(played.list) + everyText(values);
    shown << played.status->text() << played.window->windowTitle()
          << QGuiApplication::clipboard()->text();
    QVERIFY(!shown.join(u'\n').contains(secret));
    played.play(); // forgotten: asked for again
    QCOMPARE(played.status->text(), refused);
}

void TestPlay::actsAtOnceOnlyWhenCertain_data()
{
    using Reference = PageScripts::PlayReference;
    QTest::addColumn<Reference>("form");
    QTest::addColumn<Reference>("field");
    QTest::addColumn<HostFunction>("function");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<QString>("values"); // the form's values afterwards
    const Reference names{u"names"_s};
    const QString untouched = u"|||false|de"_s;
    QTest::newRow("names identical and alone")
        << names << Reference{u"Email"_s} << HostFunction::SetFormInputValue << u"v"_s << true
        << u"||v|false|de"_s;
    QTest::newRow("positions within the counts")
        << Reference{{}, 0} << Reference{{}, 3} << HostFunction::SetFormInputChecked << u"1"_s
        << true << u"|||true|de"_s;
    QTest::newRow("an option that is not there is told")
        << names << Reference{u"country"_s} << HostFunction::SetFormSelectValue << u"it"_s << true
        << untouched;
    QTest::newRow("a name identical but folding equal to another")
        << names << Reference{u"User"_s} << HostFunction::SetFormInputValue << u"v"_s << false
        << untouched;
    QTest::newRow("a name equal only when folded")
        << names << Reference{u"email"_s} << HostFunction::SetFormInputValue << u"v"_s << false
        << untouched;
    QTest::newRow("a form name folding equal to another")
        << Reference{u"Other"_s} << Reference{u"x"_s} << HostFunction::SetFormInputValue << u"v"_s
        << false << untouched;
    QTest::newRow("a type the function does not fit")
        << names << Reference{u"terms"_s} << HostFunction::SetFormInputValue << u"1"_s << false
        << untouched;
    QTest::newRow("a read that does not fit")
        << names << Reference{u"Email"_s} << HostFunction::GetFormInputChecked << QString() << false
        << untouched;
    QTest::newRow("a position beyond the count")
        << names << Reference{{}, 9} << HostFunction::ClickInput << QString() << false << untouched;
}

// The one-question step acts only where the program's rule could decide nothing else; everywhere
// else the page answers the lookup and leaves the form as it was.
void TestPlay::actsAtOnceOnlyWhenCertain()
{
    QFETCH(PageScripts::PlayReference, form);
    QFETCH(PageScripts::PlayReference, field);
    QFETCH(HostFunction, function);
    QFETCH(QString, value);
    QFETCH(bool, acts);
    QFETCH(QString, values);
    WindowFixture fixture;
    QVERIFY(fixture.loadFixture("play-certain.html"));
    QWebEnginePage* page = fixture.window().web()->view()->page();
    const auto askPage = [page](const QString& source) {
        return answerInProgramWorld(page, source);
    };
    QCOMPARE(askPage(PageScripts::playInstaller()), u"installed"_s);
    const PageScripts::PlayAnswer answer = PageScripts::readPlayAnswer(askPage(
        PageScripts::playLookupAndAct(form, field, hostFunctionRow(function).play, value,
                                      hostFunctionRow(function).fitting(), siteOf(page->url()))));
    QVERIFY(answer.given);
    QCOMPARE(answer.done, acts);
    QCOMPARE(answer.forms > 0, !acts); // a lookup's answer counts the forms
    QCOMPARE(askPage(uR"((function () {
        var form = document.forms.names;
        return Array.prototype.map.call(form.elements, function (element) {
            return element.type === 'checkbox' ? String(element.checked) : element.value;
        }).join('|');
    })())"_s),
             values);
}

QTEST_MAIN(TestPlay)
#include "tst_play.moc"
