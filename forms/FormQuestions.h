#pragma once

#include <QString>
#include <QStringList>

// The questions that form discovery asks the page, as JavaScript expressions. Forms, elements
// and options are addressed by position only; no text from the page ever goes into a question.
//
// A form lets its fields shadow its own properties: with <input name="action"> inside,
// `form.action` is that input. The form's own properties are therefore read through the form
// interface's getters, which no field can shadow.
namespace FormQuestions {

inline constexpr int PerForm = 6;    // name, action, encoding, method, target, element count
inline constexpr int PerElement = 9; // eight properties, option count
inline constexpr int PerOption = 2;  // innerText, value

QString formCount();

// Append the questions about one form, element or option to `out`, for asking many at once.
void appendFormProperties(QStringList& out, int form);
void appendElementProperties(QStringList& out, int form, int element);
void appendOptionProperties(QStringList& out, int form, int element, int option);

} // namespace FormQuestions
