// The rule that tells a changed field, without the engine: which facts count, and when a field
// reached is not the one the step saw.
#include "script/FieldChange.h"

#include <QTest>

using namespace Qt::StringLiterals;

// QTest passes table cells through Qt's meta-type system, so addColumn and QFETCH need SeenField
// known there.
Q_DECLARE_METATYPE(SeenField)

namespace {

// Sets just the four facts most rows use; a row that needs a placeholder or a value adds it
// through with().
SeenField field(const QString& name, const QString& type, const QString& id = {},
                const QString& label = {})
{
    SeenField seen;
    seen.name = name;
    seen.type = type;
    seen.id = id;
    seen.label = label;
    return seen;
}

// Takes the field by value, so a shared base such as email stays as it was and can stand on both
// sides of a row.
template <class Change> SeenField with(SeenField seen, Change change)
{
    change(seen);
    return seen;
}

} // namespace

class TestFieldChange : public QObject
{
    Q_OBJECT
private slots:
    void changedOrNot_data();
    void changedOrNot();
};

void TestFieldChange::changedOrNot_data()
{
    QTest::addColumn<SeenField>("seen");
    QTest::addColumn<SeenField>("reached");
    QTest::addColumn<bool>("byName");        // the step reached its field by its name
    QTest::addColumn<bool>("anotherAgrees"); // another field of the page is the one it saw
    QTest::addColumn<bool>("changed");

    const SeenField email = field(u"email"_s, u"text"_s, u"user-email"_s, u"E-mail"_s);
    QTest::newRow("the same in every fact") << email << email << true << false << false;
    // The type decides alone: name, id and label all still agree here, and the field counts as
    // changed.
    QTest::newRow("another type") << email << with(email, [](SeenField& f) { f.type = u"email"_s; })
                                  << true << false << true;
    const SeenField password = field(u"pw"_s, u"password"_s, u"pw"_s, u"Password"_s);
    QTest::newRow("a password field that shows its text")
        << password << with(password, [](SeenField& f) { f.type = u"text"_s; }) << true << false
        << true;
    // Reached by name, so the equal name proves nothing; City against Town leaves no fact that
    // agrees.
    QTest::newRow("its one fact changed")
        << field(u"city"_s, u"text"_s, {}, u"City"_s) << field(u"city"_s, u"text"_s, {}, u"Town"_s)
        << true << false << true;
    // The id user-email still agrees, which outweighs the new label as long as no other field fits
    // better.
    QTest::newRow("its label changed, its id kept")
        << email << with(email, [](SeenField& f) { f.label = u"Your e-mail"_s; }) << true << false
        << false;
    // The same pair as in the row before; only anotherAgrees differs, and it alone turns the
    // result.
    QTest::newRow("... while another field agrees in every fact")
        << email << with(email, [](SeenField& f) { f.label = u"Your e-mail"_s; }) << true << true
        << true;
    // A fact empty on the seen side does not count against the field; the label E-mail still
    // agrees.
    QTest::newRow("an id it gained, its label kept")
        << field(u"email"_s, u"text"_s, {}, u"E-mail"_s) << email << true << false << false;
    QTest::newRow("no facts on either side, by name")
        << field(u"q"_s, u"text"_s) << field(u"q"_s, u"text"_s) << true << false << false;
    // The names q and Q differ only in case and must pass as the same name.
    QTest::newRow("by position, only the name tells, and it agrees")
        << field(u"q"_s, u"text"_s) << field(u"Q"_s, u"text"_s) << false << false << false;
    QTest::newRow("by position, a named field where an unnamed one was")
        << with(field({}, u"textarea"_s), [](SeenField& f) { f.placeholder = u"Message"_s; })
        << field(u"subject"_s, u"textarea"_s) << false << false << true;
    QTest::newRow("by position, a labelled unnamed field where another was")
        << with(field({}, u"text"_s), [](SeenField& f) { f.placeholder = u"Nickname"_s; })
        << field({}, u"text"_s, {}, u"Subject"_s) << false << false << true;
    const SeenField pro = with(field(u"plan"_s, u"radio"_s, u"plan-pro"_s, u"Pro"_s),
                               [](SeenField& f) { f.value = u"pro"_s; });
    // Buttons of one group share the name plan, so that agreement must not hide that id, label and
    // value all differ.
    QTest::newRow("a radio button by position, now its group's new first button")
        << pro
        << with(field(u"plan"_s, u"radio"_s, u"plan-free"_s, u"Free"_s),
                [](SeenField& f) { f.value = u"free"_s; })
        << false << false << true;
    // Here id and value still agree, so one new label is not enough.
    QTest::newRow("a radio button by position, only its label changed")
        << pro << with(pro, [](SeenField& f) { f.label = u"Pro plan"_s; }) << false << false
        << false;
}

void TestFieldChange::changedOrNot()
{
    QFETCH(SeenField, seen);
    QFETCH(SeenField, reached);
    QFETCH(bool, byName);
    QFETCH(bool, anotherAgrees);
    QFETCH(bool, changed);
    const std::optional<QString> reason = changeReason(seen, reached, byName, anotherAgrees);
    // The reason doubles as the failure message; value_or covers the row that expected a change
    // and got none.
    QVERIFY2(reason.has_value() == changed, qPrintable(reason.value_or(u"not changed"_s)));
    // A field the rule cannot call changed agrees in every fact, or differs in facts that count
    // while some agree.
    if (!changed && !agreesWithSeen(seen, reached, byName))
        QVERIFY(compareFacts(seen, reached, byName).agreeing > 0);
}

// The rule needs no widgets or page, so a plain QCoreApplication is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestFieldChange)
#include "tst_fieldchange.moc"
