/*
 * Small scanners that the readers of the script's text build on: each looks at a character or a
 * position and tells what stands there or where it ends. They keep no state, so the caller moves
 * its own cursor; unquoted() alone moves it for the caller.
 */
#include "script/HostText.h"

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

qsizetype variableEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && (text[at] == u'$' || text[at] == u'.' || isNameCharacter(text[at])))
        ++at;
    return at;
}

Comment commentAt(QStringView text, qsizetype at)
{
    if (at + 1 >= text.size() || text[at] != u'/')
        return Comment::None;
    return text[at + 1] == u'/'   ? Comment::ToLineEnd
           : text[at + 1] == u'*' ? Comment::Block
                                  : Comment::None;
}

std::optional<qsizetype> commentEnd(QStringView text, qsizetype at)
{
    if (commentAt(text, at) == Comment::Block) {
        const qsizetype close = text.indexOf(u"*/", at + 2);
        return close < 0 ? std::nullopt : std::optional(close + 2);
    }
    qsizetype end = at + 2;
    while (end < text.size() && !isLineBreak(text[end]))
        ++end;
    return end;
}

std::optional<QString> unquoted(QStringView text, qsizetype& at)
{
    QString unquoted;
    for (++at; at < text.size() && !isLineBreak(text[at]); ++at) {
        const QChar c = text[at];
        if (c == u'"') {
            ++at;
            return unquoted;
        }
        // A backslash before another character is kept as an ordinary one: `\n` gives a backslash
        // and an "n".
        if (c == u'\\' && at + 1 < text.size() && (text[at + 1] == u'"' || text[at + 1] == u'\\'))
            ++at;
        unquoted += text[at];
    }
    return std::nullopt;
}
