// Checking a script against the forms discovery recorded, without the engine: what each step
// reaches or why it fails, which steps belong to another page, the summary, and how a reason
// names a field by its type.
#include "script/Reach.h"
#include "script/ScriptCheck.h"
#include "script/StepReasons.h"
#include "support/FiveForms.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Builds small scripts in memory, runs checkScript over them and compares the texts, counts,
// evidence and fixes it returns with the expected ones. The short builders at the top make
// references, values and steps, and fiveForms() gives the recorded forms that the steps are
// checked against. Two tests are driven by tables: a _data function fills the rows, and the test
// of the same name runs once per row. The evidence tests first take what a step saw from one set
// of page facts, then check the same script against those facts and against facts with another
// label. The article test asks functionMismatch directly and needs no script.
Q_DECLARE_METATYPE(ScriptStep)

namespace {

// Passed to checkScript as the page shown. A PageRow holding this same address hands the steps
// below it back to the page shown.
const QString kShown = u"file:///pages/five-forms.html"_s;

// The five-form page, its country list with the options it has there.
FormList fiveForms()
{
    FormList forms = fiveFormsPage();
    // Field 4 of form 1 is the "country" list of "signup". The list rows below depend on these two
    // values: "fr" and "de" pass, while "it" and "France" match no option.
    forms[1]->inputs[4]->OptionValues = {u"de"_s, u"fr"_s};
    return forms;
}

Reference ref(const QString& name)
{
    return Reference::named(name);
}

// A plain ref(0) lands here and not in the QString overload, because 0 is exactly an int.
Reference ref(int position)
{
    return Reference::at(position);
}

// The value is left out for ClickInput steps, which set nothing.
ScriptStep step(HostFunction function, Reference form, Reference field,
                std::optional<StepValue> value = std::nullopt)
{
    return {function, std::move(form), std::move(field), std::move(value)};
}

StepValue text(const QString& value)
{
    return {StepValue::Kind::Text, value};
}

// The name keeps its leading $, as the keys of the values map in eachStep() do.
StepValue variable(const QString& name)
{
    return {StepValue::Kind::Variable, name};
}

// The whole written text, spaces and quotes included, is the key under which eachStep() supplies
// the expression's value.
StepValue expression(const QString& written)
{
    return {StepValue::Kind::Expression, written};
}

const StepValue kTick{StepValue::Kind::Number, u"1"_s};

// The row has an empty field text and both optionals unset. The tests about evidence fill in
// `seen` afterwards.
StepRow rowOf(ScriptStep step)
{
    return {std::move(step), {}, std::nullopt, std::nullopt};
}

// What the five-form page tells of its fields: nothing, but for the sign-up form's e-mail field,
// its id and `label`.
PageFacts emailLabelled(const FormList& forms, const QString& label)
{
    // Facts run parallel to the forms: one entry per form with one FieldFacts per input, so
    // facts[i].fields[j] describes forms[i]->inputs[j].
    PageFacts facts;
    for (const auto& form : forms)
        facts.push_back({QString(), std::vector<FieldFacts>(form->inputs.size())});
    // Form 1, field 0 is the same place that the tests later ask evidenceAt(1, 0) about. The
    // indexing needs a page with at least two forms and a field in the second.
    FieldFacts& email = facts[1].fields[0];
    // The id is the same for each label passed in, so two calls over the same forms differ in the
    // label alone.
    email.id = u"user-email"_s;
    email.label = label;
    email.visible = true;
    return facts;
}

} // namespace

class TestScriptCheck : public QObject
{
    Q_OBJECT
private slots:
    void eachStep_data();
    void eachStep();
    void pagesAndSummary();
    void evidenceChangesOnlyWhereEveryFactAgrees();
    void fragileStepsNameOnlyTheFieldTheySaw();
    void typeWithItsArticle_data();
    void typeWithItsArticle();
};

// Each expected text is the complete column entry and is compared for equality, so a change of
// wording in a reason or a fix must be repeated here.
void TestScriptCheck::eachStep_data()
{
    using enum HostFunction;
    QTest::addColumn<ScriptStep>("step");
    QTest::addColumn<QString>("check");

    const QString signup = u"form 1 \"signup\", "_s;
    // Names are matched without regard to case: "TERMS" finds the field, and the text shows it as
    // the page spells it, "terms".
    QTest::newRow("by names") << step(SetFormInputChecked, ref(u"signup"_s), ref(u"TERMS"_s), kTick)
                              << u"ok — "_s + signup + u"field 8 \"terms\" (checkbox)"_s;
    QTest::newRow("list value the list has")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s), text(u"fr"_s))
        << u"ok — "_s + signup + u"field 4 \"country\" (select-one)"_s;
    QTest::newRow("variable with a value the list has")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s), variable(u"$country"_s))
        << u"ok — "_s + signup + u"field 4 \"country\" (select-one)"_s;
    QTest::newRow("expression with a value the list has")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s),
                expression(u"Left ( $country ; 2 )"_s))
        << u"ok — "_s + signup + u"field 4 \"country\" (select-one)"_s;

    QTest::newRow("radio button by position")
        << step(SetFormInputChecked, ref(u"signup"_s), ref(7), kTick)
        << u"ok (by position) — "_s + signup + u"field 7 \"plan\" (radio)"_s;
    // "Phone" and the "phone" of field 9 count as one name, so no name could reach field 10 alone.
    // Its position is therefore accepted as ok and not called fragile.
    QTest::newRow("shared field name by position")
        << step(SetFormInputValue, ref(u"signup"_s), ref(10), text(u"1"_s))
        << u"ok (by position) — "_s + signup + u"field 10 \"Phone\" (text)"_s;
    // One reference by position is enough to mark the whole step "by position", even though the
    // field is found by name.
    QTest::newRow("unnamed form, shared form name")
        << step(SetFormInputValue, ref(4), ref(u"q"_s), text(u"x"_s))
        << u"ok (by position) — form 4, field 0 \"q\" (text)"_s;
    QTest::newRow("unnamed field") << step(ClickInput, ref(u"search"_s), ref(1))
                                   << u"ok (by position) — form 0 \"search\", field 1 (submit)"_s;

    // The position works today, but a unique name exists, which makes the step fragile. The form
    // is already given by name, so the fix mentions only the field.
    QTest::newRow("fragile field")
        << step(SetFormInputValue, ref(u"signup"_s), ref(0), text(u"x"_s))
        << u"fragile — "_s + signup +
               u"field 0 \"email\" (text): by position: a field added above breaks the step, the "
               u"name \"email\" would not"_s +
               u" — fix: \"email\" (unique name)"_s;
    // Here the form is the part given by position, so the fix repeats the field's name and adds
    // the form's.
    QTest::newRow("fragile form")
        << step(ClickInput, ref(1), ref(u"send"_s))
        << u"fragile — "_s + signup +
               u"field 11 \"send\" (submit): by position: a form added above breaks the step, "
               u"the name \"signup\" would not"_s +
               u" — fix: form \"signup\", \"send\" (unique name)"_s;
    QTest::newRow("fragile form and field")
        << step(SetFormTextAreaValue, ref(1), ref(3), text(u"x"_s))
        << u"fragile — "_s + signup +
               u"field 3 \"notes\" (textarea): by position: a form or field added above breaks "
               u"the step, the names \"signup\" and \"notes\" would not"_s +
               u" — fix: form \"signup\", \"notes\" (unique name)"_s;

    // The words in brackets after a fix tell how it was found: "closest name" for a misspelling
    // such as this one, "unique name" for a position that a name can replace.
    QTest::newRow("renamed field")
        << step(SetFormInputValue, ref(u"signup"_s), ref(u"emial"_s), text(u"x"_s))
        << u"fails: no field named \"emial\" in form 1 \"signup\" (closest: \"email\")"_s +
               u" — fix: \"email\" (closest name)"_s;
    // Form 4 has no name and is left out of the list, while the shared name appears once for each
    // form that bears it.
    QTest::newRow("missing form")
        << step(ClickInput, ref(u"orders"_s), ref(0))
        << u"fails: no form named \"orders\" (the page's forms: \"search\", \"signup\", "
           u"\"newsletter\", \"newsletter\")"_s;
    QTest::newRow("shared form name")
        << step(SetFormInputValue, ref(u"Newsletter"_s), ref(u"email"_s), text(u"x"_s))
        << u"fails: the name \"Newsletter\" is shared by forms 2, 3: the reference is ambiguous"_s;
    // When several fields fit equally well, no fix is chosen; the reason lists the candidates in
    // the page's own spelling.
    QTest::newRow("shared field name")
        << step(SetFormInputValue, ref(u"signup"_s), ref(u"phone"_s), text(u"x"_s))
        << u"fails: the name \"phone\" is shared by fields 9, 10 in form 1 \"signup\": the "
           u"reference is ambiguous"_s +
               u" — no safe fix: two fields fit equally: 9 \"phone\", 10 \"Phone\""_s;
    // The boundary case: 13 fields occupy positions 0 to 12, so 13 is the first position beyond
    // them.
    QTest::newRow("field beyond") << step(ClickInput, ref(u"signup"_s), ref(13))
                                  << u"fails: no field at position 13 in form 1 \"signup\" (it "
                                     u"has 13 fields)"_s;
    // The same boundary for forms: five of them occupy positions 0 to 4.
    QTest::newRow("form beyond") << step(ClickInput, ref(5), ref(0))
                                 << u"fails: no form at position 5 (the page has 5 forms)"_s;
    QTest::newRow("set a checkbox's value")
        << step(SetFormInputValue, ref(u"signup"_s), ref(u"terms"_s), text(u"x"_s))
        << u"fails: a checkbox is not used with WebView.SetFormInputValue: use "
           u"WebView.SetFormInputChecked"_s;
    QTest::newRow("tick a text field")
        << step(SetFormInputChecked, ref(u"signup"_s), ref(u"email"_s), kTick)
        << u"fails: a text field is not used with WebView.SetFormInputChecked: use "
           u"WebView.SetFormInputValue"_s;
    QTest::newRow("click a reset button")
        << step(ClickInput, ref(u"signup"_s), ref(u"clear"_s))
        << u"fails: a reset field has nothing the host's functions set"_s;
    QTest::newRow("list value no option has")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s), text(u"it"_s))
        << u"fails: no option has the value \"it\" (values: \"de\", \"fr\")"_s;
    // The reason quotes the value the variable has, "France", and not the variable's name.
    QTest::newRow("variable with a value no option has")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s), variable(u"$other"_s))
        << u"fails: no option has the value \"France\" (values: \"de\", \"fr\")"_s;
    QTest::newRow("expression with a value no option has")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s),
                expression(u"$other & \"\""_s))
        << u"fails: no option has the value \"France\" (values: \"de\", \"fr\")"_s;
    // This expression has no value in eachStep() either, yet the mismatch is what gets reported: a
    // function that does not fit its field comes before a missing value.
    QTest::newRow("expression on a field it does not fit")
        << step(SetFormInputValue, ref(u"signup"_s), ref(u"terms"_s), expression(u"$a & $b"_s))
        << u"fails: a checkbox is not used with WebView.SetFormInputValue: use "
           u"WebView.SetFormInputChecked"_s;

    // A text field and a list alike: the script is not at fault, its values are missing.
    QTest::newRow("variable without a value on a text field")
        << step(SetFormInputValue, ref(u"signup"_s), ref(u"email"_s), variable(u"$nation"_s))
        << u"needs a value for $nation"_s;
    QTest::newRow("variable without a value on a list")
        << step(SetFormSelectValue, ref(u"signup"_s), ref(u"country"_s), variable(u"$NATION"_s))
        << u"needs a value for $NATION"_s;
    // Field 0 by position would otherwise be fragile, as in the row "fragile field". The missing
    // value takes precedence, and no fix is offered.
    QTest::newRow("expression without a value")
        << step(SetFormInputValue, ref(u"signup"_s), ref(0), expression(u"$a & $b"_s))
        << u"needs a value for $a & $b"_s;
    QTest::newRow("tick without a value")
        << step(SetFormInputChecked, ref(u"signup"_s), ref(u"terms"_s), variable(u"$agree"_s))
        << u"needs a value for $agree"_s;
}

// Each step alone on the page shown: what it reaches, or the first reason it fails.
void TestScriptCheck::eachStep()
{
    QFETCH(ScriptStep, step);
    QFETCH(QString, check);

    Script script;
    // With no page row above it, the step belongs to the page shown and is checked.
    script.append({rowOf(step)});
    // A null value, as for $nation, counts as no value. The last key differs only in case from the
    // "$a & $b" of the rows above, so those rows would stop needing a value if expressions were
    // matched without regard to case.
    const ValuesOfVariables values{{u"$country"_s, u"de"_s},
                                   {u"$other"_s, u"France"_s},
                                   {u"$nation"_s, QString()},
                                   {u"Left ( $country ; 2 )"_s, u"fr"_s},
                                   {u"$other & \"\""_s, u"France"_s},
                                   {u"$A & $B"_s, u"not this one: an expression is as written"_s}};
    const ScriptCheck result = checkScript(script, fiveForms(), {}, kShown, values);
    QCOMPARE(checkColumn(result), std::vector<QString>{check});
    // The expected count follows from how the expected text begins, so "ok (by position)" counts
    // as ok too. The first three counts are present even at zero; the one for missing values
    // appears only when there are such steps.
    const char* counted = check.startsWith(u"ok"_s)    ? "1 ok, 0 fragile, 0 fails"
                          : check.startsWith(u"frag")  ? "0 ok, 1 fragile, 0 fails"
                          : check.startsWith(u"needs") ? "0 ok, 0 fragile, 0 fails, 1 needs a value"
                                                       : "0 ok, 0 fragile, 1 fails";
    QCOMPARE(result.summary, u"1 step on this page: "_s + QLatin1StringView(counted));
}

// Steps under no page row are the page shown's; those under another page's row are not checked;
// page rows and greyed steps say nothing and are not counted.
void TestScriptCheck::pagesAndSummary()
{
    using enum HostFunction;
    const QString other = u"https://example.test/next?id"_s;
    Script script;
    // A page row governs the rows after it up to the next page row: rows 2 to 4 are on the other
    // page, rows 6 to 8 on the page shown.
    script.append({
        rowOf(step(ClickInput, ref(u"signup"_s), ref(u"send"_s))),
        PageRow{other},
        rowOf(step(ClickInput, ref(u"orders"_s), ref(0))),
        StepRow{std::nullopt, u"mail (email)"_s, std::nullopt, std::nullopt},
        rowOf(step(ClickInput, ref(0), ref(1))),
        PageRow{kShown},
        rowOf(step(SetFormInputValue, ref(u"signup"_s), ref(0), text(u"x"_s))),
        StepRow{std::nullopt, u"mail (email)"_s, std::nullopt, std::nullopt},
        rowOf(step(SetFormInputValue, ref(u"signup"_s), ref(u"phone"_s), text(u"x"_s))),
    });
    const ScriptCheck result = checkScript(script, fiveForms(), {}, kShown, {});
    const std::vector<QString> column = checkColumn(result);
    // There is one entry per row, page rows included, so the indexes below are row numbers in the
    // script.
    QCOMPARE(column.size(), script.rows().size());
    QVERIFY(column[0].startsWith(u"ok — "_s));
    QCOMPARE(column[1], QString());
    // The page shown has no form named "orders", so this step would fail if it were checked
    // against these forms.
    QCOMPARE(column[2], u"not checked: on "_s + other);
    QCOMPARE(column[3], QString());
    QCOMPARE(column[4], u"not checked: on "_s + other);
    QCOMPARE(column[5], QString());
    QVERIFY(column[6].startsWith(u"fragile — "_s));
    QCOMPARE(column[7], QString());
    QVERIFY(column[8].startsWith(u"fails: "_s));
    // The three are rows 0, 6 and 8, the two on other pages are rows 2 and 4. The greyed rows 3
    // and 7 enter neither number.
    QCOMPARE(result.summary, u"3 steps on this page: 1 ok, 1 fragile, 1 fails, 2 on other pages"_s);

    // Show in Page offers itself for the steps of the page shown only.
    QVERIFY(isStepOfShownPage(script, 0, kShown));
    QVERIFY(!isStepOfShownPage(script, 2, kShown));
    // Row 5 is a page row and row 7 a greyed step; both are refused although they stand with the
    // page shown.
    QVERIFY(!isStepOfShownPage(script, 5, kShown));
    QVERIFY(!isStepOfShownPage(script, 7, kShown));
    QVERIFY(isStepOfShownPage(script, 8, kShown));
    // The script has rows 0 to 8, so 9 is one past the end and must be answered with false.
    QVERIFY(!isStepOfShownPage(script, 9, kShown));

    // A page without forms fails every step of its own, and still leaves the others alone.
    QCOMPARE(checkScript(script, {}, {}, kShown, {}).summary,
             u"3 steps on this page: 0 ok, 0 fragile, 3 fails, 2 on other pages"_s);

    // Steps waiting for their values are counted apart from those that fail.
    script.append(
        {rowOf(step(SetFormInputValue, ref(u"signup"_s), ref(u"email"_s), variable(u"$email"_s))),
         rowOf(step(SetFormInputValue, ref(u"signup"_s), ref(u"email"_s),
                    expression(u"$email & \"x\""_s)))});
    // The appended rows follow the page row for the page shown, so they raise its count from 3 to
    // 5. The values map is empty, which leaves both waiting.
    QCOMPARE(checkScript(script, fiveForms(), {}, kShown, {}).summary,
             u"5 steps on this page: 1 ok, 1 fragile, 1 fails, 2 need a value, 2 on other pages"_s);
}

// What a step saw is refreshed by a check only where every fact that counts agrees: a label the
// site changed stays as the step saw it, for the user to accept, though the step is still ok.
void TestScriptCheck::evidenceChangesOnlyWhereEveryFactAgrees()
{
    const FormList forms = fiveForms();
    const PageFacts before = emailLabelled(forms, u"E-mail"_s);
    Script script;
    StepRow row = rowOf(
        step(HostFunction::SetFormInputValue, ref(u"signup"_s), ref(u"email"_s), text(u"ann"_s)));
    // The evidence comes from the page as it was before the label changed: form 1, field 0, the
    // same field that the step names.
    row.seen = CheckedPage(forms, before).evidenceAt(1, 0);
    script.append({row});

    const ScriptCheck same = checkScript(script, forms, before, kShown, {});
    QVERIFY2(checkColumn(same)[0].startsWith(u"ok \u2014 "_s), qPrintable(checkColumn(same)[0]));
    QCOMPARE(same.seen[0], row.seen);

    const ScriptCheck relabelled =
        checkScript(script, forms, emailLabelled(forms, u"Your e-mail"_s), kShown, {});
    QVERIFY2(checkColumn(relabelled)[0].startsWith(u"ok \u2014 "_s),
             qPrintable(checkColumn(relabelled)[0]));
    // An unset entry means the check has no refreshed evidence for this row. The label went from
    // "E-mail" to "Your e-mail" while the id stayed, so not every fact agrees.
    QCOMPARE(relabelled.seen[0], std::nullopt);
}

// A fragile step is offered its field's unique name only when that field is the one it saw in
// every fact: a label that changed, its id kept, is still the step's field (not changed), but
// not one to give a name to on a guess.
void TestScriptCheck::fragileStepsNameOnlyTheFieldTheySaw()
{
    const FormList forms = fiveForms();
    const PageFacts before = emailLabelled(forms, u"E-mail"_s);
    Script script;
    // The form is given by name and the field by position, which leaves the field as the only
    // thing to fix.
    StepRow row =
        rowOf(step(HostFunction::SetFormInputValue, ref(u"signup"_s), ref(0), text(u"ann"_s)));
    row.seen = CheckedPage(forms, before).evidenceAt(1, 0);
    script.append({row});

    const ScriptCheck same = checkScript(script, forms, before, kShown, {});
    QVERIFY2(checkColumn(same)[0].startsWith(u"fragile \u2014 "_s),
             qPrintable(checkColumn(same)[0]));
    // The fix must be known to exist before the next line dereferences it.
    QVERIFY(same.fixes[0]);
    QCOMPARE(same.fixes[0]->step.field, ref(u"email"_s));

    const ScriptCheck relabelled =
        checkScript(script, forms, emailLabelled(forms, u"Your e-mail"_s), kShown, {});
    QVERIFY2(checkColumn(relabelled)[0].startsWith(u"fragile \u2014 "_s),
             qPrintable(checkColumn(relabelled)[0]));
    // Only the offer is withheld; the verdict above is still fragile, since the step goes on
    // reaching field 0.
    QCOMPARE(relabelled.fixes[0], std::nullopt);
}

// Every type a page's field can have, and a few words beyond them, with the article its sound
// takes; the lists, boxes and buttons keep their own words.
void TestScriptCheck::typeWithItsArticle_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("words");
    const char* const withA[] = {"text",  "password", "hidden",         "search", "tel",
                                 "url",   "number",   "range",          "date",   "month",
                                 "week",  "time",     "datetime-local", "color",  "file",
                                 "reset", "button",   "fieldset"};
    for (const char* type : withA)
        QTest::newRow(type) << QString::fromLatin1(type)
                            << u"a %1 field"_s.arg(QLatin1StringView(type));
    // "EMAIL" shows that the article is chosen without regard to case, while the type is repeated
    // as it was spelled.
    const char* const withAn[] = {"email", "image", "output", "object", "EMAIL", "unknown"};
    for (const char* type : withAn)
        QTest::newRow(type) << QString::fromLatin1(type)
                            << u"an %1 field"_s.arg(QLatin1StringView(type));
    // This row and the next two begin with a letter that misleads: the article goes by the sound,
    // so a vowel can take "a" and an h can take "an".
    QTest::newRow("spoken as you") << u"uniform"_s << u"a uniform field"_s;
    QTest::newRow("spoken as w") << u"one-time"_s << u"a one-time field"_s;
    QTest::newRow("silent h") << u"hour"_s << u"an hour field"_s;
    QTest::newRow("list") << u"select-one"_s << u"a list"_s;
    QTest::newRow("list of several") << u"select-multiple"_s << u"a list"_s;
    QTest::newRow("text area") << u"textarea"_s << u"a text area"_s;
    QTest::newRow("checkbox") << u"checkbox"_s << u"a checkbox"_s;
    QTest::newRow("radio") << u"radio"_s << u"a radio button"_s;
}

// As the reason a click on the field gives: a submit button is the one type it fits.
void TestScriptCheck::typeWithItsArticle()
{
    QFETCH(QString, type);
    QFETCH(QString, words);
    // A submit button would give no reason here and stop at the QVERIFY below, so the table must
    // not contain that type.
    const std::optional<QString> reason = functionMismatch(HostFunction::ClickInput, type);
    QVERIFY(reason);
    // The two endings cover types that another function sets and types that none does. Matching on
    // past the words matters: "a list" alone would also accept "a list field".
    QVERIFY2(reason->startsWith(words + u" is not used with"_s) ||
                 reason->startsWith(words + u" has nothing"_s),
             qPrintable(*reason));
}

// Checking needs no window, so the tests run with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestScriptCheck)
#include "tst_scriptcheck.moc"
