#pragma once

#include "forms/myForm.h"
#include "pagescripts/ListQuestions.h"

#include <QString>

#include <array>

// The questions that form discovery asks the page, as JavaScript expressions, one table per
// level. Each row names the question and the record member that keeps its answer, so a new
// property is a member, a row here, and its row in the inspector (InspectorRows) if it is shown
// there; each table is as long as its rows. Forms, elements and options are addressed by position
// only; no text from the page ever goes into a question.
//
// A form lets its fields shadow its own properties: with <input name="action"> inside,
// `form.action` is that input. The form's own properties are therefore read through the form
// interface's getters, which no field can shadow.
namespace FormQuestions {

// A form's own property: the getter's name and what follows the call.
struct FormQuestion
{
    QStringView property;
    QStringView ending;
    QString myForm::*member;
};

// A question about one entry of a collection, read once: what follows "collection[position]".
template <typename Member> struct EntryQuestion
{
    QStringView afterEntry;
    Member myInput::*member;
};

inline constexpr auto FormLevel = std::to_array<FormQuestion>({
    {u"name", u";", &myForm::name},
    {u"action", u"", &myForm::action},
    {u"encoding", u"", &myForm::encoding},
    {u"method", u"", &myForm::method},
    {u"target", u"", &myForm::target},
});

inline constexpr auto ElementLevel = std::to_array<EntryQuestion<QString>>({
    {u".name;", &myInput::name},
    {u".type;", &myInput::type},
    {u".checked;", &myInput::checked},
    {u".defaultChecked;", &myInput::defaultChecked},
    {u".defaultValue;", &myInput::defaultValue},
    {u".disabled;", &myInput::disabled},
    {u".readOnly;", &myInput::readOnly},
    {u".value;", &myInput::value},
});

// Each answer goes to the end of the element's list at the same position as its option.
inline constexpr auto OptionLevel = std::to_array<EntryQuestion<QStringList>>({
    {u".innerText;", &myInput::Options},
    {u".value", &myInput::OptionValues},
});

// After the form's own questions comes the count of its elements.
inline constexpr qsizetype PerForm = FormLevel.size() + 1;

QString formCount();

// Append the questions about one form to `out`, for asking many at once.
void appendFormQuestions(QStringList& out, int form);

// The lists whose entries the next levels ask about: a form's elements, an element's options.
QString elements(int form);
QString options(int form, int element);

// What is asked of each entry: the level's own questions, for elements then the option count.
std::vector<ListQuestion> elementQuestions();
std::vector<ListQuestion> optionQuestions();

} // namespace FormQuestions
