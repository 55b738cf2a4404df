#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The host's script text as the host reads it: quoted texts, comments and names.

bool isNameCharacter(QChar c);
bool isLineBreak(QChar c);
bool isBlank(QChar c);
// Where the run of characters a variable's name may hold ("$", ".", letters, digits, "_") that
// starts at `at` ends.
qsizetype variableEnd(QStringView text, qsizetype at);

// The comments of the host's text: "//" to the end of its line, "/*" to the next "*/".
enum class Comment
{
    None,
    ToLineEnd,
    Block,
};

Comment commentAt(QStringView text, qsizetype at);

// Where the comment at `at` ends: at the line break that ends a "//" comment, after the "*/" of a
// block; none when a block is not closed.
std::optional<qsizetype> commentEnd(QStringView text, qsizetype at);

// The quoted text whose opening quote is at `at`, read as the host reads it: \" and \\ stand for
// " and \. `at` ends after the closing quote, or at the line break where it stops unclosed: a
// quoted text of the script holds no line break.
std::optional<QString> unquoted(QStringView text, qsizetype& at);
