// The web view on the real engine: answers as text, batches, the user agent, load events, and
// the guarded wait under everything a page or the engine can do to it.
#include "engine/WebView.h"
#include "pagescripts/ListQuestions.h"
#include "support/HttpServer.h"
#include "support/PageLoad.h"
#include "support/Waits.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>

using namespace std::chrono_literals;

namespace {

const QString kSpin = QStringLiteral("document.dispatchEvent(new Event('spin')); return 'spun';");
const QString kBusy = QStringLiteral("document.dispatchEvent(new Event('busy')); return 'done';");

// An answer that comes "at once" comes well before kAtOnce, and a wait that must end early is
// given kNeverMeantToEnd, so that only a wait running to its timeout can fail such a check, even
// on a loaded machine or under the sanitizers.
constexpr std::chrono::milliseconds kNeverMeantToEnd = 120s;
constexpr qint64 kAtOnce = 30000;

} // namespace

class TestWebView : public QObject
{
    Q_OBJECT
private slots:
    void answersAreText_data();
    void answersAreText();
    void batchIsolatesEachBody();
    void listBatchAnswersAsOneByOne();
    void longListBatchGoesInPartsInOrder();
    void pageCannotForgeOurGlobals();
    void strictPolicyStillAnswers();
    void htmlText();
    void userAgentReachesServerAndPage();
    void loadEvents();
    void loadErrorHasReadableMessage();
    void httpStatusErrorNamesTheStatus_data();
    void httpStatusErrorNamesTheStatus();
    void cancelLoadHandlerDecides();
    void evaluationFromLoadSlot();
    void endlessLoopTimesOutAndNextLoadWorks();
    void killedRendererAnswersAtOnceAndRecovers();
    void rendererKilledWhileWaiting();
    void navigationWhileWaiting();
    void closeWhileWaiting();
    void destroyedWhileWaiting();
    void timeoutSparesTheNextSitesRenderer();
    void pageDialogsNeverBlock();
    void nestedEvaluationIsRefused();
    void postedWorkRunsAfterTheWait();
    void newWindowsOpenInTheView_data();
    void newWindowsOpenInTheView();
    void cleanupTestCase() { m_tablePage.reset(); }

private:
    std::unique_ptr<WebView> m_tablePage;
};

void TestWebView::answersAreText_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");
    QTest::newRow("string") << "return 'text'"
                            << "text";
    QTest::newRow("integer") << "return 3"
                             << "3";
    QTest::newRow("fraction") << "return 2.5"
                              << "2.5";
    QTest::newRow("true") << "return true"
                          << "true";
    QTest::newRow("false") << "return 1 > 2"
                           << "false";
    QTest::newRow("undefined") << "return undefined"
                               << "";
    QTest::newRow("null") << "return null"
                          << "";
    QTest::newRow("no return") << "var a = 1;"
                               << "";
    QTest::newRow("object") << "return {}"
                            << "[object Object]";
    QTest::newRow("array") << "return [1, 'b']"
                           << "1,b";
    QTest::newRow("throws") << "throw new Error('x')"
                            << "";
    QTest::newRow("toString throws") << "return { toString() { throw 1; } }"
                                     << "";
    QTest::newRow("symbol") << "return Symbol('s')"
                            << "Symbol(s)";
    QTest::newRow("ends in a comment") << "return 'c' // a comment"
                                       << "c";
    QTest::newRow("syntax error") << "return ("
                                  << "";
    QTest::newRow("DOM") << "return document.getElementById('marker').textContent"
                         << "quilmar-basic-marker";
    QTest::newRow("line breaks kept") << "return 'a\\r\\nb\\n'"
                                      << "a\r\nb\n";
}

void TestWebView::answersAreText()
{
    QFETCH(QString, script);
    QFETCH(QString, answer);
    if (!m_tablePage) { // one page for the whole table
        m_tablePage = std::make_unique<WebView>();
        QVERIFY(loadPage(*m_tablePage, fixtureUrl(QStringLiteral("basic.html"))));
    }
    QCOMPARE(m_tablePage->EvaluateJavaScriptQEV(script), answer);
}

void TestWebView::batchIsolatesEachBody()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    const QStringList bodies{
        QStringLiteral("return 1"),
        QStringLiteral("throw 2"),
        QStringLiteral("return document.title // trailing comment"),
        QStringLiteral("return 'last'"),
    };
    QCOMPARE(web.evaluate(bodies), (QStringList{"1", "", "Basic page", "last"}));

    // One body that does not parse spoils the batch's source; the others still answer.
    QStringList withBroken = bodies;
    withBroken.insert(1, QStringLiteral("return )"));
    QCOMPARE(web.evaluate(withBroken), (QStringList{"1", "", "", "Basic page", "last"}));

    // Bodies that close their function early must not shift the answers of the others.
    for (const char* escaping :
         {"return 1 }, function () { return 2", "return 1 }), (function () { return 2"}) {
        const QStringList answers =
            web.evaluate({QString::fromLatin1(escaping), QStringLiteral("return 3")});
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[1], QStringLiteral("3"));
    }
    QCOMPARE(web.evaluate({}), QStringList{});
}

// Lists whose entries throw, lists that cannot be read, getters that throw, questions that ask
// about the list rather than the entry or end in a comment: the list batch gives the answers of the
// questions asked one by one, and it reads each list once (asking one by one reads it once per
// question).
void TestWebView::listBatchAnswersAsOneByOne()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    const QString counted =
        QStringLiteral("(window.reads = (window.reads || 0) + 1, (function () {"
                       "  var list = {length: 4};"
                       "  list[0] = {a: 'x', get b() { throw 2; }};"
                       "  Object.defineProperty(list, 1, {get: function () { throw 1; }});"
                       "  list[2] = {a: null, b: undefined};"
                       "  list[3] = {a: 'y', b: {}};"
                       "  return list;"
                       "})())");
    ListQuestions questions;
    questions.perEntry = {ListQuestion::aboutEntry(QStringLiteral(".a")),
                          ListQuestion::aboutEntry(QStringLiteral(".b;")),
                          ListQuestion::aboutEntry(QStringLiteral(".a // a note")),
                          ListQuestion::aboutList(QStringLiteral(" + 2] ? 'ahead' : 'none'")),
                          ListQuestion::aboutEntry(QStringLiteral(" === undefined"))};
    questions.lists = {{counted, 0, 4},
                       {QStringLiteral("(function () { throw 0; })()"), 0, 2},
                       {QStringLiteral("document.getElementsByTagName('p')"), 0, 2}};

    const QStringList oneByOne = web.ScriptEvaluator::evaluateLists(questions);
    QCOMPARE(oneByOne.size(), questions.size());
    QCOMPARE(oneByOne.mid(0, 5), (QStringList{"x", "", "x", "ahead", "false"}));
    QVERIFY(web.evaluate({QStringLiteral("window.reads = 0;")}) == QStringList{""});

    QCOMPARE(web.evaluateLists(questions), oneByOne);
    QCOMPARE(web.evaluate({QStringLiteral("return window.reads;")}), QStringList{"1"});
}

// A list batch too long for one round trip goes in parts, the next sent while the answers to the
// one before are read; the answers still come back whole and in order.
void TestWebView::longListBatchGoesInPartsInOrder()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QCOMPARE(
        web.evaluate({QStringLiteral("window.reads = 0;"
                                     "window.entries = [];"
                                     "for (var i = 0; i < 100000; ++i)"
                                     "  window.entries.push({a: 'a' + i, b: i % 7 ? i : null});")}),
        QStringList{""});
    ListQuestions questions;
    questions.perEntry = {ListQuestion::aboutEntry(QStringLiteral(".a")),
                          ListQuestion::aboutEntry(QStringLiteral(".b"))};
    questions.lists = {{QStringLiteral("(++window.reads, window.entries)"), 0, 100000}};

    const QStringList answers = web.evaluateLists(questions);
    QCOMPARE(answers.size(), 200000);
    for (int entry : {0, 1, 7, 32767, 32768, 65535, 65536, 99999}) {
        QCOMPARE(answers[2 * entry], QStringLiteral("a%1").arg(entry));
        QCOMPARE(answers[2 * entry + 1], entry % 7 ? QString::number(entry) : QString());
    }
    // One read of the list per round trip: the batch went in several parts.
    QCOMPARE_GT(web.evaluate({QStringLiteral("return window.reads;")}).constFirst().toInt(), 1);
    QCOMPARE(web.ScriptEvaluator::evaluateLists(questions), answers);
}

void TestWebView::pageCannotForgeOurGlobals()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("hostile-globals.html"))));
    QCOMPARE(web.evaluate({QStringLiteral("return document.forms[0].elements[0].value"),
                           QStringLiteral("return document.forms[0].elements[1].checked"),
                           QStringLiteral("return {}"), QStringLiteral("return [1, 2]"),
                           QStringLiteral("return typeof window.pageSecret")}),
             (QStringList{"ann", "true", "[object Object]", "1,2", "undefined"}));
}

void TestWebView::strictPolicyStillAnswers()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("csp-strict.html"))));
    QCOMPARE(web.evaluate({QStringLiteral("return document.forms.length;"),
                           QStringLiteral("return document.forms[0].elements[0].value")}),
             (QStringList{"1", "1234"}));
}

void TestWebView::htmlText()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    const QString html = web.HTMLTextQEV();
    QVERIFY2(html.contains(QStringLiteral("<p id=\"marker\">quilmar-basic-marker</p>")),
             qPrintable(html));
}

void TestWebView::userAgentReachesServerAndPage()
{
    HttpServer server("<!DOCTYPE html><html><body>served</body></html>");
    WebView web;
    const QString agent = QStringLiteral("QuilmarTest/1.5 (loopback)");
    web.setUserAgent(agent);
    QVERIFY(loadPage(web, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()))));
    QCOMPARE(QString::fromUtf8(server.lastHeader("User-Agent")), agent);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return navigator.userAgent")), agent);
}

void TestWebView::loadEvents()
{
    WebView web;
    QSignalSpy begin(&web, &WebView::DocumentBegin);
    QSignalSpy progress(&web, &WebView::DocumentProgressChanged);
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    QSignalSpy opened(&web, &WebView::Open);
    web.show();
    QCOMPARE(opened.size(), 1);

    const QUrl url = fixtureUrl(QStringLiteral("basic.html"));
    QVERIFY(loadPage(web, url));
    QCOMPARE(begin.size(), 1);
    QCOMPARE(begin.first().first().toString(), url.toString());
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(1).toInt(), 100);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(complete.first().first().toString(), url.toString());
}

void TestWebView::loadErrorHasReadableMessage()
{
    WebView web;
    QSignalSpy error(&web, &WebView::Error);
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    web.LoadURL(QStringLiteral("http://127.0.0.1:1/")); // a port the engine refuses to use
    QVERIFY(error.wait(20000));
    QVERIFY(!error.first().at(1).toString().isEmpty());

    error.clear();
    web.LoadURL(QStringLiteral("http://127.0.0.1:%1/").arg(closedLoopbackPort()));
    QVERIFY(error.wait(20000));
    const QString message = error.first().at(1).toString();
    QCOMPARE_NE(error.first().at(0).toInt(), 0);
    QVERIFY2(message.startsWith(QStringLiteral("The server refused the connection.")),
             qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("(net::ERR_CONNECTION_REFUSED)")),
             qPrintable(message));

    error.clear();
    web.LoadURL(fixtureUrl(QStringLiteral("no-such-file.html")).toString());
    QVERIFY(error.wait(20000));
    QVERIFY2(
        error.first().at(1).toString().startsWith(QStringLiteral("The file could not be found.")),
        qPrintable(error.first().at(1).toString()));
    QVERIFY(complete.isEmpty());
}

void TestWebView::httpStatusErrorNamesTheStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QString>("message");
    QTest::newRow("404") << 404 << QByteArray("Missing")
                         << "The server answered with HTTP status 404 Not Found.";
    QTest::newRow("500") << 500 << QByteArray("Oops")
                         << "The server answered with HTTP status 500 Internal Server Error.";
    QTest::newRow("503") << 503 << QByteArray("Busy")
                         << "The server answered with HTTP status 503 Service Unavailable.";
    QTest::newRow("unknown status")
        << 599 << QByteArray("Whatever") << "The server answered with HTTP status 599.";
}

// The engine's own text for a status is its error page's, with a hole where the address was.
void TestWebView::httpStatusErrorNamesTheStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    QFETCH(QString, message);
    HttpServer server("");
    server.setStatus(status, reason);
    WebView web;
    QSignalSpy error(&web, &WebView::Error);
    web.LoadURL(server.url());
    QVERIFY(error.wait(20000));
    QCOMPARE(error.first().at(0).toInt(), status);
    QCOMPARE(error.first().at(1).toString(), message);
}

void TestWebView::cancelLoadHandlerDecides()
{
    WebView web;
    QStringList asked;
    web.CancelLoad = [&](const QString& url) {
        asked.append(url);
        return url.endsWith(QStringLiteral("no-forms.html"));
    };
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QCOMPARE(asked, QStringList{fixtureUrl(QStringLiteral("basic.html")).toString()});

    QSignalSpy complete(&web, &WebView::DocumentComplete);
    web.LoadURL(fixtureUrl(QStringLiteral("no-forms.html")).toString());
    WAIT_COMPARE(asked.size(), 2);
    Waits::pause(300);
    QVERIFY(complete.isEmpty());
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Basic page"));
}

// A wait started from a load signal's slot must still receive its answer.
void TestWebView::evaluationFromLoadSlot()
{
    WebView web;
    web.setEvaluationTimeout(kNeverMeantToEnd);
    QString title;
    connect(&web, &WebView::DocumentComplete, &web,
            [&] { title = web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QCOMPARE(title, QStringLiteral("Basic page"));
    QCOMPARE_LT(clock.elapsed(), kAtOnce); // not by timeout

    // The same from a zero-time timer.
    QString viaTimer;
    QTimer::singleShot(0, &web, [&] { viaTimer = web.EvaluateJavaScriptQEV("return 7"); });
    WAIT_COMPARE_WITH_TIMEOUT(viaTimer, QStringLiteral("7"), kAtOnce);
}

void TestWebView::endlessLoopTimesOutAndNextLoadWorks()
{
    WebView web;
    web.setEvaluationTimeout(1s);
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));

    const qint64 renderer = web.page()->renderProcessPid();
    QSignalSpy notAnswering(&web, &WebView::NotAnswering);
    QSignalSpy stopped(&web, &WebView::PageStopped);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(web.EvaluateJavaScriptQEV(kSpin), QString());
    QCOMPARE_GE(clock.elapsed(), 900);
    QCOMPARE_LT(clock.elapsed(), kAtOnce); // by its own limit: the page spins for ever

    // The rest of an inspection answers at once instead of waiting out the timeout per question.
    web.setEvaluationTimeout(kNeverMeantToEnd);
    clock.restart();
    QCOMPARE(web.evaluate({QStringLiteral("return 1"), QStringLiteral("return 2")}),
             (QStringList{"", ""}));
    QCOMPARE(web.HTMLTextQEV(), QString());
    QCOMPARE_LT(clock.elapsed(), kAtOnce);

    // The page may only be busy: it is left alone, and the news comes after the waits.
    QCOMPARE(web.page()->renderProcessPid(), renderer);
    QVERIFY(notAnswering.isEmpty());
    WAIT_COMPARE(notAnswering.size(), 1);

    // A new load would wait for it: it is ended, and the user told.
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Basic page"));
}

void TestWebView::killedRendererAnswersAtOnceAndRecovers()
{
    WebView web;
    web.setEvaluationTimeout(kNeverMeantToEnd);
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QVERIFY(killRenderer(web));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return 1")), QString());
    QCOMPARE_LT(clock.elapsed(), kAtOnce);

    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Basic page"));
}

void TestWebView::rendererKilledWhileWaiting()
{
    WebView web;
    web.setEvaluationTimeout(kNeverMeantToEnd);
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    const qint64 pid = web.page()->renderProcessPid();
    QTimer::singleShot(300, [pid] { ::kill(static_cast<pid_t>(pid), SIGKILL); });

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(web.EvaluateJavaScriptQEV(kSpin), QString());
    QCOMPARE_LT(clock.elapsed(), kAtOnce); // the wait ended with the renderer, not by timeout

    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("basic.html"))));
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return 5")), QStringLiteral("5"));
}

// A load started while a question waits: the question ends, no load event is raised inside the
// wait, and the new page answers afterwards.
void TestWebView::navigationWhileWaiting()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    bool insideWait = false;
    bool eventInsideWait = false;
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    connect(&web, &WebView::DocumentBegin, &web, [&] { eventInsideWait |= insideWait; });
    connect(&web, &WebView::DocumentComplete, &web, [&] { eventInsideWait |= insideWait; });
    QTimer::singleShot(100, &web,
                       [&] { web.LoadURL(fixtureUrl(QStringLiteral("basic.html")).toString()); });

    insideWait = true;
    web.EvaluateJavaScriptQEV(kBusy);
    insideWait = false;
    QVERIFY(!eventInsideWait);

    WAIT_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Basic page"));
}

void TestWebView::closeWhileWaiting()
{
    WebView web;
    web.setEvaluationTimeout(kNeverMeantToEnd);
    web.show();
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    QTimer::singleShot(200, &web, [&] { web.view()->close(); });

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(web.EvaluateJavaScriptQEV(kSpin), QString());
    QCOMPARE_LT(clock.elapsed(), kAtOnce); // the wait ended with the page, not by timeout

    clock.restart();
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return 1")), QString());
    QCOMPARE_LT(clock.elapsed(), kAtOnce);
}

// Deleted while the first chunk of a long list waits: the rest is answered empty, and nothing
// touches the dead view.
void TestWebView::destroyedWhileWaiting()
{
    auto* web = new WebView;
    web->setEvaluationTimeout(kNeverMeantToEnd);
    QVERIFY(loadPage(*web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    QPointer<WebView> alive(web);
    QTimer::singleShot(200, [web] { delete web; });

    QStringList bodies{kSpin};
    bodies += QStringList(20000, QStringLiteral("return 1")); // more than one round trip holds
    QElapsedTimer clock;
    clock.start();
    const QStringList answers = web->evaluate(bodies);
    QCOMPARE_LT(clock.elapsed(), kAtOnce);
    QVERIFY(alive.isNull());
    QCOMPARE(answers, QStringList(bodies.size()));
}

// A question that times out after the page moved to another site (and so another renderer) must
// not end the new renderer: the new page still answers.
void TestWebView::timeoutSparesTheNextSitesRenderer()
{
    QFile tricks(QStringLiteral(QUILMAR_FIXTURES "/page-tricks.html"));
    QVERIFY(tricks.open(QIODevice::ReadOnly));
    HttpServer server(tricks.readAll());
    WebView web;
    web.setEvaluationTimeout(1500ms);
    QVERIFY(loadPage(web, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()))));
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    QTimer::singleShot(100, &web, [&] {
        web.LoadURL(QStringLiteral("http://localhost:%1/other").arg(server.port()));
    });
    QCOMPARE(web.EvaluateJavaScriptQEV(kSpin), QString());
    WAIT_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return location.hostname")),
             QStringLiteral("localhost"));
}

// Page dialogs, raised by our own question or by the page's scripts, never open a box that
// would nest an event loop inside the wait.
void TestWebView::pageDialogsNeverBlock()
{
    WebView web;
    web.setEvaluationTimeout(kNeverMeantToEnd);
    web.show();
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("alert('x'); return confirm('y')")),
             QStringLiteral("false"));
    QCOMPARE(web.EvaluateJavaScriptQEV(QStringLiteral("return prompt('z', 'default')")), QString());
    QCOMPARE(web.EvaluateJavaScriptQEV(
                 QStringLiteral("document.dispatchEvent(new Event('nag')); return 'after'")),
             QStringLiteral("after"));
    QCOMPARE_LT(clock.elapsed(), kAtOnce);
}

void TestWebView::nestedEvaluationIsRefused()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    QStringList nested{QStringLiteral("not asked")};
    QTimer::singleShot(100, &web, [&] { nested = web.evaluate({QStringLiteral("return 1")}); });
    QCOMPARE(web.EvaluateJavaScriptQEV(kBusy), QStringLiteral("done"));
    QCOMPARE(nested, QStringList{QString()});
}

// The pump of a wait delivers every posted call; work posted through the view runs after the
// wait all the same, in order, and only while its context lives.
void TestWebView::postedWorkRunsAfterTheWait()
{
    WebView web;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("page-tricks.html"))));
    bool insideWait = false;
    QStringList ran;
    auto context = std::make_unique<QObject>();
    QTimer::singleShot(100, &web, [&] {
        web.post(&web, [&] { ran.append(insideWait ? "first inside" : "first"); });
        web.post(context.get(), [&] { ran.append("lost"); });
        web.post(&web, [&] { ran.append(insideWait ? "second inside" : "second"); });
        context.reset();
    });

    insideWait = true;
    QCOMPARE(web.EvaluateJavaScriptQEV(kBusy), QStringLiteral("done"));
    insideWait = false;
    QVERIFY(ran.isEmpty());
    WAIT_COMPARE(ran, (QStringList{"first", "second"}));
}

void TestWebView::newWindowsOpenInTheView_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QPoint>("click"); // null: no click
    QTest::addColumn<QString>("shown");
    QTest::newRow("link with a target") << "" << QPoint(20, 50) << "basic.html";
    QTest::newRow("window.open after a click") << "" << QPoint(20, 150) << "no-forms.html";
    QTest::newRow("window.open without a click") << "unasked" << QPoint() << "popups.html";
}

// There is one view: a window the page opens after the user's click shows there; a pop-up that
// the user did not ask for does not.
void TestWebView::newWindowsOpenInTheView()
{
    QFETCH(QString, fragment);
    QFETCH(QPoint, click);
    QFETCH(QString, shown);
    WebView web;
    web.resize(600, 400);
    web.show();
    QVERIFY(QTest::qWaitForWindowExposed(&web));
    QUrl page = fixtureUrl(QStringLiteral("popups.html"));
    if (!fragment.isEmpty())
        page.setFragment(fragment);
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    QVERIFY(loadPage(web, page));
    // Laid out, so that the click lands where the page shows its control.
    QCOMPARE(
        web.EvaluateJavaScriptQEV(QStringLiteral("return document.elementFromPoint(20, 150).id")),
        QStringLiteral("button"));
    if (!click.isNull())
        QTest::mouseClick(web.view()->focusProxy(), Qt::LeftButton, {}, click);

    if (click.isNull()) {
        Waits::pause(1000); // time for a pop-up to open, if it could
        QCOMPARE(complete.size(), 1);
    } else {
        WAIT_COMPARE_WITH_TIMEOUT(complete.size(), 2, 20000);
    }
    QCOMPARE(web.page()->url().adjusted(QUrl::RemoveFragment), fixtureUrl(shown));
}

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
