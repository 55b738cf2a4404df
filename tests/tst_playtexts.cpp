// What Play says when a step's form or field never came, which variable keeps it from starting,
// and how it words a page's refusal: pure rules, without the engine.
#include "script/PlayTexts.h"
#include "script/ScriptReader.h"
#include "script/StepReasons.h"

#include <QTest>

using namespace Qt::StringLiterals;

// QFETCH and addColumn carry the struct through QVariant, which needs its type registered as a
// metatype.
Q_DECLARE_METATYPE(Missing)

class TestPlayTexts : public QObject
{
    Q_OBJECT
private slots:
    void notThere_data();
    void notThere();
    void missingValueNamesTheVariable();
    void refusalKeepsThePageMessageShort();
};

void TestPlayTexts::notThere_data()
{
    QTest::addColumn<Missing>("missing");
    QTest::addColumn<QString>("reason");
    const QString signup = u"form \"signup\""_s;
    // Thirty names, field0 to field29, are too many to be listed in a reason, so the rows using
    // them get a field count instead.
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << u"field%1"_s.arg(i);
    // Six names go in and four come out: the second "plan" and the empty name are dropped. The
    // count of 6 does not appear when the names are listed.
    QTest::newRow("few names, listed once each")
        << Missing{Reference::named(u"signup"_s),
                   Reference::named(u"email"_s),
                   signup,
                   {u"name"_s, u"mail"_s, u"plan"_s, u"plan"_s, u""_s, u"phone"_s},
                   6}
        << uR"(field "email" of form "signup" was not on the page after 5 s (the form has: name, mail, plan, phone))"_s;
    // The count in the text is the last member, 5000, not the 30 names given. "feild7" has two
    // letters swapped, near enough to suggest "field7".
    QTest::newRow("many names: the closest")
        << Missing{Reference::named(u"signup"_s), Reference::named(u"feild7"_s), signup, many, 5000}
        << uR"(field "feild7" of form "signup" was not on the page after 5 s (the form has 5000 fields; closest name: "field7"))"_s;
    QTest::newRow("many names, none close")
        << Missing{Reference::named(u"signup"_s), Reference::named(u"country"_s), signup, many, 30}
        << uR"(field "country" of form "signup" was not on the page after 5 s (the form has 30 fields))"_s;
    // A field sought by position gets no name suggestions, even though "email" is known, and a
    // count of 1 takes the singular "field".
    QTest::newRow("position beyond one field")
        << Missing{Reference::named(u"signup"_s), Reference::at(3), signup, {u"email"_s}, 1}
        << uR"(field 3 of form "signup" was not on the page after 5 s (the form has 1 field))"_s;
    // Without a form description the reason is about the form reference, and the field "email" is
    // left out.
    QTest::newRow("no forms at all")
        << Missing{Reference::at(0), Reference::named(u"email"_s), std::nullopt, {}, 0}
        << u"form 0 was not on the page after 5 s (the page has no forms)"_s;
}

void TestPlayTexts::notThere()
{
    QFETCH(Missing, missing);
    QFETCH(QString, reason);
    QCOMPARE(notThereReason(missing, std::chrono::seconds(5)), reason);
}

// Every variable and expression without a value in the rows played, each once, and none outside
// them.
void TestPlayTexts::missingValueNamesTheVariable()
{
    Script script;
    // The seven lines become rows 0 to 6. Each also holds $WebViewerRef, which must not be
    // reported as missing.
    script.setRows(
        readScript(uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "b"; "text" )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "c"; $email )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "d"; $Value )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "e"; $EMAIL )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "f"; $month & "/" & $year )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "g"; $name )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a"; "h"; Upper ( $name ) ))"_s)
            .rows);
    const QHash<QString, QString> email{{u"$email"_s, u"a@b.test"_s}};
    // The end row is exclusive: 0 to 2 covers rows 0 and 1, so $Value in row 2 is not named.
    QCOMPARE(missingValue(script, 0, 2, {}).value_or(QString()),
             u"the variable $email has no value: fill it in under the steps"_s);
    QCOMPARE(missingValue(script, 0, 3, email).value_or(QString()),
             u"the variable $Value has no value: fill it in under the steps"_s);
    // An expression is asked for as a whole, not as $month and $year separately.
    QCOMPARE(missingValue(script, 4, 5, email).value_or(QString()),
             u"the expression $month & \"/\" & $year has no value: fill it in under the steps"_s);
    // $EMAIL in row 3 counts as $email, so it is not repeated. Variables come before expressions,
    // although $name stands in a later row than the first expression.
    QCOMPARE(missingValue(script, 0, 7, {}).value_or(QString()),
             u"the variables $email, $Value and $name and the expressions $month & \"/\" & $year "
             u"and Upper ( $name ) have no values: fill them in under the steps"_s);
    QVERIFY(!missingValue(script, 0, 2, email));
}

// A page's message goes into the reason on one line, and a long one does not hide the rest.
void TestPlayTexts::refusalKeepsThePageMessageShort()
{
    const QString form = u"form \"signup\""_s;
    const QString field = invalidFieldWords({3, u"email"_s, u"email"_s}, true);
    QCOMPARE(unsentReason(form, field, u"  Fill\nthis in.\t"_s),
             uR"(the page refused to send form "signup": field "email": Fill this in.)"_s);
    // The words before the message take 55 characters; 199 of the x's and the ellipsis make up the
    // other 200, giving 255.
    const QString reason = unsentReason(form, field, QString(5000, u'x'));
    QCOMPARE(reason.size(), 255);
    QVERIFY(reason.endsWith(u"xx\u2026"_s));
    // With false, the field's words also carry its position and a bracketed part.
    QCOMPARE(unsentReason(form, invalidFieldWords({3, u"email"_s, u"email"_s}, false), u"No."_s),
             uR"(the page refused to send form "signup": field 3 "email" (email): No.)"_s);
}

QTEST_APPLESS_MAIN(TestPlayTexts)
#include "tst_playtexts.moc"
