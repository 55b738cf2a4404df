// The values a script takes, in the real window on a payment form: a script written by hand with
// comments and a value the host calculates is read as the host reads it; Check says which steps
// need a value, text fields and lists alike, and counts them apart; Play names every missing
// value at once, asks for an expression as one value (masked when it uses a secret) and plays
// what the user typed for it.
#include "script/PageAddress.h"
#include "support/PageLoad.h"
#include "support/PlayedScript.h"
#include "support/Waits.h"
#include "window/MainWindow.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int ValueColumn = 3;

const QString kExpiry = uR"($month & "/" & $year)"_s;
const QString kPin = u"Left ( $password ; 8 )"_s;

// Written as a host user writes: steps commented out, a comment between two arguments, an
// expression over two lines with a comment in it; the last step names an option the list lacks.
QString scriptText()
{
    return u"# Page: "_s + pageRowAddress(fixtureUrl(u"script-values.html"_s)) + uR"(
// QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "payment"; "holder"; "commented out" )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "payment"; /* the card's */ "holder"; $holder )
QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "payment"; "country"; $country )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "payment"; "expiry";
     $month & "/" // two digits each
     & $year )
/* QEV( "WebView.ClickInput" ; $WebViewerRef; "payment"; "gone" ) */
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "payment"; "pin"; Left ( $password ; 8 ) )
QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "payment"; "country"; "DK" )
)"_s;
}

QStringList column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

} // namespace

class TestScriptValues : public QObject
{
    Q_OBJECT
private slots:
    void checkAndPlayAgreeOnValues();
};

void TestScriptValues::checkAndPlayAgreeOnValues()
{
    Played played;
    QVERIFY(played.fixture.loadFixture("script-values.html"));
    played.fixture.showPage(MainWindow::ScriptPage);
    played.show(scriptText());
    QCOMPARE(played.list->topLevelItemCount(), 6); // the page row and five steps
    QCOMPARE(column(played.list, ValueColumn),
             (QStringList{QString(), u"$holder"_s, u"$country"_s, kExpiry, kPin, u"\"DK\""_s}));

    const auto check = [&played] {
        played.window->findChild<QPushButton*>(u"CheckScriptButton"_s)->click();
        return checkColumn(played.list);
    };
    QCOMPARE(
        check(),
        (QStringList{QString(), u"needs a value for $holder"_s, u"needs a value for $country"_s,
                     u"needs a value for "_s + kExpiry, u"needs a value for "_s + kPin,
                     u"fails: no option has the value \"DK\" (values: \"\", \"NO\", \"SE\")"_s}));
    QCOMPARE(played.status->text(),
             u"5 steps on this page: 0 ok, 0 fragile, 1 fails, 4 need a value"_s);

    played.play();
    QCOMPARE(played.status->text(),
             u"Play did not start: the variables $holder and $country and the expressions "_s +
                 kExpiry + u" and "_s + kPin + u" have no values: fill them in under the steps"_s);

    // Each expression is asked for under its own text; the one using a password, masked.
    QTreeWidget* values = played.tab->ValueList();
    QCOMPARE(column(values, 0), (QStringList{u"$holder"_s, u"$country"_s, kExpiry, kPin}));
    values->editItem(values->topLevelItem(3), 1);
    auto* typed = values->findChild<QLineEdit*>();
    QVERIFY(typed);
    QCOMPARE(typed->echoMode(), QLineEdit::Password);
    QTest::keyClick(typed, Qt::Key_Escape);
    WAIT_VERIFY(!values->findChild<QLineEdit*>());
    played.give(0, u"Ann"_s);
    played.give(1, u"NO"_s);
    played.give(2, u"05/27"_s);
    const QString pin = u"4321"_s;
    played.give(3, pin);

    const QStringList checked = check();
    for (int row = 1; row <= 4; ++row)
        QVERIFY2(checked[row].startsWith(u"ok — form 0 \"payment\""_s), qPrintable(checked[row]));
    QCOMPARE(played.status->text(), u"5 steps on this page: 4 ok, 0 fragile, 1 fails"_s);

    played.tab->document().remove({5});
    played.play();
    QVERIFY(played.ended());
    QVERIFY2(played.status->text().startsWith(u"Played 4 of 4 steps"_s),
             qPrintable(played.status->text()));
    QCOMPARE(played.pageText(u"var e = document.forms.payment.elements;"
                             u"return [e.holder.value, e.country.value, e.expiry.value, "
                             u"e.pin.value].join('|')"_s),
             u"Ann|NO|05/27|"_s + pin);
    QVERIFY(!played.shown().contains(pin));
}

QTEST_MAIN(TestScriptValues)
#include "tst_scriptvalues.moc"
