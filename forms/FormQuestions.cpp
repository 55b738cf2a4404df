/*
 * Builds the JavaScript expressions for each level from the tables in the header. Answers carry no
 * labels, so the order in which questions are appended here is the order in which discovery must
 * read them. The count that sizes the next level comes after a level's own rows.
 */
#include "forms/FormQuestions.h"

#include "pagescripts/DocumentScripts.h"
#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace FormQuestions {
namespace {

// The form's own property, read through the getter of the form interface.
QString formOwn(int form, QStringView property)
{
    return ScriptPieces::ownRead(u"HTMLFormElement", property,
                                 QString(u"document.forms[" % QString::number(form) % u']'));
}

template <typename Table> std::vector<ListQuestion> askedOfEach(const Table& table)
{
    std::vector<ListQuestion> questions;
    for (const auto& question : table)
        questions.push_back(ListQuestion::aboutEntry(question.afterEntry.toString()));
    return questions;
}

} // namespace

QString formCount()
{
    return PageScripts::lengthOf(u"document.forms");
}

void appendFormQuestions(QStringList& out, int form)
{
    for (const FormQuestion& question : FormLevel)
        out.append(formOwn(form, question.property) % question.ending);
    // Makes PerForm questions for each form, here five rows and this count: the answers of form 2
    // start at 12.
    out.append(PageScripts::lengthOf(elements(form)));
}

QString elements(int form)
{
    return formOwn(form, u"elements");
}

QString options(int form, int element)
{
    // Searching by tag also finds options inside an optgroup, and gives an empty collection, not
    // undefined, for an element that is no list.
    return elements(form) % u'[' % QString::number(element) % u"].getElementsByTagName('option')";
}

std::vector<ListQuestion> elementQuestions()
{
    std::vector<ListQuestion> questions = askedOfEach(ElementLevel);
    // Must stay last: discovery reads the option count after the answers to the ElementLevel rows.
    questions.push_back(
        ListQuestion::aboutEntry(QStringLiteral(".getElementsByTagName('option').length;")));
    return questions;
}

std::vector<ListQuestion> optionQuestions()
{
    return askedOfEach(OptionLevel);
}

} // namespace FormQuestions
