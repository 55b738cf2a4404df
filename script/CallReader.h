#pragma once

#include "script/ScriptStep.h"

#include <QString>
#include <QStringView>

#include <optional>

// Why a call could not be read, thrown from deep in the reading of one call.
struct Unreadable
{
    QString reason;
    bool restIsComment = false; // a comment in the call is not closed: nothing after it is read
};

extern const QString UnclosedComment;

// Reads one call of the host's text from its "QEV"; the cursor ends after its closing
// parenthesis. Throws Unreadable with the reason when the call cannot be read.
class CallReader
{
public:
    CallReader(QStringView text, qsizetype at);

    qsizetype end() const { return m_at; }
    ScriptStep read();

private:
    QChar peek() const { return m_at < m_text.size() ? m_text[m_at] : QChar(); }

    // Passes over whitespace and comments, which may stand between any two parts of a call.
    void skipSpace();
    qsizetype afterComment() const;
    void expect(QChar c, const QString& what);
    void separator(const QString& what);
    // A quoted text that must hold only what the host's one-line quoted text can carry.
    QString quoted(const QString& what);
    QString variable();
    std::optional<int> number();
    bool argumentEnded();
    // What comes next must end the argument: a ";" or the call's ")".
    void argumentEnds(const QString& problem);
    Reference reference(const QString& what);
    StepValue value(SetArgument argument);
    // The quoted text, variable or number the value starts with; none when it starts otherwise.
    std::optional<StepValue> loneValue();
    // A value the host calculates, read up to the ";" or ")" that ends the argument, with its
    // parentheses and quoted texts whole. It stays on one line of the script: blanks that hold a
    // line break, a tab or a comment become one space, and the comments go.
    StepValue expression();
    // The run of whitespace and comments at the cursor, as an expression keeps it.
    QString blanks();

    QStringView m_text;
    qsizetype m_at;
};
