/*
 * Points an existing step at another field: the function is checked against the field's type
 * first, and only then are references to form and field made. The caller's step is left untouched,
 * as the changes go into a copy.
 */
#include "script/PointedStep.h"

#include "forms/SnippetRules.h"
#include "script/StepReasons.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

template <typename Records> QStringList namesOf(const Records& records)
{
    QStringList names;
    for (const auto& record : records) {
        // Null records are skipped, so a place in this list may differ from the record's position;
        // use it for names only.
        if (record)
            names << record->name;
    }
    return names;
}

} // namespace

std::variant<ScriptStep, QString> pointedStep(const ScriptStep& step, const myForm& form,
                                              const myInput& field, const FormList& forms)
{
    if (const auto mismatch = functionMismatch(step.function, field.type))
        return *mismatch;
    ScriptStep pointed = step;
    pointed.form = formReferenceTo(form.name, form.index, holdersOfName(form.name, namesOf(forms)));
    pointed.field = fieldReferenceTo(field.name, field.type, field.index,
                                     holdersOfName(field.name, namesOf(form.inputs)));
    return pointed;
}

QString pointedFieldTitle(const myInput& field, const QString& label)
{
    // Gives `email (text) "E-mail"`, or `(text) "E-mail"` when the field has no name.
    QString title = u'(' + field.type + u')';
    if (!field.name.isEmpty())
        title.prepend(field.name + u' ');
    if (!label.isEmpty())
        title += u" \""_s + label + u'"';
    return title;
}
