#include "forms/FormQuestions.h"

#include <QStringBuilder>

namespace FormQuestions {
namespace {

// The form's own property, read through the getter of the form interface.
QString formOwn(int form, QStringView property)
{
    return u"Reflect.get(HTMLFormElement.prototype, '" % property % u"', document.forms[" %
           QString::number(form) % u"])";
}

QString elements(int form)
{
    return formOwn(form, u"elements");
}

QString options(int form, int element)
{
    return elements(form) % u'[' % QString::number(element) % u"].getElementsByTagName('option')";
}

template <typename Table>
void appendEntryQuestions(QStringList& out, const QString& collection, int entry,
                          const Table& table, QStringView countTail = {})
{
    const QString head = collection % u'[' % QString::number(entry);
    for (const auto& question : table)
        out.append(head % question.tail);
    if (!countTail.isEmpty())
        out.append(head % countTail);
}

} // namespace

QString formCount()
{
    return QStringLiteral("document.forms.length;");
}

void appendFormQuestions(QStringList& out, int form)
{
    for (const FormQuestion& question : FormLevel)
        out.append(formOwn(form, question.property) % question.ending);
    out.append(elements(form) % u".length;");
}

void appendElementQuestions(QStringList& out, int form, int element)
{
    appendEntryQuestions(out, elements(form), element, ElementLevel,
                         u"].getElementsByTagName('option').length;");
}

void appendOptionQuestions(QStringList& out, int form, int element, int option)
{
    appendEntryQuestions(out, options(form, element), option, OptionLevel);
}

} // namespace FormQuestions
