#include "forms/FormQuestions.h"

namespace FormQuestions {
namespace {

QString number(int value)
{
    return QString::number(value);
}

// The form's own property, read through the getter of the form interface.
QString formOwn(int form, QLatin1StringView property)
{
    return QStringLiteral("Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, '") +
           property + QStringLiteral("').get.call(document.forms[") + number(form) +
           QStringLiteral("])");
}

QString element(int form, int element)
{
    return formOwn(form, QLatin1StringView("elements")) + QLatin1Char('[') + number(element);
}

QString option(int form, int elementIndex, int option)
{
    return element(form, elementIndex) + QStringLiteral("].getElementsByTagName('option')[") +
           number(option);
}

} // namespace

QString formCount()
{
    return QStringLiteral("document.forms.length;");
}

void appendFormProperties(QStringList& out, int form)
{
    out.append(formOwn(form, QLatin1StringView("name")) + QLatin1Char(';'));
    out.append(formOwn(form, QLatin1StringView("action")));
    out.append(formOwn(form, QLatin1StringView("encoding")));
    out.append(formOwn(form, QLatin1StringView("method")));
    out.append(formOwn(form, QLatin1StringView("target")));
    out.append(formOwn(form, QLatin1StringView("elements")) + QStringLiteral(".length;"));
}

void appendElementProperties(QStringList& out, int form, int elementIndex)
{
    const QString e = element(form, elementIndex);
    out.append(e + QStringLiteral("].name;"));
    out.append(e + QStringLiteral("].type;"));
    out.append(e + QStringLiteral("].checked;"));
    out.append(e + QStringLiteral("].defaultChecked;"));
    out.append(e + QStringLiteral("].defaultValue;"));
    out.append(e + QStringLiteral("].disabled;"));
    out.append(e + QStringLiteral("].readOnly;"));
    out.append(e + QStringLiteral("].value;"));
    out.append(e + QStringLiteral("].getElementsByTagName('option').length;"));
}

void appendOptionProperties(QStringList& out, int form, int elementIndex, int optionIndex)
{
    const QString o = option(form, elementIndex, optionIndex);
    out.append(o + QStringLiteral("].innerText;"));
    out.append(o + QStringLiteral("].value"));
}

QStringList formProperties(int form)
{
    QStringList out;
    appendFormProperties(out, form);
    return out;
}

QStringList elementProperties(int form, int elementIndex)
{
    QStringList out;
    appendElementProperties(out, form, elementIndex);
    return out;
}

QStringList optionProperties(int form, int elementIndex, int optionIndex)
{
    QStringList out;
    appendOptionProperties(out, form, elementIndex, optionIndex);
    return out;
}

} // namespace FormQuestions
