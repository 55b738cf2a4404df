#pragma once

#include "forms/myForm.h"

#include <QList>
#include <QString>

#include <utility>

// Field names and types, in page order.
using FieldList = QList<std::pair<QString, QString>>;

// A form record at `index` named `name`, its fields at positions 0, 1, ...
std::shared_ptr<myForm> makeForm(int index, const QString& name, const FieldList& fields);

// The forms of fixtures/five-forms.html by name and type, as discovery records them.
FormList fiveFormsPage();

// The snippets expected for one field of that page.
struct ExpectedSnippets
{
    const char* what;
    int form;
    int field;
    QString set;
    QString get;
};

// One row per kind of field and per way of addressing a form or field on that page; the rule
// test and the window test both check these.
const QList<ExpectedSnippets>& fiveFormsSnippets();

// The lines of a script over that page, one step of each status Check gives, then a page row of
// another page with a step under it.
QString fiveFormsCheckSteps();
