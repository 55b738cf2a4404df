/*
 * Turns a step into the line of host script that performs it, and picks how such a line addresses
 * a form or a field. The line is put together from the texts of its references and value; the
 * shared snippet rules do the quoting and decide between name and position.
 */
#include "script/ScriptStep.h"

#include <algorithm>

QString snippetOf(const ScriptStep& step)
{
    return hostCall(step.function, referenceText(step.form), referenceText(step.field),
                    step.value ? valueText(*step.value) : QString());
}

QString referenceText(const Reference& reference)
{
    // Tests whether a position is set, not its number, so position 0 is written as 0.
    if (reference.position)
        return QString::number(*reference.position);
    const auto quoted = quotedHostText(reference.name);
    Q_ASSERT(quoted);
    return quoted.value_or(QString());
}

QString valueText(const StepValue& value)
{
    if (value.kind != StepValue::Kind::Text)
        return value.text;
    const auto quoted = quotedHostText(value.text);
    Q_ASSERT(quoted);
    return quoted.value_or(QString());
}

bool isVariable(QStringView text)
{
    // "$$" must be tried first: "$$a" also starts with "$", and cutting one character would leave
    // "$a", which is refused below.
    const QStringView name = text.startsWith(u"$$")  ? text.mid(2)
                             : text.startsWith(u'$') ? text.mid(1)
                                                     : QStringView();
    // A lone "$" leaves an empty name, which all_of alone would accept.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'.';
    });
}

Reference formReferenceTo(const QString& name, int index, qsizetype formsWithName)
{
    return formGoesByName(name, formsWithName) ? Reference::named(name) : Reference::at(index);
}

Reference fieldReferenceTo(const QString& name, const QString& type, int index,
                           qsizetype fieldsWithName)
{
    return fieldGoesByName(name, type, fieldsWithName) ? Reference::named(name)
                                                       : Reference::at(index);
}
