#include "forms/SnippetRules.h"

#include <QLatin1StringView>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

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
    if (!setFunctionFor(field.type))
        return {};
    return snippetsFor(field.type, formReference(owner, forms), fieldReference(field, owner));
}

Snippets snippetsFor(const QString& type, const QString& formRef, const QString& fieldRef)
{
    const auto set = setFunctionFor(type);
    if (!set)
        return {};
    Snippets snippets;
    snippets.set =
        hostCall(*set, formRef, fieldRef, placeholderFor(hostFunctionRow(*set).argument));
    if (const auto get = getFunctionFor(type))
        snippets.get = hostCall(*get, formRef, fieldRef);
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

std::optional<QString> quotedHostText(const QString& text)
{
    return quotedName(text);
}

QString hostCall(HostFunction function, const QString& formRef, const QString& fieldRef,
                 const QString& argument)
{
    const HostFunctionRow row = hostFunctionRow(function);
    // The host's own spacing: a space before the first semicolon, none before the second.
    QString snippet =
        u"QEV( \""_s + row.name + u"\" ; $WebViewerRef; "_s + formRef + u"; "_s + fieldRef;
    if (row.argument != SetArgument::None)
        snippet += u"; "_s + argument;
    return snippet + row.callEnd;
}
