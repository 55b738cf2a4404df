// A step's result as words: every verdict's status as the Check column shows it, and the reason
// the reports give, which is the status after its verdict's words.
#include "script/StepResult.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The table's column and QFETCH carry a StepResult through Qt's meta-type system, which this
// declares it to. The macro specialises a Qt template, so it stays at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(StepResult)

namespace {

// Takes the result by value, so a row can wrap a resultOf() call in place. The words bring their
// own leading dash: the expected texts append them with nothing in between.
StepResult withFix(StepResult result, const QString& words)
{
    result.fixWords = words;
    return result;
}

// Leaving out the value read keeps the optional empty, and the text then ends at the time: "passed
// (12 ms)", against "passed (3 ms): Ann".
StepResult passed(std::chrono::milliseconds took, std::optional<QString> read = {})
{
    StepResult result = resultOf(Verdict::Passed);
    result.took = took;
    result.valueRead = std::move(read);
    return result;
}

} // namespace

class TestStepResult : public QObject
{
    Q_OBJECT
private slots:
    void wordsOfEveryVerdict_data();
    void wordsOfEveryVerdict();
    void whatHoldsARunUp();
};

void TestStepResult::wordsOfEveryVerdict_data()
{
    QTest::addColumn<StepResult>("result");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    const QString reached = u"form 0 \"signup\", field 1 \"email\" (text)"_s;
    const QString fix = u" \u2014 fix: \"email\" (same id)"_s;
    QTest::newRow("ok") << resultOf(Verdict::Ok, reached) << u"ok \u2014 "_s + reached << reached;
    QTest::newRow("ok by position") << resultOf(Verdict::OkByPosition, reached)
                                    << u"ok (by position) \u2014 "_s + reached << reached;
    QTest::newRow("fragile") << withFix(resultOf(Verdict::Fragile, reached + u": by position"_s),
                                        fix)
                             << u"fragile \u2014 "_s + reached + u": by position"_s + fix
                             << reached + u": by position"_s + fix;
    QTest::newRow("changed") << resultOf(Verdict::Changed, u"it now reaches field 0"_s)
                             << u"changed: it now reaches field 0"_s << u"it now reaches field 0"_s;
    QTest::newRow("fails, with why no fix")
        << withFix(resultOf(Verdict::Fails, u"no field \"mail\""_s), u" \u2014 no safe fix: x"_s)
        << u"fails: no field \"mail\" \u2014 no safe fix: x"_s
        << u"no field \"mail\" \u2014 no safe fix: x"_s;
    // The detail is the bare variable name. The word "for" belongs to both texts, though the row
    // never passes it in.
    QTest::newRow("needs a value") << resultOf(Verdict::NeedsValue, u"$email"_s)
                                   << u"needs a value for $email"_s << u"for $email"_s;
    QTest::newRow("not checked, on another page")
        << resultOf(Verdict::NotChecked, u"on https://a.test/"_s)
        << u"not checked: on https://a.test/"_s << u"on https://a.test/"_s;
    // With no detail the status is the verdict's words alone, with no colon or dash left hanging,
    // and the reason is empty.
    QTest::newRow("not checked") << resultOf(Verdict::NotChecked) << u"not checked"_s << QString();
    QTest::newRow("passed") << passed(12ms) << u"passed (12 ms)"_s << u"(12 ms)"_s;
    QTest::newRow("passed, reading")
        << passed(3ms, u"Ann"_s) << u"passed (3 ms): Ann"_s << u"(3 ms): Ann"_s;
    QTest::newRow("failed") << resultOf(Verdict::Failed, u"the field is disabled"_s)
                            << u"failed: the field is disabled"_s << u"the field is disabled"_s;
    QTest::newRow("not played") << resultOf(Verdict::NotPlayed) << u"not played"_s << QString();
}

void TestStepResult::wordsOfEveryVerdict()
{
    QFETCH(StepResult, result);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QCOMPARE(statusText(result), status);
    QCOMPARE(reasonText(result), reason);
    // Ties the row's literal to verdictWords(), which the two comparisons above don't call: "ok
    // (by position) — ..." has to begin with the words for OkByPosition.
    QVERIFY(status.startsWith(verdictWords(result.verdict)));
}

void TestStepResult::whatHoldsARunUp()
{
    // These verdicts fail a run whatever the second argument is.
    for (const Verdict verdict : {Verdict::Fails, Verdict::Changed, Verdict::Failed}) {
        QVERIFY(failsRun(verdict, false));
        QVERIFY(failsRun(verdict, true));
    }
    // Fragile is the one verdict here whose answer turns on the second argument.
    QVERIFY(!failsRun(Verdict::Fragile, false));
    QVERIFY(failsRun(Verdict::Fragile, true));
    // Checked with true, the setting under which even Fragile fails a run.
    for (const Verdict verdict : {Verdict::Ok, Verdict::OkByPosition, Verdict::NeedsValue,
                                  Verdict::NotChecked, Verdict::Passed, Verdict::NotPlayed})
        QVERIFY(!failsRun(verdict, true));
}

QTEST_GUILESS_MAIN(TestStepResult)
#include "tst_stepresult.moc"
