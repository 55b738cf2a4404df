// Pages that keep the program waiting, in the real window: a page stuck in a script, a page only
// busy for a while, and a server that accepts and never answers; what the user does meanwhile.
#include "engine/WebView.h"
#include "support/HttpServer.h"
#include "support/PageLoad.h"
#include "support/PlayedScript.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/WebsiteTab.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

#include <functional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A page with one form whose script can be set spinning for ever, or busy for a while.
const QByteArray kTroublePage = R"(<!DOCTYPE html><html><head><title>Trouble</title></head><body>
<form name="f"><input name="a"></form>
<script>
  // Each says what it does in the title first: the title reaches the program even while the
  // script runs.
  document.addEventListener('spin', function () {
    document.title = 'spin';
    for (;;) {}
  });
  document.addEventListener('busy', function () {
    document.title = 'busy';
    var end = Date.now() + 2500;
    while (Date.now() < end) {}
  });
  document.addEventListener('leave', function () {
    document.title = 'leave';
    var end = Date.now() + 2500;
    while (Date.now() < end) {}
    location.replace('/other');
  });
</script></body></html>)";

const QByteArray kOtherPage =
    "<!DOCTYPE html><html><head><title>Other</title></head><body>other</body></html>";

// A page that is stuck while it loads: its script never returns.
const QByteArray kStuckWhileLoading = R"(<!DOCTYPE html><html><body>
<form name="f"><input name="a"></form>
<script>for (;;) {}</script></body></html>)";

const QString kStopped = QStringLiteral("The previous page was stopped because it did not answer.");

// Sets the page's script going after our question was answered, and returns once the page is
// in it.
void trigger(WebView& web, const char* event)
{
    const QString name = QLatin1StringView(event);
    const QString script =
        QStringLiteral("setTimeout(function () { document.dispatchEvent(new Event('%1')); }, 0); "
                       "return 'set'")
            .arg(name);
    QCOMPARE(web.EvaluateJavaScriptQEV(script), QStringLiteral("set"));
    WAIT_COMPARE_WITH_TIMEOUT(web.page()->title(), name, 10000);
}

bool loadAndWait(WindowFixture& fixture, const QString& url)
{
    QSignalSpy complete(fixture.window().web(), &WebView::DocumentComplete);
    fixture.typeAndLoad(url);
    return complete.wait(20000);
}

// Watches for the real question whether to wait for the page. When it stays open much longer
// than the page takes, it answers Stop for the user, so that a question that does not close
// itself fails the test instead of holding it.
class QuestionWatch : public QObject
{
public:
    bool shown = false;
    bool answeredForTheUser = false;
    std::function<void()> whenShown;

    explicit QuestionWatch(QWidget& window)
        : m_window(window)
    {
        connect(&m_poll, &QTimer::timeout, this, &QuestionWatch::look);
        m_poll.start(50);
    }

private:
    void look()
    {
        auto* question = m_window.findChild<QMessageBox*>(QStringLiteral("NotAnsweringQuestion"));
        if (!question || !question->isVisible())
            return;
        if (!std::exchange(shown, true)) {
            m_open.start();
            if (whenShown)
                whenShown();
        } else if (m_open.elapsed() > 15000 && !answeredForTheUser) {
            answeredForTheUser = true;
            for (QAbstractButton* button : question->buttons())
                if (button->text() == QStringLiteral("Stop Page"))
                    button->click();
        }
    }

    QWidget& m_window;
    QTimer m_poll;
    QElapsedTimer m_open;
};

} // namespace

class TestBusyPages : public QObject
{
    Q_OBJECT
private slots:
    void newLoadEndsAStuckPage();
    void userWaitsForABusyPage();
    void userStopsAStuckPage();
    void questionClosesWhenMoot_data();
    void questionClosesWhenMoot();
    void noQuestionAboutAPageGoneMeanwhile();
    void stoppedWhileLoadingIsNoCrash();
    void silentServerShowsALoadUnderWay();
    void inputWaitsForTheAnswerButCloseDoesNot();
    void playAsksAboutAStuckPage();
};

// Another address on the same site would run in the stuck renderer and wait for it for ever.
void TestBusyPages::newLoadEndsAStuckPage()
{
    HttpServer server(kOtherPage);
    server.addPage("/stuck", kTroublePage);
    WindowFixture fixture;
    WebView& web = *fixture.window().web();
    QVERIFY(loadAndWait(fixture, server.url(QStringLiteral("/stuck"))));
    trigger(web, "spin");

    QSignalSpy complete(&web, &WebView::DocumentComplete);
    fixture.typeAndLoad(server.url(QStringLiteral("/other")));
    WAIT_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
    QCOMPARE(complete.last().first().toString(), server.url(QStringLiteral("/other")));
    QCOMPARE(fixture.loadErrors, QStringList{kStopped});
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Other"));
}

// A page busy for a while is not ended by a tab switch: the user is asked after the wait, waits,
// and gets the page's forms, with whatever the page held.
void TestBusyPages::userWaitsForABusyPage()
{
    HttpServer server(kTroublePage);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WebView& web = *window.web();
    fixture.dialogs().pageAnswers = {UserDialogs::PageChoice::Wait};
    QVERIFY(loadAndWait(fixture, server.url()));
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("document.forms[0].a.value = 'typed'")),
             QString());
    const qint64 renderer = web.page()->renderProcessPid();

    trigger(web, "busy");
    web.setEvaluationTimeout(700ms); // the questions from here on go to a page in its script
    Qt::CursorShape duringWait = Qt::ArrowCursor;
    QTimer::singleShot(500, &web, [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            duringWait = cursor->shape();
    });
    fixture.showPage(MainWindow::FormsPage);
    QCOMPARE(duringWait, Qt::BusyCursor);
    QCOMPARE(fixture.dialogs().pageQuestions, 0); // never inside the switch and its waits
    WAIT_COMPARE(fixture.dialogs().pageQuestions, 1);
    WAIT_COMPARE_WITH_TIMEOUT(window.page<FormsTab>().forms().size(), size_t{1}, 20000);
    QVERIFY(!fixture.dialogs().askedUnderBusyCursor);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(web.page()->renderProcessPid(), renderer);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.forms[0].a.value")),
             QStringLiteral("typed"));
    QVERIFY(fixture.loadErrors.isEmpty());
}

// Stopped by the user's choice: the page then answers nothing, at once, and the next load works.
void TestBusyPages::userStopsAStuckPage()
{
    HttpServer server(kTroublePage);
    server.addPage("/other", kOtherPage);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WebView& web = *window.web();
    fixture.dialogs().pageAnswers = {UserDialogs::PageChoice::Wait}; // then Stop
    QVERIFY(loadAndWait(fixture, server.url()));
    trigger(web, "spin");
    web.setEvaluationTimeout(700ms); // the questions from here on go to a page in its script
    QSignalSpy ended(web.page(), &QWebEnginePage::renderProcessTerminated);
    fixture.showPage(MainWindow::FormsPage);
    WAIT_COMPARE_WITH_TIMEOUT(fixture.dialogs().pageQuestions, 2, 30000);
    WAIT_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    QVERIFY(window.page<FormsTab>().forms().empty());

    // At once, not after a limit that long.
    web.setEvaluationTimeout(120s);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return 1")), QString());
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(fixture.loadErrors.isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    fixture.showPage(MainWindow::WebsitePage);
    QVERIFY(loadAndWait(fixture, server.url(QStringLiteral("/other"))));
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Other"));
}

void TestBusyPages::questionClosesWhenMoot_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<bool>("endRenderer"); // while the question is open
    QTest::addColumn<bool>("samePage");    // the page asked about is still shown afterwards

    QTest::newRow("page answers again") << QByteArray("busy") << false << true;
    QTest::newRow("page leaves for another") << QByteArray("leave") << false << false;
    QTest::newRow("renderer ends") << QByteArray("spin") << true << false;
}

// The question is about a page that does not answer. Once it answers again, or is gone, there is
// nothing to decide: the question closes by itself, nothing is stopped, and it is not asked again.
void TestBusyPages::questionClosesWhenMoot()
{
    QFETCH(QByteArray, event);
    QFETCH(bool, endRenderer);
    QFETCH(bool, samePage);
    HttpServer server(kTroublePage);
    server.addPage("/other", kOtherPage);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WebView& web = *window.web();
    fixture.dialogs().realPageQuestion = true;
    QVERIFY(loadAndWait(fixture, server.url()));
    const qint64 renderer = web.page()->renderProcessPid();
    QuestionWatch question(window);
    if (endRenderer)
        question.whenShown = [&web] { QVERIFY(killRenderer(web)); };

    trigger(web, event.constData());
    web.setEvaluationTimeout(700ms); // the questions from here on go to a page in its script
    fixture.showPage(MainWindow::FormsPage);
    WAIT_VERIFY_WITH_TIMEOUT(question.shown, 10000);
    WAIT_VERIFY_WITH_TIMEOUT(!window.findChild<QMessageBox*>(), 30000);
    QVERIFY(!question.answeredForTheUser);
    QCOMPARE(fixture.dialogs().pageQuestions, 1);
    QVERIFY(fixture.loadErrors.isEmpty());
    if (samePage) {
        QCOMPARE(web.page()->renderProcessPid(), renderer);
        WAIT_COMPARE_WITH_TIMEOUT(window.page<FormsTab>().forms().size(), size_t{1},
                                  10000); // asked again
    }
}

// The question about a page that did not answer comes after the handler that asked it; when
// that handler loaded another page, there is nothing left to ask about, and nothing to stop.
void TestBusyPages::noQuestionAboutAPageGoneMeanwhile()
{
    HttpServer server(kTroublePage);
    server.addPage("/other", kOtherPage);
    WindowFixture fixture;
    WebView& web = *fixture.window().web();
    QVERIFY(loadAndWait(fixture, server.url()));
    trigger(web, "spin");
    web.setEvaluationTimeout(700ms); // the questions from here on go to a page in its script

    QSignalSpy complete(&web, &WebView::DocumentComplete);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return 1")), QString());
    fixture.typeAndLoad(server.url(QStringLiteral("/other")));
    WAIT_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Other"));
    QCOMPARE(fixture.dialogs().pageQuestions, 0);
    QCOMPARE(fixture.loadErrors, QStringList{kStopped});
}

// The engine reports the end of a renderer during a load like a crash; the program ended it.
void TestBusyPages::stoppedWhileLoadingIsNoCrash()
{
    HttpServer server(kStuckWhileLoading);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WebView& web = *window.web();
    web.setEvaluationTimeout(700ms);
    QSignalSpy begun(&web, &WebView::DocumentBegin);
    fixture.typeAndLoad(server.url());
    WAIT_VERIFY_WITH_TIMEOUT(!begun.isEmpty(), 20000);
    WAIT_VERIFY_WITH_TIMEOUT(web.page()->url() == QUrl(server.url()), 20000);

    QSignalSpy ended(web.page(), &QWebEnginePage::renderProcessTerminated);
    fixture.showPage(MainWindow::FormsPage); // the answer is Stop
    WAIT_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
    Waits::pause(500); // the engine's report of the failed load comes after the end
    QVERIFY2(fixture.loadErrors.isEmpty(), qPrintable(fixture.loadErrors.join('\n')));
}

void TestBusyPages::silentServerShowsALoadUnderWay()
{
    HttpServer server("");
    server.setSilent(true);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QProgressBar& bar = *window.page<WebsiteTab>().ProgressBar1();
    fixture.typeAndLoad(server.url());
    WAIT_VERIFY_WITH_TIMEOUT(!server.lastHeader("Host").isEmpty(), 20000);
    WAIT_COMPARE(bar.maximum(), 0); // busy: no percentage to show

    QSignalSpy finished(window.web()->page(), &QWebEnginePage::loadFinished);
    QTest::keyClick(window.page<WebsiteTab>().iURL(), Qt::Key_Escape);
    WAIT_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 10000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(bar.maximum(), 100);
    QCOMPARE(bar.value(), 0); // stopped: nothing loaded
    QVERIFY(fixture.loadErrors.isEmpty());
}

// While the window waits for a busy page, a click waits too and arrives after the wait; a request
// to close the window does not wait: the window closes at once, and the wait ends as usual.
void TestBusyPages::inputWaitsForTheAnswerButCloseDoesNot()
{
    HttpServer server(kTroublePage);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(loadAndWait(fixture, server.url()));
    QPushButton elsewhere;
    elsewhere.show();
    int clicks = 0;
    connect(&elsewhere, &QPushButton::clicked, &elsewhere, [&] { ++clicks; });

    trigger(*window.web(), "busy");
    bool inWait = false;
    int clicksInWait = -1;
    bool shownAfterClose = true;
    QTimer::singleShot(800, &elsewhere, [&] {
        inWait = QGuiApplication::overrideCursor() != nullptr;
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        clicksInWait = clicks;
        QCloseEvent close; // as the window system asks
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::instance()->notify(window.windowHandle(), &close);
        shownAfterClose = window.isVisible();
    });
    fixture.showPage(MainWindow::FormsPage);
    QVERIFY(inWait);
    QCOMPARE(clicksInWait, 0);
    QVERIFY(!shownAfterClose);
    WAIT_COMPARE(clicks, 1);
    QCOMPARE(window.page<FormsTab>().forms().size(), size_t{1});
}

// A question of Play that a stuck page leaves unanswered ends play, and the user is asked about
// the page, once, as after any question it left unanswered.
void TestBusyPages::playAsksAboutAStuckPage()
{
    HttpServer server(kTroublePage);
    Played played;
    QVERIFY(loadAndWait(played.fixture, server.url()));
    played.show(scriptLine("SetFormInputValue", u"\"f\""_s, u"\"a\""_s, u"\"x\""_s));
    trigger(*played.window->web(), "spin");
    played.play();
    QVERIFY(played.ended());
    QCOMPARE(played.status->text(), u"Stopped at step 1 of 1: the page did not answer"_s);
    WAIT_COMPARE(played.fixture.dialogs().pageQuestions, 1);
}

QTEST_MAIN(TestBusyPages)
#include "tst_busypages.moc"
