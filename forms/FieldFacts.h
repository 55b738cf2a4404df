#pragma once

#include "forms/myForm.h"

#include <QString>

#include <vector>

class ScriptEvaluator;
namespace PageScripts {
struct ElementFactsAnswer;
}

// What tells a field to a person and sets it apart from its neighbours, beyond discovery's
// records. Asked of the page only when a script is checked, for every element a discovery
// listed, in one round trip; never a value.
struct FieldFacts
{
    QString id;
    QString label; // the text of its labels, whitespace collapsed
    QString placeholder;
    QString ariaLabel;
    // What a person reads as its name, as the recorder names fields (its label, else aria-label,
    // placeholder or id, cut to 40 characters).
    QString shownName;
    bool visible = false;
};

struct FormFacts
{
    QString id;
    std::vector<FieldFacts> fields; // in the order of the form's records
};

// One per form, in the order of `forms`; empty when the page did not answer or went on to
// another document since the discovery of `forms`.
using PageFacts = std::vector<FormFacts>;

PageFacts askPageFacts(ScriptEvaluator& page, const FormList& forms);

// One field's facts as the page's answer (or a recorder's report) gave them.
FieldFacts fieldFactsOf(const PageScripts::ElementFactsAnswer& answer);
