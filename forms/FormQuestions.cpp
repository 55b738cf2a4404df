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

template <typename Table> QStringList tailsOf(const Table& table)
{
    QStringList tails;
    for (const auto& question : table)
        tails.append(question.tail.toString());
    return tails;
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

QString elements(int form)
{
    return formOwn(form, u"elements");
}

QString options(int form, int element)
{
    return elements(form) % u'[' % QString::number(element) % u"].getElementsByTagName('option')";
}

QStringList elementTails()
{
    QStringList tails = tailsOf(ElementLevel);
    tails.append(QStringLiteral("].getElementsByTagName('option').length;"));
    return tails;
}

QStringList optionTails()
{
    return tailsOf(OptionLevel);
}

} // namespace FormQuestions
