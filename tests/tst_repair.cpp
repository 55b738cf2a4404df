// Check on a page that changed since the steps saw it, on the real engine: each step that now
// reaches another field, or none, offers the fix the evidence makes safe or says why there is
// none; the fixed script checks ok and plays.
#include "play/ScriptPlayer.h"
#include "script/ScriptDocument.h"
#include "script/ScriptReader.h"
#include "support/ModalAnswers.h"
#include "support/PlayedScript.h"
#include "support/PopupMenus.h"
#include "support/Waits.h"
#include "window/FixAllDialog.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Checks a script on one page, loads an altered page and checks or plays it again, then compares
// the Check column, the document's fixes and the page's own field values with what is expected.
// All tests share one window and its script tab, so each starts by loading its own page and
// replacing the rows. Order carries the meaning: a step keeps what it saw only from a Check on the
// earlier page, and without that evidence the second Check has just the line's own names and
// positions to go by. The table-driven tests take their cases from the function of the same name
// ending in _data.
const QString kBefore = u"changed-before.html"_s;

} // namespace

class TestRepair : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void changedPage_data();
    void changedPage();
    void noFixCrossesOver_data();
    void noFixCrossesOver();
    void acceptTakesTheFieldAsItIsNow();
    void pastedSteps();
    void playShowsTheFixItStoppedFor_data();
    void playShowsTheFixItStoppedFor();

private:
    // Shows `script` on the page `before`, checks it there so that its steps keep what they saw,
    // loads `changed` and checks again.
    void checkOnChangedPage(const QString& script, const QString& before, const QString& changed);
    // Presses the tab's real Check button. Callers read checks() directly afterwards without
    // waiting, so they rely on the results being in the list when this returns.
    void check();
    bool load(const QString& page);
    // Reaches through m_played, so it may be used only between initTestCase and cleanupTestCase.
    ScriptDocument& document() { return m_played->tab->document(); }
    // Reads the list anew at each call. A QStringList kept from an earlier call does not follow a
    // later Check or Play.
    QStringList checks() const { return checkColumn(m_played->list); }
    // The one window for all tests, with its page, list and status. Null before initTestCase and
    // after cleanupTestCase; when initTestCase fails, Qt Test runs none of the tests, so they do
    // not meet the null pointer.
    std::unique_ptr<Played> m_played;
};

void TestRepair::initTestCase()
{
    m_played = std::make_unique<Played>();
    QVERIFY(QTest::qWaitForWindowActive(m_played->window));
}

void TestRepair::cleanupTestCase()
{
    m_played.reset();
}

void TestRepair::check()
{
    // The script page comes to the front first, because the click is a simulated mouse event and
    // needs its button showing.
    m_played->fixture.showPage(MainWindow::ScriptPage);
    QTest::mouseClick(m_played->tab->CheckScriptButton(), Qt::LeftButton);
}

bool TestRepair::load(const QString& page)
{
    // The temporary byte array lives until the call has returned, which is as long as the pointer
    // is needed. Page names must therefore fit Latin-1.
    return m_played->fixture.loadFixture(page.toLatin1().constData());
}

// The rows are set once and stay in the document across both loads; that is how evidence from
// `before` is still there when the step is checked on `changed`.
void TestRepair::checkOnChangedPage(const QString& script, const QString& before,
                                    const QString& changed)
{
    QVERIFY(load(before));
    document().setRows(readScript(script).rows);
    check();
    // A step that failed here would bring no usable evidence to the second page, and the case
    // would test something else. "fragile" is accepted because such a step still reaches its
    // field, as position 1 does in pastedSteps.
    for (const QString& text : checks())
        QVERIFY2(text.startsWith(u"ok"_s) || text.startsWith(u"fragile"_s), qPrintable(text));
    QVERIFY(load(changed));
    check();
}

// An empty "offered" sends changedPage down its no-fix branch, where the two probe columns stay
// unused. "evidence" then holds the reason for the refusal instead of the fix's grounds. Values
// are streamed in the order of the columns, so a new column needs a value at the same place in
// each row.
void TestRepair::changedPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("verdict");  // how the Check column starts
    QTest::addColumn<QString>("offered");  // the fixed line; empty when none is offered
    QTest::addColumn<QString>("evidence"); // the fix's evidence, or why there is none
    QTest::addColumn<QString>("probe");    // what the page says once the fixed step played
    QTest::addColumn<QString>("probed");

    // scriptLine ends its text with a newline, while a single snippet has none; hence the
    // trimmed() on the expected lines below.
    const QString email =
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"ann@example.test\""_s);
    // Finds the field by its id, which stays the same in the rows that use this probe, so it works
    // after the field's name or its form's name has changed.
    const QString emailValue = u"return document.getElementById('user-email').value"_s;
    QTest::newRow("renamed, label and id kept")
        << u"changed-renamed.html"_s << email << u"fails: no field named \"email\""_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"user_email\""_s,
                      u"\"ann@example.test\""_s)
               .trimmed()
        << u"same label \"E-mail\", same id, same position"_s << emailValue
        << u"ann@example.test"_s;
    // Radio buttons of one group share their name, so "plan" alone cannot tell them apart. Label
    // and value do: "Pro" moved from position 4 to 5, and the fix stays a position. "same
    // position" is missing from the evidence for that reason.
    QTest::newRow("inserted above a radio button by position")
        << u"changed-inserted.html"_s
        << scriptLine("SetFormInputChecked", u"\"signup\""_s, u"4"_s, u"1"_s)
        << u"changed: it now reaches field 4 \"plan\" (radio), it saw \"plan\" (label \"Pro\")"_s
        << scriptLine("SetFormInputChecked", u"\"signup\""_s, u"5"_s, u"1"_s).trimmed()
        << u"same name, same label \"Pro\", same value \"pro\""_s
        << u"return String(document.querySelector('[value=pro]').checked)"_s << u"true"_s;
    // With no name to switch to, the fix can only move the position, from 6 to 7. Label and id
    // carry the match.
    QTest::newRow("inserted above an unnamed field by position")
        << u"changed-inserted.html"_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"6"_s, u"\"Lee\""_s)
        << u"changed: it now reaches field 6 \"city\" (text), it saw a field (text) (label "
           u"\"Nickname\")"_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"7"_s, u"\"Lee\""_s).trimmed()
        << u"same label \"Nickname\", same id; it has no name, so the browser does not send it "
           u"with its form"_s
        << u"return document.getElementById('nick').value"_s << u"Lee"_s;
    // Only the form argument changes here, from "signup" to "join"; the field argument keeps
    // "email".
    QTest::newRow("renamed form") << u"changed-form.html"_s << email
                                  << u"fails: no form named \"signup\""_s
                                  << scriptLine("SetFormInputValue", u"\"join\""_s, u"\"email\""_s,
                                                u"\"ann@example.test\""_s)
                                         .trimmed()
                                  << u"same name, same label \"E-mail\", same id, same position"_s
                                  << emailValue << u"ann@example.test"_s;
    // The field itself is unchanged, so the fix rewrites the third argument. The visible text
    // "Germany" links the old value "de" to the new one, "DEU".
    QTest::newRow("option value changed, its text kept")
        << u"changed-option.html"_s
        << scriptLine("SetFormSelectValue", u"\"signup\""_s, u"\"country\""_s, u"\"de\""_s)
        << u"fails: no option has the value \"de\""_s
        << scriptLine("SetFormSelectValue", u"\"signup\""_s, u"\"country\""_s, u"\"DEU\""_s)
               .trimmed()
        << u"same name, same label \"Country\", same id, same option text \"Germany\", same "
           u"position"_s
        << u"return document.getElementById('country').value"_s << u"DEU"_s;
    // The name still exists but no longer singles out one field, so the fix goes from the name
    // "email" to position 0.
    QTest::newRow("twin of the same name")
        << u"changed-twin.html"_s << email << u"fails: the name \"email\" is shared"_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"0"_s, u"\"ann@example.test\""_s)
               .trimmed()
        << u"same name, same label \"E-mail\", same id, same position"_s << emailValue
        << u"ann@example.test"_s;

    // Nothing offered: the text says why.
    QTest::newRow("field removed")
        << u"changed-removed.html"_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"city\""_s, u"\"Paris\""_s)
        << u"fails: no field named \"city\""_s << QString()
        << u"no field agrees with what the step saw"_s << QString() << QString();
    // A matching label is not enough when the best candidate is hidden. It is named in the reason
    // but not offered.
    QTest::newRow("hidden twin with the same label")
        << u"changed-hidden.html"_s << email << u"fails: no field named \"email\""_s << QString()
        << u"the field that fits best is hidden: 1 \"email_copy\""_s << QString() << QString();
    QTest::newRow("renamed, nothing else kept")
        << u"changed-nothing.html"_s << email << u"fails: no field named \"email\""_s << QString()
        << u"no field agrees with what the step saw"_s << QString() << QString();
}

// Follows one case to its end: verdict and fix after the page changed, then the fix applied,
// checked, played and confirmed by the page itself.
void TestRepair::changedPage()
{
    QFETCH(QString, page);
    QFETCH(QString, step);
    QFETCH(QString, verdict);
    QFETCH(QString, offered);
    QFETCH(QString, evidence);
    QFETCH(QString, probe);
    QFETCH(QString, probed);

    checkOnChangedPage(step, kBefore, page);
    const QString text = checks().value(0);
    QVERIFY2(text.startsWith(verdict), qPrintable(text));
    const auto& fixes = document().fixes();
    // Taken as a copy, since `fixes` refers to the document's own list and the fix is still needed
    // for applyFixes below. An empty list counts the same as an empty entry for the row.
    const std::optional<StepFix> fix = fixes.empty() ? std::nullopt : fixes.front();
    if (offered.isEmpty()) {
        QVERIFY2(!fix, qPrintable(fix ? snippetOf(fix->step) : QString()));
        QVERIFY2(text.endsWith(u" — no safe fix: "_s + evidence), qPrintable(text));
        return;
    }
    QVERIFY2(fix, qPrintable(text));
    QCOMPARE(snippetOf(fix->step), offered);
    QCOMPARE(fix->evidence, evidence);
    // The column must give the same grounds as the fix object, in brackets at the very end, for
    // example (same label "E-mail", same id, same position).
    QVERIFY2(text.contains(u" — fix: "_s) && text.endsWith(u" ("_s + evidence + u')'),
             qPrintable(text));
    // Only a step that reaches another field counts as changed in the status line; the "fails"
    // cases have no such ending to compare.
    if (verdict.startsWith(u"changed"_s))
        QVERIFY2(m_played->status->text().endsWith(u", 1 changed"_s),
                 qPrintable(m_played->status->text()));

    // Each pair is a row index and the fix for that row; the script has the single row 0. The
    // comparison after it covers the whole script, so an extra or altered line would show.
    document().applyFixes({{0, *fix}});
    QCOMPARE(document().script().snippets().trimmed(), offered);
    check();
    QVERIFY2(checks().value(0).startsWith(u"ok"_s), qPrintable(checks().value(0)));
    m_played->play();
    QVERIFY(m_played->ended());
    QVERIFY2(checks().value(0).startsWith(u"passed ("_s), qPrintable(checks().value(0)));
    // "passed" is the player's word; the probe asks the page, so a fix that set the wrong field
    // would still be caught.
    QCOMPARE(m_played->pageText(probe), probed);
}

// Each case has a candidate or a new value that would fit, and one rule that forbids it. The
// reason text is compared to its end, including the position and name of the refused field.
void TestRepair::noFixCrossesOver_data()
{
    QTest::addColumn<QString>("before"); // where the step saw its field; empty: it saw nothing
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("verdict"); // how the Check column starts
    QTest::addColumn<QString>("reason");  // why no fix is safe

    // The line carries only the variable; noFixCrossesOver hands over its value separately.
    const QString password =
        scriptLine("SetFormInputValue", u"\"login\""_s, u"\"pw\""_s, u"$password"_s);
    // The name "pw" still matches, so this is "changed" and not "fails": the type of the field is
    // what rules out the fix.
    QTest::newRow("a password field that shows its text now")
        << u"changed-login-before.html"_s << u"changed-login-shown.html"_s << password
        << u"changed: "_s
        << u"the field that fits best is no password field, and a password never goes into a "
           u"field that shows it: 1 \"pw\""_s;
    // Nothing was seen earlier, so only the closeness of "pw" to "pwd" suggests a field. The
    // password rule holds for that weaker match too.
    QTest::newRow("a password onto the closest name, seen nothing")
        << QString() << u"changed-login-swapped.html"_s << password
        << u"fails: no field named \"pw\""_s
        << u"the field that fits best is no password field, and a password never goes into a "
           u"field that shows it: 1 \"pwd\""_s;
    // The reverse direction: field 0 "account" keeps label and id but is a password field now, and
    // the step writes a plain value.
    QTest::newRow("a plain value onto a password field with its label and id")
        << u"changed-login-before.html"_s << u"changed-login-swapped.html"_s
        << scriptLine("SetFormInputValue", u"\"login\""_s, u"\"user\""_s, u"\"ann\""_s)
        << u"fails: no field named \"user\""_s
        << u"the field that fits best is a password field, and the step's value is no password: "
           u"0 \"account\""_s;
    // Two forms hold a field named "email". The fix may not move the step from "signup" to form 1
    // "comments", even though the field there fits best.
    QTest::newRow("its field cannot be set now, another form has one of its name")
        << kBefore << u"changed-email-type.html"_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s, u"\"ann\""_s)
        << u"changed: it now reaches field 0 \"email\" (email)"_s
        << u"the field that fits best, 0 \"email\", is in form 1 \"comments\", which is not the "
           u"step's form"_s;
    // The fix would have to write the option's new value into the script, and that value holds a
    // character a script line cannot carry.
    QTest::newRow("an option value with a direction mark")
        << kBefore << u"changed-option-bidi.html"_s
        << scriptLine("SetFormSelectValue", u"\"signup\""_s, u"\"country\""_s, u"\"fr\""_s)
        << u"fails: "_s
        << u"the page's new name or value holds a line break, an invisible or a direction "
           u"character, which one line of a script cannot carry"_s;
}

// No fix takes a password into a field that shows it, a plain value into a password field, a step
// into a form it never saw, or a text into the script that one line of it cannot carry; Play
// leaves such a step's field alone.
void TestRepair::noFixCrossesOver()
{
    QFETCH(QString, before);
    QFETCH(QString, page);
    QFETCH(QString, step);
    QFETCH(QString, verdict);
    QFETCH(QString, reason);

    // A case without a "before" page goes straight to the final page, so its step is checked with
    // no evidence.
    QVERIFY(load(before.isEmpty() ? page : before));
    document().setRows(readScript(step).rows);
    // Given before the first Check and tied to row 0. The same text is searched for in the page's
    // fields at the end.
    if (step.contains(u"$password"_s))
        m_played->give(0, u"s3cret"_s);
    if (!before.isEmpty()) { // the step sees its field there
        check();
        QVERIFY2(checks().value(0).startsWith(u"ok"_s), qPrintable(checks().value(0)));
        QVERIFY(load(page));
    }
    check();
    const QString text = checks().value(0);
    QVERIFY2(text.startsWith(verdict), qPrintable(text));
    QVERIFY2(text.endsWith(u" \u2014 no safe fix: "_s + reason), qPrintable(text));
    // Both forms of "no fix" are accepted: no list at all, or an empty entry for the row.
    const auto& fixes = document().fixes();
    QVERIFY(fixes.empty() || !fixes.front());

    m_played->setTimeout(1); // a step whose field is gone waits for it that long
    m_played->play();
    const bool ended = m_played->ended();
    // Restored before `ended` is verified: a failing QVERIFY returns at once, and the short
    // timeout would stay on the shared window for the tests that follow.
    m_played->setTimeout(int(ScriptPlayer::DefaultStepTimeout.count()));
    QVERIFY(ended);
    const QString played = checks().value(0);
    // Play words a missing field as "failed" and a field that differs from the evidence as
    // "changed"; either way the step must not have passed.
    QVERIFY2(played.startsWith(u"failed: "_s) || played.startsWith(u"changed: "_s),
             qPrintable(played));
    QVERIFY2(!played.contains(u" \u2014 fix: "_s), qPrintable(played));
    // Joins the values of all inputs and selects with a bar, so a value typed into a neighbouring
    // field is found as well. The pages must not hold "ann" in a field of their own, or the test
    // fails without any step having typed.
    const QString typed = m_played->pageText(
        u"return Array.from(document.querySelectorAll('input, select')).map(function (e) {"
        u" return e.value; }).join('|')"_s);
    QVERIFY2(!typed.contains(u"s3cret"_s) && !typed.contains(u"ann"_s), qPrintable(typed));
}

// A change of the site the user meant, which no fix may follow: Fix All lists the changed step
// unticked, and OK leaves it; Accept on its menu keeps its line and takes the field as it is now
// as what it saw, and the step checks ok.
void TestRepair::acceptTakesTheFieldAsItIsNow()
{
    const QString step =
        scriptLine("SetFormInputValue", u"\"login\""_s, u"\"pw\""_s, u"$password"_s);
    QVERIFY(load(u"changed-login-before.html"_s));
    document().setRows(readScript(step).rows);
    m_played->give(0, u"s3cret"_s);
    check();
    QVERIFY2(checks().value(0).startsWith(u"ok"_s), qPrintable(checks().value(0)));
    // A copy, so that it can be compared after Fix All has closed. std::get throws if row 0 is not
    // a step row.
    const std::optional<StepEvidence> sawBefore = std::get<StepRow>(document().rows()[0]).seen;
    QVERIFY(sawBefore);
    QVERIFY(load(u"changed-login-shown.html"_s));
    check();
    QVERIFY2(checks().value(0).startsWith(u"changed: "_s), qPrintable(checks().value(0)));

    QStringList listed;
    ModalAnswers answers;
    // Queued before the button is clicked, because the dialog is modal and has to be answered
    // while click() is still running. `listed` is captured by reference and read as soon as
    // click() returns.
    answers.answers << [&listed](QDialog* modal) {
        auto* dialog = qobject_cast<FixAllDialog*>(modal);
        QTreeWidget* list = dialog ? dialog->FixList() : nullptr;
        // Column 1 holds the text of the proposal. A ticked item gets a suffix, so the plain
        // expected entry also proves that the item was unticked. With another kind of dialog the
        // list stays empty and the comparison fails.
        for (int at = 0; list && at < list->topLevelItemCount(); ++at)
            listed << list->topLevelItem(at)->text(1) +
                          (list->topLevelItem(at)->checkState(0) == Qt::Checked ? u" (ticked)"_s
                                                                                : QString());
        if (dialog)
            dialog->FixAllButtons()->button(QDialogButtonBox::Ok)->click();
    };
    QVERIFY(m_played->tab->FixAllButton()->isEnabled());
    m_played->tab->FixAllButton()->click();
    QCOMPARE(listed, QStringList{u"accept the field as it is now"_s});
    // OK with nothing ticked must leave the evidence as it was on the first page.
    QCOMPARE(std::get<StepRow>(document().rows()[0]).seen, sawBefore);

    QTreeWidget* list = m_played->list;
    list->setCurrentItem(list->topLevelItem(0));
    QMenu* menu = stepMenu(list);
    QVERIFY(menu);
    // Accepting is the only way on for this step: there is no fix to apply, so that entry is
    // disabled while Accept is enabled.
    QVERIFY(!item(menu, "FixStep")->isEnabled());
    QAction* accept = item(menu, "AcceptStep");
    QVERIFY(accept && accept->isEnabled());
    accept->trigger();
    // Triggering the action directly does not close the menu as a click on it would.
    menu->close();
    QCOMPARE(document().script().snippets().trimmed(), step.trimmed());
    const std::optional<StepEvidence> sawNow = std::get<StepRow>(document().rows()[0]).seen;
    QVERIFY(sawNow);
    // The line is the same as before, so the new evidence shows in the field's type, which is now
    // "text".
    QCOMPARE(sawNow->field.type, u"text"_s);
    // No check() is called here: the row is checked again as a result of Accept, which may come
    // later, hence the wait.
    WAIT_VERIFY2(checks().value(0).startsWith(u"ok"_s), qPrintable(checks().value(0)));
}

// Steps pasted from the host keep nothing of their fields: a slipped name gets the one name of
// the form close to it, a step by position its field's unique name; a name close to none gets
// no fix.
void TestRepair::pastedSteps()
{
    QVERIFY(load(kBefore));
    // The three lines become rows 0, 1 and 2: a misspelt name, a position and a name close to
    // nothing. They are checked only on this page, so no earlier evidence can help.
    document().setRows(
        readScript(scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"emial\""_s,
                              u"\"ann@example.test\""_s) +
                   scriptLine("SetFormInputValue", u"\"signup\""_s, u"1"_s, u"\"Ann Lee\""_s) +
                   scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"zzz\""_s, u"\"x\""_s))
            .rows);
    check();
    const QStringList texts = checks();
    QVERIFY2(texts.value(0).endsWith(u" — fix: \"email\" (closest name)"_s), qPrintable(texts[0]));
    // Position 1 works today but breaks when a field is inserted above it, so a working step gets
    // a fix as well: the name "fullname", which is unique in the form.
    QVERIFY2(texts.value(1).startsWith(u"fragile — "_s) &&
                 texts.value(1).endsWith(u" — fix: \"fullname\" (unique name)"_s),
             qPrintable(texts[1]));
    QVERIFY2(texts.value(2).endsWith(
                 u" — no safe fix: no field of this kind has a name close to \"zzz\""_s),
             qPrintable(texts[2]));
    // Copied, not referenced, because the entries are passed to applyFixes, which changes the
    // document. Entries stand at their row's index, with an empty one for the row that has no fix.
    const auto fixes = document().fixes();
    QVERIFY(fixes.size() == 3 && fixes[0] && fixes[1] && !fixes[2]);
    document().applyFixes({{0, *fixes[0]}, {1, *fixes[1]}});
    // Row 2 goes last in the script, so removing it leaves the indexes of the two fixed rows
    // alone.
    document().remove({2});
    // snippets() puts no newline after its last line, while scriptLine does; one is added to make
    // the two comparable.
    QCOMPARE(
        document().script().snippets() + u'\n',
        scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s,
                   u"\"ann@example.test\""_s) +
            scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"fullname\""_s, u"\"Ann Lee\""_s));
    check();
    QCOMPARE(m_played->status->text(), u"2 steps on this page: 2 ok, 0 fragile, 0 fails"_s);
    // What Check found is kept: the steps now carry it, and the Field column names the field.
    for (const ScriptRow& row : document().rows())
        QVERIFY(std::get<StepRow>(row).seen);
    QCOMPARE(m_played->list->topLevelItem(0)->text(1), u"E-mail"_s);
    m_played->play();
    QVERIFY(m_played->ended());
    QCOMPARE(m_played->pageText(u"return document.getElementById('full-name').value"_s),
             u"Ann Lee"_s);
}

// Play stops at the broken step, changes nothing, and the step's status then shows the fix Check
// offers for it, ready on the step's menu.
void TestRepair::playShowsTheFixItStoppedFor_data()
{
    // "failure" is the start and "offered" the end of the same Check text; what lies between is
    // not compared.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("offered");

    QTest::newRow("renamed field")
        << u"changed-renamed.html"_s
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s,
                      u"\"ann@example.test\""_s)
        << u"failed: "_s
        << u" — fix: \"user_email\" (same label \"E-mail\", same id, same position)"_s;
    QTest::newRow("radio button by position after an insertion")
        << u"changed-inserted.html"_s
        << scriptLine("SetFormInputChecked", u"\"signup\""_s, u"4"_s, u"1"_s)
        << u"changed: it now reaches field 4 \"plan\" (radio), it saw \"plan\" (label \"Pro\")"_s
        << u" — fix: 5 (same name, same label \"Pro\", same value \"pro\")"_s;
}

// Unlike changedPage, nothing is checked on the altered page: Play alone has to find the mismatch
// and lead to the fix.
void TestRepair::playShowsTheFixItStoppedFor()
{
    QFETCH(QString, page);
    QFETCH(QString, step);
    QFETCH(QString, failure);
    QFETCH(QString, offered);

    QVERIFY(load(kBefore));
    document().setRows(readScript(step).rows);
    check();
    QVERIFY2(checks().value(0).startsWith(u"ok"_s), qPrintable(checks().value(0)));
    QVERIFY(load(page));
    // Taken after the page changed and before Play, so the later comparison shows that a fix is
    // only shown and not written into the script.
    const QString before = document().script().text();
    m_played->play();
    QVERIFY(m_played->ended());
    // The fix may reach the text after Play has ended, so the ending is waited for. Once it is
    // there the start can be compared directly.
    WAIT_VERIFY2(checks().value(0).endsWith(offered), qPrintable(checks().value(0)));
    QVERIFY2(checks().value(0).startsWith(failure), qPrintable(checks().value(0)));
    QCOMPARE(document().script().text(), before);
    QVERIFY(!document().fixes().empty() && document().fixes().front());
}

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it; without that the build lacks the meta-object Qt Test uses to find the slots.
QTEST_MAIN(TestRepair)
#include "tst_repair.moc"
