// The inspector's pure rules: how snippets address forms and fields, the type → snippet table,
// the quoting of page names, and the detail rows.
#include "forms/FormSnippets.h"
#include "forms/InspectorRows.h"
#include "forms/SnippetRules.h"
#include "support/FiveForms.h"
#include "support/HostText.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Builds pages in memory as lists of forms and fields, passes them to the snippet and detail-row
// rules and compares the exact text that comes back. Each table function puts a page, the
// positions to look at and the expected text in rows, and the test of the same name runs once per
// row. Single snippets and references are compared with literal text. The whole-form tests take
// their expected lines from the single-field function instead, so they show agreement with it and
// rely on the single-field tests for the wording. The tests share no state.
Q_DECLARE_METATYPE(FormList)

namespace {

// A page with a single form at position 0 named "f".
FormList singleForm(const FieldList& fields)
{
    // Name and position differ in kind, "f" against 0, so an expected snippet shows at once
    // whether the form was addressed by name or by index.
    return {makeForm(0, u"f"_s, fields)};
}

} // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with its table by
// the _data suffix, so renaming one means renaming the other.
class TestSnippets : public QObject
{
    Q_OBJECT
private slots:
    void snippetPair_data();
    void snippetPair();
    void quotedNames_data();
    void quotedNames();
    void quotedNamesReadBackExactly();
    void formScript_data();
    void formScript();
    void formSetScriptFillsInThenSends_data();
    void formSetScriptFillsInThenSends();
    void fieldRows();
    void fieldRowsWithOptions();
    void formRows();
};

void TestSnippets::snippetPair_data()
{
    // The form and field columns are places in the lists, not the indexes the snippets print. The
    // two differ in the two-digit row below.
    QTest::addColumn<FormList>("page");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("get");

    const FormList fiveForms = fiveFormsPage();
    for (const ExpectedSnippets& row : fiveFormsSnippets())
        QTest::newRow(row.what) << fiveForms << row.form << row.field << row.set << row.get;
    // Types match with letter case ignored: "TEXT" gets the snippets of a text field, as "Submit"
    // and "SELECT-Multiple" further down get theirs.
    QTest::newRow("TEXT")
        << singleForm({{u"a"_s, u"TEXT"_s}}) << 0 << 0
        << R"~(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "f"; "a"; $Value ))~"
        << R"~(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "f"; "a" ))~";
    // A button has nothing to read, so its get snippet is empty. The click snippet has no space
    // before its closing bracket, and the comparison is exact.
    QTest::newRow("Submit") << singleForm({{u"go"_s, u"Submit"_s}}) << 0 << 0
                            << R"~(QEV( "WebView.ClickInput" ; $WebViewerRef; "f"; "go"))~"
                            << "";
    // A radio button is addressed by position even when no other field has its name: "only" stands
    // second, so the snippet says 1. The last argument, also 1, is the checked value.
    QTest::newRow("Radio with a unique name")
        << singleForm({{u"a"_s, u"text"_s}, {u"only"_s, u"Radio"_s}}) << 0 << 1
        << R"~(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "f"; 1; 1 ))~"
        << R"~(QEV( "WebView.GetFormInputChecked" ; $WebViewerRef; "f"; 1 ))~";
    QTest::newRow("SELECT-Multiple")
        << singleForm({{u"s"_s, u"SELECT-Multiple"_s}}) << 0 << 0
        << R"~(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "f"; "s"; $Value ))~"
        << R"~(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; "f"; "s" ))~";
    // Unlike a radio button, a checkbox keeps its unique name. Its index is 0, so a rule that took
    // index 0 for a missing field would show here.
    QTest::newRow("checkbox with a unique name, index 0")
        << singleForm({{u"agree"_s, u"checkbox"_s}}) << 0 << 0
        << R"~(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "f"; "agree"; 1 ))~"
        << R"~(QEV( "WebView.GetFormInputChecked" ; $WebViewerRef; "f"; "agree" ))~";
    // Without a name only the position is left: the second field becomes 1, unquoted, while the
    // form keeps its quoted name.
    QTest::newRow("text without name")
        << singleForm({{u"a"_s, u"text"_s}, {QString(), u"text"_s}}) << 0 << 1
        << R"~(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "f"; 1; $Value ))~"
        << R"~(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "f"; 1 ))~";
    // Types outside the table give two empty snippets. "text " and "texts" make sure that the
    // whole type is compared, neither trimmed nor matched by its beginning.
    for (const char* type : {"button", "image", "file", "fieldset", "number", "", "text ", "texts"})
        QTest::addRow("type \"%s\"", type)
            << singleForm({{u"a"_s, QString::fromLatin1(type)}}) << 0 << 0 << ""
            << "";

    // Eleven nameless password fields, the last at position 10, in a form with index 12 that is
    // the only one in its list. The row therefore asks for 0 and 10 and expects 12 and 10 in the
    // text.
    FormList twoDigits{makeForm(12, QString(), FieldList(11, {QString(), u"password"_s}))};
    QTest::newRow("two-digit indexes")
        << twoDigits << 0 << 10
        << R"~(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 12; 10; $Value ))~"
        << R"~(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; 12; 10 ))~";
    // Both forms lose their names as addresses because they differ only in case. The fields stay
    // "user": a field name has to be unique only within its own form.
    FormList formNamesButForCase{makeForm(0, u"Login"_s, {{u"user"_s, u"text"_s}}),
                                 makeForm(1, u"LOGIN"_s, {{u"user"_s, u"text"_s}})};
    QTest::newRow("form names equal but for case")
        << formNamesButForCase << 0 << 0
        << R"~(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 0; "user"; $Value ))~"
        << R"~(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; 0; "user" ))~";
    // The second field is hidden and still makes the name ambiguous, so names are counted across
    // field types. Even the first of the two falls back to its position.
    QTest::newRow("field names equal but for case, first of them")
        << singleForm({{u"User"_s, u"text"_s}, {u"uSER"_s, u"hidden"_s}}) << 0 << 0
        << R"~(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "f"; 0; $Value ))~"
        << R"~(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "f"; 0 ))~";
    QTest::newRow("name with a double quote and a semicolon")
        << FormList{makeForm(0, u"a;b"_s, {{u"say \"hi\""_s, u"text"_s}})} << 0 << 0
        << R"~(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a;b"; "say \"hi\""; $Value ))~"
        << R"~(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "a;b"; "say \"hi\"" ))~";
}

void TestSnippets::snippetPair()
{
    // QFETCH looks a column up by the variable's name and type, so both must match the addColumn
    // calls of the table.
    QFETCH(FormList, page);
    QFETCH(int, form);
    QFETCH(int, field);
    QFETCH(QString, set);
    QFETCH(QString, get);

    const myForm& owner = *page.at(form);
    // The rule needs the owner to see whether the field's name is unique, and the page to see
    // whether the form's is.
    const Snippets snippets = snippetsFor(*owner.inputs.at(field), owner, page);
    QCOMPARE(snippets.set, set);
    QCOMPARE(snippets.get, get);
}

// A form at position 3 and its field at position 5 share one name.
void TestSnippets::quotedNames_data()
{
    // An empty reference stands for a name that may not be used, in which case the test expects
    // the position instead.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reference");

    QTest::newRow("plain") << "plan"
                           << R"~("plan")~";
    QTest::newRow("space") << "first name"
                           << R"~("first name")~";
    QTest::newRow("double quotes") << R"~(say "hi")~"
                                   << R"~("say \"hi\"")~";
    QTest::newRow("only a double quote") << "\""
                                         << R"~("\"")~";
    QTest::newRow("backslash") << R"~(C:\dir)~"
                               << R"~("C:\\dir")~";
    QTest::newRow("trailing backslash") << R"~(end\)~"
                                        << R"~("end\\")~";
    // Both characters are escaped separately: the two-character name \" becomes four characters
    // between the outer quotes. Escaping only the quote would leave \\" there, whose quote would
    // end the text early.
    QTest::newRow("backslash before quote") << R"~(\")~"
                                            << R"~("\\\"")~";
    QTest::newRow("semicolon") << "a; b"
                               << R"~("a; b")~";
    QTest::newRow("code after a quote") << R"~(x" & Something ( ) & ")~"
                                        << R"~("x\" & Something ( ) & \"")~";
    QTest::newRow("unicode") << u"größe"_s << u"\"größe\""_s;
    // From here on, line breaks, control characters and characters that are invisible or change
    // direction make a name unusable. The rows marked "stays quoted" are near neighbours that must
    // not be caught with them.
    QTest::newRow("line break") << "a\nb"
                                << "";
    QTest::newRow("carriage return") << "a\r"
                                     << "";
    QTest::newRow("tab") << "\tname"
                         << "";
    QTest::newRow("U+001F") << "a\x1F"
                            << "";
    QTest::newRow("U+007F") << "a\x7F"
                            << "";
    // Built from a QChar because a plain "\0" literal would convert to an empty string. This name
    // is one character long, so it tests the control character and not the missing name.
    QTest::newRow("U+0000") << QString(QChar(0)) << "";
    QTest::newRow("next line U+0085") << u"a\u0085b"_s << "";
    QTest::newRow("line separator U+2028") << u"a\u2028b"_s << "";
    QTest::newRow("paragraph separator U+2029") << u"a\u2029b"_s << "";
    QTest::newRow("no-break space stays quoted") << u"a\u00A0b"_s << u"\"a\u00A0b\""_s;
    QTest::newRow("right-to-left override U+202E") << u"txt.exe\u202Egpj"_s << "";
    QTest::newRow("zero width space U+200B") << u"pass\u200Bword"_s << "";
    QTest::newRow("right-to-left mark U+200F") << u"a\u200F"_s << "";
    QTest::newRow("first strong isolate U+2068") << u"\u2068a"_s << "";
    QTest::newRow("zero width joiner U+200D") << u"a\u200Db"_s << "";
    QTest::newRow("byte order mark U+FEFF") << u"\uFEFFname"_s << "";
    QTest::newRow("soft hyphen U+00AD") << u"na\u00ADme"_s << "";
    // This character and the emoji below each take two UTF-16 units. Telling them apart needs the
    // whole code point: the tag is refused, the emoji kept.
    QTest::newRow("tag beyond the first plane U+E0041") << u"a\U000E0041"_s << "";
    QTest::newRow("emoji beyond the first plane stays quoted") << u"a😀"_s << u"\"a😀\""_s;
    QTest::newRow("Hebrew letters stay quoted") << u"\u05D0\u05D1"_s << u"\"\u05D0\u05D1\""_s;
}

void TestSnippets::quotedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reference); // empty: addressed by position

    // Form and field have the same name but different indexes, so a fallback to position shows
    // which of the two was used: 3 for the form, 5 for the field.
    auto form = makeForm(3, name, {});
    auto field = std::make_shared<myInput>();
    // The field is the only one in the form, at place 0, yet has index 5. The expected "5"
    // therefore has to come from the field's own index, not from its place in the list.
    field->index = 5;
    field->name = name;
    field->type = u"text"_s;
    form->inputs = {field};

    QCOMPARE(formReference(*form, {form}), reference.isEmpty() ? u"3"_s : reference);
    QCOMPARE(fieldReference(*field, *form), reference.isEmpty() ? u"5"_s : reference);
}

// Whatever a name holds, the host reads the quoted reference back as that name, and the first
// unescaped double quote is the closing one.
void TestSnippets::quotedNamesReadBackExactly()
{
    // Pieces that could break quoting when they meet: quotes, backslashes, separators, code-like
    // text, characters beyond the first plane, and three that rule a name out.
    const QStringList pieces{
        u"a"_s,      u"\""_s,          u"\\"_s, u"\\\""_s,   u";"_s,      u" "_s,
        u"é"_s,      u"日本"_s,        u"😀"_s,  u"\u200F"_s, u"\u202E"_s, u"\u05D0"_s,
        u"$Value"_s, u" & X ( ) & "_s, u")"_s,  u"\n"_s,
    };
    QStringList names = pieces;
    // Two rounds give names of up to three pieces: 16 grow by 256 to 272, then by 272 × 16 = 4352
    // to 4624. The second round makes the two-piece names again, which costs time but changes no
    // result.
    for (int round = 0; round < 2; ++round) {
        QStringList longer;
        for (const QString& name : std::as_const(names))
            for (const QString& piece : pieces)
                longer << name + piece;
        // Added only after the loops, since appending to the list while they walk it would
        // invalidate their iterators.
        names += longer;
    }

    for (const QString& name : std::as_const(names)) {
        auto form = makeForm(0, name, {{name, u"text"_s}});
        const QString formRef = formReference(*form, {form});
        // One unusable character anywhere in the name is enough. Form and field are both at index
        // 0, so both references become 0.
        const QString fieldRef = fieldReference(*form->inputs.front(), *form);
        // A break or an invisible or direction character: the name is not used.
        if (name.contains(u'\n') || name.contains(u'\u200F') || name.contains(u'\u202E')) {
            QCOMPARE(formRef, u"0"_s);
            QCOMPARE(fieldRef, u"0"_s);
            continue;
        }
        QVERIFY2(readHostText(formRef) == name, qPrintable(u"form reference "_s + formRef));
        QVERIFY2(readHostText(fieldRef) == name, qPrintable(u"field reference "_s + fieldRef));
    }
}

// A whole form's script counts the form's names once; it must address every field exactly as
// the inspector does field by field, where names are equal when they are equal letter case
// ignored, character by character.
void TestSnippets::formScript_data()
{
    // Only the first form of a page is examined; a second form is there to compete for its name.
    // The field references must cover all fields of that first form, in order.
    QTest::addColumn<FormList>("page");
    QTest::addColumn<QString>("formRef");
    QTest::addColumn<QStringList>("fieldRefs");

    const auto form = [](const QString& name, const QStringList& fieldNames, int index = 0) {
        FieldList fields;
        for (const QString& field : fieldNames)
            fields.append({field, u"text"_s});
        return makeForm(index, name, fields);
    };
    QTest::newRow("names equal but for case")
        << FormList{form(u"f"_s, {u"User"_s, u"mail"_s, u"uSER"_s})} << u"\"f\""_s
        << QStringList{u"0"_s, u"\"mail\""_s, u"2"_s};
    // Two different characters that fold to the same one: U+00B5 becomes U+03BC. Comparing
    // lower-case text would keep them apart, because both are already small letters.
    QTest::newRow("micro sign and Greek mu are one name")
        << FormList{form(u"f"_s, {u"\u00B5"_s, u"\u03BC"_s})} << u"\"f\""_s
        << QStringList{u"0"_s, u"1"_s};
    QTest::newRow("Kelvin sign and k are one name") << FormList{form(u"f"_s, {u"\u212A"_s, u"k"_s})}
                                                    << u"\"f\""_s << QStringList{u"0"_s, u"1"_s};
    QTest::newRow("capital and small sharp s are one name")
        << FormList{form(u"f"_s, {u"\u1E9E"_s, u"\u00DF"_s})} << u"\"f\""_s
        << QStringList{u"0"_s, u"1"_s};
    // Full case folding turns sharp s into "ss" and would make these names equal. Folding one
    // character to one character keeps them apart, so both stay usable as names.
    QTest::newRow("sharp s and ss are two names")
        << FormList{form(u"f"_s, {u"Stra\u00DFe"_s, u"STRASSE"_s})} << u"\"f\""_s
        << QStringList{u"\"Stra\u00DFe\""_s, u"\"STRASSE\""_s};
    // The first two are a capital and its small letter, each stored as a surrogate pair. Folding
    // single UTF-16 units would miss that. The third is another letter and keeps its name.
    QTest::newRow("letters beyond the first plane equal but for case")
        << FormList{form(u"f"_s, {u"\U00010400"_s, u"\U00010428"_s, u"\U00010401"_s})} << u"\"f\""_s
        << QStringList{u"0"_s, u"1"_s, u"\"\U00010401\""_s};
    const QString loneHigh = u"a"_s + QChar(char16_t(0xD801));
    const QString loneLow = u"a"_s + QChar(char16_t(0xDC00));
    QTest::newRow("lone surrogate halves are two names")
        << FormList{form(u"f"_s, {loneHigh, loneLow})} << u"\"f\""_s
        << QStringList{u'"' + loneHigh + u'"', u'"' + loneLow + u'"'};
    QTest::newRow("form names one but for case")
        << FormList{form(u"Ohm"_s, {u"a"_s}), form(u"OHM"_s, {u"b"_s}, 1)} << u"0"_s
        << QStringList{u"\"a\""_s};
    // The same rule for forms: folded as whole strings both names would be "ss", but character by
    // character they differ, so the first form keeps its name.
    QTest::newRow("form names two though they fold alike whole")
        << FormList{form(u"\u00DF"_s, {u"a"_s}), form(u"SS"_s, {u"b"_s}, 1)} << u"\"\u00DF\""_s
        << QStringList{u"\"a\""_s};
}

void TestSnippets::formScript()
{
    QFETCH(FormList, page);
    QFETCH(QString, formRef);
    QFETCH(QStringList, fieldRefs);

    const myForm& owner = *page.front();
    QCOMPARE(formReference(owner, page), formRef);
    QStringList sets;
    QStringList gets;
    for (qsizetype i = 0; i < fieldRefs.size(); ++i) {
        const myInput& field = *owner.inputs.at(i);
        QCOMPARE(fieldReference(field, owner), fieldRefs[i]);
        const Snippets inspector = snippetsFor(field, owner, page);
        sets << inspector.set;
        gets << inspector.get;
    }
    // Joining the lines in field order is right only because the table uses text fields alone.
    // Radio groups and submit buttons are left out or moved, as the next test shows.
    QCOMPARE(formSnippets(owner, page, &Snippets::set), sets.join(u'\n'));
    QCOMPARE(formSnippets(owner, page, &Snippets::get), gets.join(u'\n'));
}

// A form's set script fills the form in, then sends it: one line per radio group, one click,
// last. Each line is the inspector's own snippet of the field it names.
void TestSnippets::formSetScriptFillsInThenSends_data()
{
    // The order in "lines" is the order expected in the script, not merely a set of positions: 1,
    // 2, 0 means that the field at 0 is written last.
    QTest::addColumn<FieldList>("fields");
    QTest::addColumn<QList<int>>("checked"); // positions of the buttons the page shows checked
    QTest::addColumn<QList<int>>("lines");   // positions of the fields whose lines it writes

    const QString text = u"text"_s;
    const QString radio = u"radio"_s;
    const QString submit = u"submit"_s;
    QTest::newRow("a submit button first is clicked last")
        << FieldList{{u"go"_s, submit}, {u"a"_s, text}, {u"b"_s, text}} << QList<int>{}
        << QList<int>{1, 2, 0};
    QTest::newRow("only the first submit button")
        << FieldList{{u"a"_s, text}, {u"save"_s, submit}, {u"b"_s, text}, {u"send"_s, submit}}
        << QList<int>{} << QList<int>{0, 2, 1};
    QTest::newRow("a group without a checked button: its first")
        << FieldList{{u"plan"_s, radio}, {u"plan"_s, radio}, {u"a"_s, text}} << QList<int>{}
        << QList<int>{0, 2};
    // The group's line stands where its checked button stands, not where the group begins: the
    // button at 2 is written after the text field at 1.
    QTest::newRow("a group with a checked button: that one, in its place")
        << FieldList{{u"plan"_s, radio}, {u"a"_s, text}, {u"plan"_s, radio}} << QList<int>{2}
        << QList<int>{1, 2};
    // Grouping respects case, unlike the comparison of names for references: "Plan" at 1 is a
    // group of its own, while "plan" at 0 gives way to the checked button at 4. The nameless
    // buttons at 2 and 3 do not form a group, so each keeps its line.
    QTest::newRow("groups go by their exact names; unnamed buttons alone")
        << FieldList{{u"plan"_s, radio},
                     {u"Plan"_s, radio},
                     {QString(), radio},
                     {QString(), radio},
                     {u"plan"_s, radio}}
        << QList<int>{4} << QList<int>{1, 2, 3, 4};
    QTest::newRow("no submit button, nothing clicked")
        << FieldList{{u"a"_s, text}, {u"reset"_s, u"reset"_s}} << QList<int>{} << QList<int>{0};
}

void TestSnippets::formSetScriptFillsInThenSends()
{
    QFETCH(FieldList, fields);
    QFETCH(QList<int>, checked);
    QFETCH(QList<int>, lines);

    const FormList page = singleForm(fields);
    const myForm& owner = *page.front();
    // The page is const, but its fields are held by shared pointers and can still be changed. The
    // checked state is text, "true" or "false", and the lookup relies on makeForm numbering the
    // fields from 0.
    for (const std::shared_ptr<myInput>& field : owner.inputs)
        field->checked = checked.contains(field->index) ? u"true"_s : u"false"_s;
    QStringList expected;
    for (int at : lines)
        expected << snippetsFor(*owner.inputs.at(at), owner, page).set;
    QCOMPARE(formSnippets(owner, page, &Snippets::set), expected.join(u'\n'));
}

void TestSnippets::fieldRows()
{
    // The values are chosen to show that rows carry the text untouched: the spaces around "de"
    // stay, "undefined" is shown as it is, and the empty ReadOnly still gets its row.
    myInput field;
    field.index = 4;
    field.name = u"country"_s;
    field.value = u" de "_s;
    field.checked = u"false"_s;
    field.defaultChecked = u"undefined"_s;
    field.defaultValue = u"fr"_s;
    field.disabled = u"true"_s;
    field.readOnly = QString();
    field.type = u"select-one"_s;

    const DetailRows expected{
        {u"Index"_s, u"4"_s},
        {u"Name"_s, u"country"_s},
        {u"Value"_s, u" de "_s},
        {u"Checked"_s, u"false"_s},
        {u"DefaultChecked"_s, u"undefined"_s},
        {u"DefaultValue"_s, u"fr"_s},
        {u"Disabled"_s, u"true"_s},
        {u"ReadOnly"_s, QString()},
        {u"Type"_s, u"select-one"_s},
    };
    QCOMPARE(fieldDetailRows(field), expected);
}

void TestSnippets::fieldRowsWithOptions()
{
    myInput field;
    field.Options = {u"Germany"_s, u"France"_s, u" "_s};
    field.OptionValues = {u"de"_s, u"fr"_s, QString()};

    const DetailRows rows = fieldDetailRows(field);
    // Nine fixed rows, ending with Type at place 8, then one row for each of the three options,
    // from place 9 on.
    QCOMPARE(rows.size(), 12);
    QCOMPARE(rows.at(8).first, u"Type"_s);
    // An option row is the value, " = " and the label. The last option has an empty value and a
    // single space as its label, which leaves one space before the sign and two after it.
    QCOMPARE(rows.mid(9), (DetailRows{{u"Option 0"_s, u"de = Germany"_s},
                                      {u"Option 1"_s, u"fr = France"_s},
                                      {u"Option 2"_s, u" =  "_s}}));
}

void TestSnippets::formRows()
{
    myForm form;
    form.index = 1;
    form.name = u"signup"_s;
    form.action = u"https://example.test/join"_s;
    form.encoding = u"multipart/form-data"_s;
    form.method = u"post"_s;
    form.target = u"_blank"_s;

    // The lists are compared in order, so moving a row in the inspector fails here even if its
    // text is unchanged.
    const DetailRows expected{
        {u"Action"_s, u"https://example.test/join"_s},
        {u"Encoding"_s, u"multipart/form-data"_s},
        {u"Index"_s, u"1"_s},
        {u"Method"_s, u"post"_s},
        {u"Name"_s, u"signup"_s},
        {u"Target"_s, u"_blank"_s},
    };
    QCOMPARE(formDetailRows(form), expected);
}

// The rules need no window or display, so the test runs with a core application only. A test that
// used widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestSnippets)
#include "tst_snippets.moc"
