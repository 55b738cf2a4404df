#pragma once

#include "forms/myForm.h"

#include <QString>

#include <array>

// The questions that form discovery asks the page, as JavaScript expressions, one table per
// level. Each row names the question and the record member that keeps its answer, so a new
// property is one member and one row. Forms, elements and options are addressed by position only;
// no text from the page ever goes into a question.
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

// A question about one entry of a collection: what follows "collection[position".
template <typename Member> struct EntryQuestion
{
    QStringView tail;
    Member myInput::*member;
};

inline constexpr std::array<FormQuestion, 5> FormLevel{{
    {u"name", u";", &myForm::name},
    {u"action", u"", &myForm::action},
    {u"encoding", u"", &myForm::encoding},
    {u"method", u"", &myForm::method},
    {u"target", u"", &myForm::target},
}};

inline constexpr std::array<EntryQuestion<QString>, 8> ElementLevel{{
    {u"].name;", &myInput::name},
    {u"].type;", &myInput::type},
    {u"].checked;", &myInput::checked},
    {u"].defaultChecked;", &myInput::defaultChecked},
    {u"].defaultValue;", &myInput::defaultValue},
    {u"].disabled;", &myInput::disabled},
    {u"].readOnly;", &myInput::readOnly},
    {u"].value;", &myInput::value},
}};

// Each answer goes to the end of the element's list at the same position as its option.
inline constexpr std::array<EntryQuestion<QStringList>, 2> OptionLevel{{
    {u"].innerText;", &myInput::Options},
    {u"].value", &myInput::OptionValues},
}};

// After a level's own questions comes the count of the next level's entries.
inline constexpr qsizetype PerForm = FormLevel.size() + 1;
inline constexpr qsizetype PerElement = ElementLevel.size() + 1;
inline constexpr qsizetype PerOption = OptionLevel.size();

QString formCount();

// Append the questions about one form, element or option to `out`, for asking many at once.
void appendFormQuestions(QStringList& out, int form);
void appendElementQuestions(QStringList& out, int form, int element);
void appendOptionQuestions(QStringList& out, int form, int element, int option);

} // namespace FormQuestions
