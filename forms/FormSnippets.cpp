#include "forms/FormSnippets.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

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

    const QString formRef = formReference(form, forms);
    QStringList lines;
    for (std::size_t i = 0; i < form.inputs.size(); ++i) {
        const myInput* field = form.inputs[i].get();
        if (!field)
            continue;
        const QString fieldRef =
            fieldReference(field->name, field->type, field->index, holders.value(folded[i]));
        QString line = snippetsFor(field->type, formRef, fieldRef).*which;
        if (!line.isEmpty())
            lines.append(std::move(line));
    }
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
