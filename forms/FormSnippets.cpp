#include "forms/FormSnippets.h"

#include <QStringList>

QString formSnippets(const myForm& form, const FormList& forms, QString Snippets::*which)
{
    QStringList lines;
    for (const std::shared_ptr<myInput>& field : form.inputs) {
        if (!field)
            continue;
        QString line = snippetsFor(*field, form, forms).*which;
        if (!line.isEmpty())
            lines.append(std::move(line));
    }
    return lines.join(u'\n');
}
