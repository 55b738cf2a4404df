#include "forms/FormQuestions.h"

#include <QStringBuilder>

namespace FormQuestions {
namespace {

// The form's own property, read through the getter of the form interface.
QString formOwn(int form, QLatin1StringView property)
{
    return u"Reflect.get(HTMLFormElement.prototype, '" % property % u"', document.forms[" %
           QString::number(form) % u"])";
}

QString element(int form, int element)
{
    return formOwn(form, QLatin1StringView("elements")) % u'[' % QString::number(element);
}

} // namespace

QString formCount()
{
    return QStringLiteral("document.forms.length;");
}

void appendFormProperties(QStringList& out, int form)
{
    out.append(formOwn(form, QLatin1StringView("name")) % u';');
    out.append(formOwn(form, QLatin1StringView("action")));
    out.append(formOwn(form, QLatin1StringView("encoding")));
    out.append(formOwn(form, QLatin1StringView("method")));
    out.append(formOwn(form, QLatin1StringView("target")));
    out.append(formOwn(form, QLatin1StringView("elements")) % u".length;");
}

void appendElementProperties(QStringList& out, int form, int elementIndex)
{
    const QString e = element(form, elementIndex);
    out.append(e % u"].name;");
    out.append(e % u"].type;");
    out.append(e % u"].checked;");
    out.append(e % u"].defaultChecked;");
    out.append(e % u"].defaultValue;");
    out.append(e % u"].disabled;");
    out.append(e % u"].readOnly;");
    out.append(e % u"].value;");
    out.append(e % u"].getElementsByTagName('option').length;");
}

void appendOptionProperties(QStringList& out, int form, int elementIndex, int optionIndex)
{
    const QString o = element(form, elementIndex) % u"].getElementsByTagName('option')[" %
                      QString::number(optionIndex);
    out.append(o % u"].innerText;");
    out.append(o % u"].value");
}

} // namespace FormQuestions
