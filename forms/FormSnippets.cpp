#include "forms/FormSnippets.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

// The buttons of one radio group leave one line, the one of its checked button, else of its
// first, in that button's place: the host ticks one button of a group, and a line per button
// would leave the last one ticked. The page groups radio buttons by their exact name;
// a button without a name is a group of its own.
std::vector<bool> radioLinesKept(const myForm& form)
{
    std::vector<bool> kept(form.inputs.size(), true);
    QHash<QString, std::size_t> groupLine; // a group's name -> the field whose line it keeps
    for (std::size_t i = 0; i < form.inputs.size(); ++i) {
        const myInput* field = form.inputs[i].get();
        if (!field || !isType(field->type, QLatin1StringView("radio")) || field->name.isEmpty())
            continue;
        const auto group = groupLine.constFind(field->name);
        if (group == groupLine.cend()) {
            groupLine.insert(field->name, i);
            continue;
        }
        kept[i] = false;
        const myInput& chosen = *form.inputs[*group];
        if (chosen.checked.compare(QLatin1StringView("true"), Qt::CaseInsensitive) != 0 &&
            field->checked.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0) {
            // The checked button's line takes the group's place.
            kept[i] = true;
            kept[*group] = false;
            groupLine[field->name] = i;
        }
    }
    return kept;
}

} // namespace

QString formSnippets(const myForm& form, const FormList& forms, QString Snippets::*which)
{
    // One count of the form's names, not one scan of the form per field: a form of 50,000 fields
    // took minutes that way.
    std::vector<QString> folded;
    folded.reserve(form.inputs.size());
    QHash<QString, qsizetype> holders;
    holders.reserve(qsizetype(form.inputs.size()));
    for (const std::shared_ptr<myInput>& field : form.inputs) {
        folded.push_back(field ? foldedName(field->name) : QString());
        if (field)
            ++holders[folded.back()];
    }

    // A set script fills the form in, then sends it: one click, on its first submit button, last.
    const bool fillsIn = which == &Snippets::set;
    const std::vector<bool> kept =
        fillsIn ? radioLinesKept(form) : std::vector<bool>(form.inputs.size(), true);
    const QString formRef = formReference(form, forms);
    QStringList lines;
    QString click;
    for (std::size_t i = 0; i < form.inputs.size(); ++i) {
        const myInput* field = form.inputs[i].get();
        if (!field || !kept[i])
            continue;
        const bool sends = fillsIn && isType(field->type, QLatin1StringView("submit"));
        if (sends && !click.isEmpty())
            continue;
        const QString fieldRef =
            fieldReference(field->name, field->type, field->index, holders.value(folded[i]));
        QString line = snippetsFor(field->type, formRef, fieldRef).*which;
        if (sends)
            click = std::move(line);
        else if (!line.isEmpty())
            lines.append(std::move(line));
    }
    if (!click.isEmpty())
        lines.append(std::move(click));
    return lines.join(u'\n');
}

bool hasSnippet(const QString& type, QString Snippets::*which)
{
    // References do not decide whether there is a snippet, only how it reads.
    return !(snippetsFor(type, QString(), QString()).*which).isEmpty();
}

bool hasFormSnippets(const myForm& form, QString Snippets::*which)
{
    return std::any_of(form.inputs.cbegin(), form.inputs.cend(), [which](const auto& field) {
        return field && hasSnippet(field->type, which);
    });
}
