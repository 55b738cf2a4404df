// What Play must never do, on the real engine: act on a page of another site than the one its
// step belongs to, read a password field, or show a secret value the user typed for it; and the
// page rows it goes by keep no query values.
#include "engine/WebView.h"
#include "script/PageAddress.h"
#include "support/HttpServer.h"
#include "support/PageLoad.h"
#include "support/PlayedScript.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixtureText(const char* name)
{
    QFile file(fixtureUrl(QString::fromLatin1(name)).toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The login page of a site, whose form is sent to `next`.
QByteArray loginPage(const QString& next)
{
    return fixtureText("play-sites.html").replace("NEXT", next.toUtf8());
}

} // namespace

class TestPlaySafety : public QObject
{
    Q_OBJECT
private slots:
    void stepsActOnlyOnTheirSite();
    void passwordFieldsAreNeverRead();
    void secretValuesAreNamedNotShown();
    void pageRowsWithQueryValuesMatchTheirPage();
};

// A page that sends itself to another site with the same form between two steps receives none of
// the steps after it, the password least of all, also when play starts from that step.
void TestPlaySafety::stepsActOnlyOnTheirSite()
{
    HttpServer other(QByteArray{});
    HttpServer site(QByteArray{});
    other.addPage("/login.html", loginPage(other.url(u"/login.html"_s)));
    site.addPage("/login.html", loginPage(other.url(u"/login.html"_s)));
    const QString login = site.url(u"/login.html"_s);
    const QString otherSite = u"http://127.0.0.1:%1"_s.arg(other.port());
    const QString secret = u"s3cret-Pa55"_s;

    Played player;
    player.setTimeout(1);
    QVERIFY(loadPage(*player.window->web(), QUrl(login)));
    player.show(pageLine(login) + u'\n' +
                scriptLine("SetFormInputValue", u"\"login\""_s, u"\"user\""_s, u"\"ann\""_s) +
                scriptLine("ClickInput", u"\"login\""_s, u"\"next\""_s) +
                scriptLine("SetFormInputValue", u"\"login\""_s, u"\"password\""_s, u"$password"_s));
    player.give(0, secret);
    player.play();
    QVERIFY(player.ended());
    const QString moved =
        u"the page moved to %1 (another site) before step 3; the script's page is %2"_s.arg(
            otherSite, login);
    QCOMPARE(player.status->text(), u"Stopped at step 3 of 3: "_s + moved);
    QCOMPARE(checkColumn(player.list).at(3), u"failed: "_s + moved);
    WAIT_COMPARE(player.window->web()->page()->url().adjusted(QUrl::RemoveQuery),
                 QUrl(other.url(u"/login.html"_s)));
    QCOMPARE(player.pageText(u"return document.forms.login.elements.password.value"_s), QString());

    // Played from the password's step on the other site: the page row above still binds it.
    player.give(0, secret);
    player.fixture.showPage(MainWindow::ScriptPage);
    player.list->setCurrentItem(player.list->topLevelItem(3));
    QTest::mouseClick(player.tab->StepButton(), Qt::LeftButton);
    QVERIFY(player.ended());
    QCOMPARE(checkColumn(player.list).at(3), u"failed: "_s + moved);
    QCOMPARE(player.pageText(u"return document.forms.login.elements.password.value"_s), QString());
    QVERIFY(!player.shown().contains(secret));

    // A script without page rows belongs to the site where play started.
    QVERIFY(loadPage(*player.window->web(), QUrl(login)));
    player.show(scriptLine("ClickInput", u"\"login\""_s, u"\"next\""_s) +
                scriptLine("SetFormInputValue", u"\"login\""_s, u"\"user\""_s, u"\"ann\""_s));
    player.play();
    QVERIFY(player.ended());
    QCOMPARE(
        checkColumn(player.list).at(1),
        u"failed: the page moved to %1 (another site) before step 2; the script's page is %2"_s.arg(
            otherSite, login));
    QCOMPARE(player.pageText(u"return document.forms.login.elements.user.value"_s), QString());
}

// A step that reads a field that is, was or looks like a password field passes and reads
// nothing.
void TestPlaySafety::passwordFieldsAreNeverRead()
{
    Played player;
    player.setTimeout(1);
    QVERIFY(player.fixture.loadFixture("play-passwords.html"));
    const auto get = [](const char* field) {
        return scriptLine("GetFormInputValue", u"\"secrets\""_s,
                          u"\"%1\""_s.arg(QLatin1StringView(field)));
    };
    player.show(get("password") + get("masked") + get("remembered") +
                scriptLine("SetFormInputValue", u"\"secrets\""_s, u"\"plain\""_s, u"\"x\""_s) +
                get("shown") + get("plain"));
    player.play();
    QVERIFY(player.ended());
    QVERIFY2(player.status->text().startsWith(u"Played 6 of 6 steps"_s),
             qPrintable(player.status->text()));
    const QStringList checks = checkColumn(player.list);
    for (int row : {0, 1, 2, 4})
        QVERIFY2(checks[row].endsWith(u": (a password field: not read)"_s),
                 qPrintable(checks[row]));
    QVERIFY2(checks[5].endsWith(u": x"_s), qPrintable(checks[5]));
    QCOMPARE(player.pageText(u"return document.getElementById('shown').type"_s), u"text"_s);
    for (const QString& secret : {u"pw-one"_s, u"pw-two"_s, u"pw-three"_s, u"pw-four"_s})
        QVERIFY(!player.shown().contains(secret));
}

// What the user typed for a password's placeholder never shows in a reason, Check's or Play's:
// the reason names the variable. Another variable's value shows as before.
void TestPlaySafety::secretValuesAreNamedNotShown()
{
    Played player;
    player.setTimeout(1);
    QVERIFY(player.fixture.loadFixture("play-passwords.html"));
    const QString secret = u"s3cret-Pa55"_s;
    player.show(
        scriptLine("SetFormSelectValue", u"\"secrets\""_s, u"\"colour\""_s, u"$password"_s));
    player.give(0, secret);
    player.fixture.showPage(MainWindow::ScriptPage);
    QTest::mouseClick(player.tab->CheckScriptButton(), Qt::LeftButton);
    WAIT_COMPARE(checkColumn(player.list).at(0),
                 u"fails: no option has the value of $password (values: \"red\", \"blue\")"_s);
    player.play();
    QVERIFY(player.ended());
    QCOMPARE(checkColumn(player.list).at(0),
             u"failed: no option has the value of $password (values: \"red\", \"blue\")"_s);
    QVERIFY(!player.shown().contains(secret));

    player.show(scriptLine("SetFormSelectValue", u"\"secrets\""_s, u"\"colour\""_s, u"$Colour"_s));
    player.give(0, u"green"_s);
    player.play();
    QVERIFY(player.ended());
    QCOMPARE(checkColumn(player.list).at(0),
             u"failed: no option has the value \"green\" (values: \"red\", \"blue\")"_s);
}

// A page row read with the values of its query, or with characters that could disguise it, shows
// neither, and still stands for its page: Check checks its steps there and Play goes on at once.
void TestPlaySafety::pageRowsWithQueryValuesMatchTheirPage()
{
    Played player;
    player.setTimeout(1);
    const QUrl page(fixtureUrl(u"play-passwords.html"_s).toString() + u"?user=ann&pw=hunter2"_s);
    QVERIFY(loadPage(*player.window->web(), page));
    player.show(u"# Page: "_s + page.toString() + u'\n' +
                scriptLine("SetFormInputValue", u"\"secrets\""_s, u"\"plain\""_s, u"\"y\""_s));
    const QString row =
        player.list->topLevelItem(0)->text(0) + player.list->topLevelItem(0)->text(1);
    QVERIFY2(!row.contains(u"hunter2"_s) && row.contains(u"?\u2026"_s), qPrintable(row));
    player.fixture.showPage(MainWindow::ScriptPage);
    QTest::mouseClick(player.tab->CheckScriptButton(), Qt::LeftButton);
    WAIT_VERIFY2(checkColumn(player.list).at(1).startsWith(u"ok"_s),
                 qPrintable(checkColumn(player.list).join(u" | "_s)));
    player.play();
    QVERIFY(player.ended());
    QVERIFY2(player.status->text().startsWith(u"Played 1 of 1 steps"_s),
             qPrintable(player.status->text()));
    QVERIFY(!player.shown().contains(u"hunter2"_s));

    player.show(u"# Page: file:///tmp/evil\u202Elmth.html\n"_s);
    QCOMPARE(player.list->topLevelItem(0)->text(0), u"Page: file:///tmp/evil%E2%80%AElmth.html"_s);
}

QTEST_MAIN(TestPlaySafety)
#include "tst_playsafety.moc"
