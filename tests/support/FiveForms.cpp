/*
 * Builds the records of a page of five forms, together with the script text that goes with them.
 * makeForm turns name and type pairs into one form, and fiveFormsPage calls it for each form in
 * page order. The snippet rows and the check steps refer to those forms and fields by name or by
 * position. A field inserted or moved in fiveFormsPage therefore shifts the numbers that the other
 * two functions hold, and they must change with it.
 */
#include "support/FiveForms.h"

#include "forms/myInput.h"

using namespace Qt::StringLiterals;

// The index is stored as given and not checked against any list, so a caller that collects forms
// has to pass matching positions, as fiveFormsPage does with 0 to 4.
std::shared_ptr<myForm> makeForm(int index, const QString& name, const FieldList& fields)
{
    auto form = std::make_shared<myForm>();
    form->index = index;
    form->name = name;
    for (const auto& [fieldName, type] : fields) {
        auto field = std::make_shared<myInput>();
        // The size is read before the append, so it is the field's own position: 0 for the first
        // field, 1 for the second. Appending first would number the fields from 1.
        field->index = static_cast<int>(form->inputs.size());
        field->name = fieldName;
        field->type = type;
        form->inputs.push_back(field);
    }
    return form;
}

// Each call builds new records, so a change to one result does not reach another. The snippet rows
// lean on the repeated and missing names here: "plan" occurs twice in one form, "phone" and
// "Phone" differ only in case, "newsletter" names two forms, and the last form has no name.
FormList fiveFormsPage()
{
    return {
        makeForm(0, u"search"_s, {{u"q"_s, u"text"_s}, {QString(), u"submit"_s}}),
        makeForm(1, u"signup"_s,
                 {{u"email"_s, u"text"_s},
                  {u"confirm"_s, u"password"_s},
                  {u"origin"_s, u"hidden"_s},
                  {u"notes"_s, u"textarea"_s},
                  {u"country"_s, u"select-one"_s},
                  {u"topics"_s, u"select-multiple"_s},
                  {u"plan"_s, u"radio"_s},
                  {u"plan"_s, u"radio"_s},
                  {u"terms"_s, u"checkbox"_s},
                  {u"phone"_s, u"text"_s},
                  {u"Phone"_s, u"text"_s},
                  {u"send"_s, u"submit"_s},
                  {u"clear"_s, u"reset"_s}}),
        makeForm(2, u"newsletter"_s, {{u"email"_s, u"text"_s}}),
        makeForm(3, u"newsletter"_s, {{u"email"_s, u"text"_s}}),
        makeForm(4, QString(), {{u"q"_s, u"text"_s}, {u"mail"_s, u"email"_s}}),
    };
}

// In each row a form or field stands by its quoted name where that name is its own, and by its
// bare position where the name is shared or empty. The second "plan" comes after email, confirm,
// origin, notes, country, topics and the first "plan", so it is addressed as 7. "Phone" becomes 10
// because "phone" at 9 counts as the same name. The second "newsletter" form becomes 3. An empty
// set or get text means that no snippet is expected, as for the reset button.
const QList<ExpectedSnippets>& fiveFormsSnippets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every caller.
    static const QList<ExpectedSnippets> rows{
        {"text", 1, 0,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "email" ))"_s},
        {"password", 1, 1,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "confirm"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "confirm" ))"_s},
        {"hidden", 1, 2,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "origin"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "origin" ))"_s},
        {"textarea", 1, 3,
         uR"(QEV( "WebView.SetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes" ))"_s},
        {"select-one", 1, 4,
         uR"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "country"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; "signup"; "country" ))"_s},
        {"select-multiple", 1, 5,
         uR"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "topics"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; "signup"; "topics" ))"_s},
        {"radio of a group", 1, 7,
         uR"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; 7; 1 ))"_s,
         uR"(QEV( "WebView.GetFormInputChecked" ; $WebViewerRef; "signup"; 7 ))"_s},
        {"checkbox", 1, 8,
         uR"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 ))"_s,
         uR"(QEV( "WebView.GetFormInputChecked" ; $WebViewerRef; "signup"; "terms" ))"_s},
        {"field name shared but for case", 1, 10,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; 10; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; 10 ))"_s},
        {"submit", 1, 11, uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s,
         QString()},
        {"reset", 1, 12, QString(), QString()},
        {"submit without name", 0, 1,
         uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "search"; 1))"_s, QString()},
        {"form name shared", 3, 0,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 3; "email"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; 3; "email" ))"_s},
        {"form without name", 4, 0,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 4; "q"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; 4; "q" ))"_s},
        {"email", 4, 1, QString(), QString()},
        {"field name unique in its own form only", 0, 0,
         uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "search"; "q"; $Value ))"_s,
         uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "search"; "q" ))"_s},
    };
    return rows;
}

// The steps are read against fiveFormsPage: "orgin" and "orders" match no field or form there,
// "terms" is a checkbox addressed first as a value and later as checked, 20 lies past the last
// signup position of 12, and 2 is the hidden "origin" field. Renaming or adding fields on the page
// can change what a step meets.
QString fiveFormsCheckSteps()
{
    // The line breaks inside the raw string separate the script's lines, and indenting them would
    // put the spaces into the script.
    return uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "orgin"; "a" )
QEV( "WebView.ClickInput" ; $WebViewerRef; "orders"; 0)
QEV( "WebView.SetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes"; "hi" )
QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "country"; "it" )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "terms"; "x" )
QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; 20)
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; 2; "x" )
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "a" )
# Page: https://example.test/other
QEV( "WebView.ClickInput" ; $WebViewerRef; 0; 0)
)"_s;
}
