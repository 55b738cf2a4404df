#include "forms/SnippetRules.h"

#include <QLatin1StringView>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr auto ClickEnd = ")"_L1; // the host expects no space here, unlike every other call
constexpr auto GetEnd = " )"_L1;

// Control characters (C0, DEL, C1), the Unicode line and paragraph separators, and the format
// characters (direction marks, overrides and isolates, zero-width characters, the byte order
// mark, tags): anything an editor may show as a break, not at all, or as text in another order
// than the one the host reads. `pass\u200Bword` looks like `password`; an override makes the
// snippet read differently from the name. Code points, so that format characters beyond the
// first plane count too.
bool hasControlOrFormatCharacter(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint c) {
        const QChar::Category category = QChar::category(char32_t(c));
        return category == QChar::Other_Control || category == QChar::Other_Format ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// Names come from the page and end up inside a quoted text of the user's script. Escaping `"`
// and `\` the way the host reads them keeps a crafted name from closing the quotes and running
// code of its own there. A name with a control character (a line break, a tab) would break
// the snippet's single line, and one with a format character would not read as what it is, so
// neither is used at all: the caller falls back to the position.
std::optional<QString> quotedName(const QString& name)
{
    if (hasControlOrFormatCharacter(name))
        return std::nullopt;
    QString quoted;
    quoted.reserve(name.size() + 2);
    quoted += u'"';
    for (QChar c : name) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

std::optional<QString> uniqueQuotedName(const QString& name, qsizetype holdersOfName)
{
    if (name.isEmpty() || holdersOfName != 1)
        return std::nullopt;
    return quotedName(name);
}

QString call(HostFunction function, const QString& formRef, const QString& fieldRef,
             const QString& end)
{
    // The host's own spacing: a space before the first semicolon, none before the second.
    return u"QEV( \""_s + hostFunctionName(function) + u"\" ; $WebViewerRef; "_s + formRef +
           u"; "_s + fieldRef + end;
}

struct SnippetShape
{
    QLatin1StringView type;
    HostFunction setFunction;
    std::optional<HostFunction> getFunction; // none: the field has nothing to read
};

// The one table of which host functions set and read a field of each type.
constexpr std::array kShapes = {
    SnippetShape{"submit"_L1, HostFunction::ClickInput, std::nullopt},
    SnippetShape{"hidden"_L1, HostFunction::SetFormInputValue, HostFunction::GetFormInputValue},
    SnippetShape{"text"_L1, HostFunction::SetFormInputValue, HostFunction::GetFormInputValue},
    SnippetShape{"password"_L1, HostFunction::SetFormInputValue, HostFunction::GetFormInputValue},
    SnippetShape{"textarea"_L1, HostFunction::SetFormTextAreaValue,
                 HostFunction::GetFormTextAreaValue},
    SnippetShape{"select-one"_L1, HostFunction::SetFormSelectValue,
                 HostFunction::GetFormSelectValue},
    SnippetShape{"select-multiple"_L1, HostFunction::SetFormSelectValue,
                 HostFunction::GetFormSelectValue},
    SnippetShape{"radio"_L1, HostFunction::SetFormInputChecked, HostFunction::GetFormInputChecked},
    SnippetShape{"checkbox"_L1, HostFunction::SetFormInputChecked,
                 HostFunction::GetFormInputChecked},
};

std::optional<SnippetShape> shapeFor(const QString& type)
{
    for (const SnippetShape& shape : kShapes) {
        if (isType(type, shape.type))
            return shape;
    }
    return std::nullopt;
}

QString placeholderFor(SetArgument argument)
{
    return argument == SetArgument::Checked ? u"1"_s : u"$Value"_s;
}

// How many of `records` (forms or fields) carry `name`, by the rule of `foldedName`.
template <typename Records> qsizetype recordsNamed(const QString& name, const Records& records)
{
    const QString folded = foldedName(name);
    return std::count_if(records.cbegin(), records.cend(), [&folded](const auto& other) {
        return other && foldedName(other->name) == folded;
    });
}

} // namespace

bool isType(const QString& type, QLatin1StringView name)
{
    return type.compare(name, Qt::CaseInsensitive) == 0;
}

QString formReference(const myForm& form, const FormList& forms)
{
    return formReference(form.name, form.index, recordsNamed(form.name, forms));
}

QString fieldReference(const myInput& field, const myForm& owner)
{
    return fieldReference(field.name, field.type, field.index,
                          recordsNamed(field.name, owner.inputs));
}

Snippets snippetsFor(const myInput& field, const myForm& owner, const FormList& forms)
{
    if (!shapeFor(field.type))
        return {};
    return snippetsFor(field.type, formReference(owner, forms), fieldReference(field, owner));
}

Snippets snippetsFor(const QString& type, const QString& formRef, const QString& fieldRef)
{
    const auto shape = shapeFor(type);
    if (!shape)
        return {};
    Snippets snippets;
    snippets.set = hostCall(shape->setFunction, formRef, fieldRef,
                            placeholderFor(argumentOf(shape->setFunction)));
    if (shape->getFunction)
        snippets.get = hostCall(*shape->getFunction, formRef, fieldRef);
    return snippets;
}

QString formReference(const QString& name, std::int32_t index, qsizetype formsWithName)
{
    return formGoesByName(name, formsWithName) ? *quotedName(name) : QString::number(index);
}

QString fieldReference(const QString& name, const QString& type, std::int32_t index,
                       qsizetype fieldsWithName)
{
    return fieldGoesByName(name, type, fieldsWithName) ? *quotedName(name) : QString::number(index);
}

bool formGoesByName(const QString& name, qsizetype formsWithName)
{
    return uniqueQuotedName(name, formsWithName).has_value();
}

bool fieldGoesByName(const QString& name, const QString& type, qsizetype fieldsWithName)
{
    return !isType(type, "radio"_L1) && uniqueQuotedName(name, fieldsWithName).has_value();
}

qsizetype holdersOfName(const QString& name, const QStringList& names)
{
    const QString folded = foldedName(name);
    return std::count_if(names.cbegin(), names.cend(),
                         [&folded](const QString& other) { return foldedName(other) == folded; });
}

QString foldedName(const QString& name)
{
    return name.toCaseFolded();
}

std::optional<SetArgument> setArgumentFor(const QString& type)
{
    const auto shape = shapeFor(type);
    return shape ? std::optional(argumentOf(shape->setFunction)) : std::nullopt;
}

QString setSnippet(const QString& type, const QString& formRef, const QString& fieldRef,
                   const QString& argument)
{
    const auto shape = shapeFor(type);
    return shape ? hostCall(shape->setFunction, formRef, fieldRef, argument) : QString();
}

std::optional<QString> quotedHostText(const QString& text)
{
    return quotedName(text);
}

QLatin1StringView hostFunctionName(HostFunction function)
{
    switch (function) {
    case HostFunction::ClickInput:
        return "WebView.ClickInput"_L1;
    case HostFunction::SetFormInputValue:
        return "WebView.SetFormInputValue"_L1;
    case HostFunction::GetFormInputValue:
        return "WebView.GetFormInputValue"_L1;
    case HostFunction::SetFormTextAreaValue:
        return "WebView.SetFormTextAreaValue"_L1;
    case HostFunction::GetFormTextAreaValue:
        return "WebView.GetFormTextAreaValue"_L1;
    case HostFunction::SetFormSelectValue:
        return "WebView.SetFormSelectValue"_L1;
    case HostFunction::GetFormSelectValue:
        return "WebView.GetFormSelectValue"_L1;
    case HostFunction::SetFormInputChecked:
        return "WebView.SetFormInputChecked"_L1;
    case HostFunction::GetFormInputChecked:
        return "WebView.GetFormInputChecked"_L1;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<HostFunction> hostFunctionNamed(QStringView name)
{
    for (HostFunction function : AllHostFunctions) {
        if (name == hostFunctionName(function))
            return function;
    }
    return std::nullopt;
}

SetArgument argumentOf(HostFunction function)
{
    switch (function) {
    case HostFunction::SetFormInputValue:
    case HostFunction::SetFormTextAreaValue:
    case HostFunction::SetFormSelectValue:
        return SetArgument::Value;
    case HostFunction::SetFormInputChecked:
        return SetArgument::Checked;
    default:
        return SetArgument::None;
    }
}

bool readsField(HostFunction function)
{
    return function == HostFunction::GetFormInputValue ||
           function == HostFunction::GetFormTextAreaValue ||
           function == HostFunction::GetFormSelectValue ||
           function == HostFunction::GetFormInputChecked;
}

QString hostCall(HostFunction function, const QString& formRef, const QString& fieldRef,
                 const QString& argument)
{
    if (function == HostFunction::ClickInput)
        return call(function, formRef, fieldRef, ClickEnd);
    if (argumentOf(function) == SetArgument::None)
        return call(function, formRef, fieldRef, GetEnd);
    return call(function, formRef, fieldRef, u"; "_s + argument + GetEnd);
}

std::optional<HostFunction> setFunctionFor(const QString& type)
{
    const auto shape = shapeFor(type);
    return shape ? std::optional(shape->setFunction) : std::nullopt;
}

std::optional<HostFunction> getFunctionFor(const QString& type)
{
    const auto shape = shapeFor(type);
    return shape ? shape->getFunction : std::nullopt;
}

QStringList typesFitting(HostFunction function)
{
    QStringList types;
    for (const SnippetShape& shape : kShapes) {
        const auto fitting = readsField(function) ? shape.getFunction : shape.setFunction;
        if (fitting == function)
            types << shape.type;
    }
    return types;
}
