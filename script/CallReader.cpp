/*
 * Reads one call by recursive descent over a single cursor, `m_at`, which the helpers move past
 * what they consume. read() takes the parts in their fixed order: function name, web viewer, form,
 * field, and a value when the function has one. A part that breaks the rules throws Unreadable
 * from whatever depth, so read() returns a step only when the whole call was good. Where two
 * readings are possible, the first try returns none or is undone by putting the cursor back, and
 * the next starts from the same place.
 */
#include "script/CallReader.h"

#include "script/HostText.h"
#include "script/Variables.h"

#include <utility>

using namespace Qt::StringLiterals;

const QString UnclosedComment = u"a comment opened with \"/*\" is not closed"_s;

CallReader::CallReader(QStringView text, qsizetype at)
    : m_text(text)
    , m_at(at)
{
}

ScriptStep CallReader::read()
{
    // The three characters are passed over unread, so the position given to the constructor must
    // be where "QEV" begins.
    m_at += 3; // "QEV"
    expect(u'(', u"\"(\" after QEV"_s);
    const QString functionName = quoted(u"the function's name"_s);
    const auto function = hostFunctionNamed(functionName);
    if (!function)
        throw Unreadable{u"\"%1\" is not one of the functions that set, tick, click or read "
                         u"a form's field"_s.arg(functionName)};
    separator(u"the web viewer"_s);
    if (variable() != u"$WebViewerRef"_s)
        throw Unreadable{u"the web viewer must be given as $WebViewerRef"_s};
    ScriptStep step;
    step.function = *function;
    separator(u"the form"_s);
    step.form = reference(u"form"_s);
    separator(u"the field"_s);
    step.field = reference(u"field"_s);
    // The function's row decides the shape of the rest: with None the call must close after the
    // field, otherwise one more argument is required.
    const SetArgument argument = hostFunctionRow(*function).argument;
    skipSpace();
    if (argument == SetArgument::None) {
        if (peek() == u';')
            throw Unreadable{u"%1 takes nothing after the field"_s.arg(functionName)};
    } else {
        separator(argument == SetArgument::Checked ? u"1 or 0 after the field"_s
                                                   : u"the value after the field"_s);
        step.value = value(argument);
    }
    // A value may also have ended at a ";", so a call with one argument too many fails here, as a
    // missing ")".
    expect(u')', u"\")\" to close the call"_s);
    return step;
}

void CallReader::skipSpace()
{
    while (m_at < m_text.size()) {
        if (m_text[m_at].isSpace())
            ++m_at;
        else if (commentAt(m_text, m_at) != Comment::None)
            m_at = afterComment();
        else
            return;
    }
}

qsizetype CallReader::afterComment() const
{
    // Call this only where commentAt found a comment: commentEnd takes whatever is not a block for
    // a "//" comment.
    const auto end = commentEnd(m_text, m_at);
    if (!end)
        throw Unreadable{UnclosedComment, true};
    return *end;
}

void CallReader::expect(QChar c, const QString& what)
{
    skipSpace();
    if (peek() != c)
        throw Unreadable{u"missing %1"_s.arg(what)};
    ++m_at;
}

void CallReader::separator(const QString& what)
{
    skipSpace();
    if (peek() != u';')
        throw Unreadable{u"missing \";\" and %1"_s.arg(what)};
    ++m_at;
    skipSpace();
}

QString CallReader::quoted(const QString& what)
{
    skipSpace();
    if (peek() != u'"')
        throw Unreadable{u"missing %1 in quotes"_s.arg(what)};
    const std::optional<QString> text = unquoted(m_text, m_at);
    if (!text)
        throw Unreadable{u"a quoted text is not closed"_s};
    // The result of quotedHostText is only tested, not kept: it tells whether the text could be
    // written back into a snippet. The caller gets the text with its escapes resolved.
    if (!quotedHostText(*text))
        throw Unreadable{u"%1 holds a tab, a line break or another character that a "
                         u"quoted text cannot carry"_s.arg(what)};
    return *text;
}

QString CallReader::variable()
{
    skipSpace();
    const qsizetype start = m_at;
    // The whole run of possible name characters is taken first and judged afterwards, so a
    // malformed name is refused as a whole and not cut to a valid beginning. An empty result means
    // "not a variable", with the cursor already past the run.
    m_at = variableEnd(m_text, m_at);
    const QString name = m_text.sliced(start, m_at - start).toString();
    return isVariable(name) ? name : QString();
}

std::optional<int> CallReader::number()
{
    skipSpace();
    const qsizetype start = m_at;
    if (peek() == u'-')
        ++m_at;
    while (m_at < m_text.size() && m_text[m_at].isDigit())
        ++m_at;
    bool ok = false;
    const int value = m_text.sliced(start, m_at - start).toInt(&ok);
    // No digits, a "-" alone or a number beyond the range of int all fail, and the cursor goes
    // back so that the caller can try another reading. "12px" does give 12 with the cursor on "p";
    // it is for the caller to check what follows.
    if (!ok)
        m_at = start;
    return ok ? std::optional(value) : std::nullopt;
}

bool CallReader::argumentEnded()
{
    skipSpace();
    // The ending character is left in place, because separator() or expect() consumes it next.
    return peek() == u';' || peek() == u')';
}

void CallReader::argumentEnds(const QString& problem)
{
    if (!argumentEnded())
        throw Unreadable{problem};
}

Reference CallReader::reference(const QString& what)
{
    skipSpace();
    Reference reference;
    if (peek() == u'"') {
        reference = Reference::named(quoted(u"the %1's name"_s.arg(what)));
    } else if (const auto position = number()) {
        if (*position < 0)
            throw Unreadable{u"the %1's position is below 0"_s.arg(what)};
        reference = Reference::at(*position);
    } else {
        throw Unreadable{u"the %1 is not given by a quoted name or a position"_s.arg(what)};
    }
    // Refuses a reference that goes on after a good start: in `2 + 1` number() takes the 2, and
    // the "+" then ends the reading.
    argumentEnds(u"the %1 is not a quoted name or a position alone"_s.arg(what));
    return reference;
}

StepValue CallReader::value(SetArgument argument)
{
    skipSpace();
    const qsizetype start = m_at;
    const std::optional<StepValue> alone = loneValue();
    // A simple value counts only when it is the whole argument. For `5 + $n` loneValue() takes the
    // 5, the "+" shows that more follows, and expression() reads again from the start so that the
    // 5 is not lost.
    if (!alone || !argumentEnded()) {
        m_at = start;
        return expression();
    }
    if (alone->kind == StepValue::Kind::Variable && isWebViewerRef(alone->text))
        throw Unreadable{WebViewerRefAsValue};
    // The text compared is the number rewritten by loneValue(), so `01` passes as "1" while `2` is
    // refused. Variables, quoted texts and expressions pass here, their result not being known
    // yet.
    if (argument == SetArgument::Checked && alone->kind == StepValue::Kind::Number &&
        alone->text != u"1"_s && alone->text != u"0"_s)
        throw Unreadable{u"a box is ticked with 1 and cleared with 0"_s};
    return *alone;
}

std::optional<StepValue> CallReader::loneValue()
{
    if (peek() == u'"')
        return StepValue{StepValue::Kind::Text, quoted(u"the value"_s)};
    if (peek() == u'$') {
        StepValue value{StepValue::Kind::Variable, variable()};
        if (value.text.isEmpty())
            throw Unreadable{u"the value is not a variable's name"_s};
        return value;
    }
    if (const auto number = this->number())
        return StepValue{StepValue::Kind::Number, QString::number(*number)};
    // A null character means the text has ended. Throwing here keeps an empty argument from
    // becoming an empty expression.
    if (peek().isNull() || peek() == u';' || peek() == u')')
        throw Unreadable{u"missing the value after the field"_s};
    return std::nullopt;
}

StepValue CallReader::expression()
{
    QString written;
    QString blanks; // before the next part, kept only when a part follows
    int depth = 0;
    while (true) {
        if (m_at >= m_text.size())
            throw Unreadable{u"missing \")\" to close the call"_s};
        const QChar c = m_text[m_at];
        if (c.isSpace() || commentAt(m_text, m_at) != Comment::None) {
            blanks = this->blanks();
            continue;
        }
        // Tested before the blanks are added, so those in front of the ending ";" or ")" are
        // dropped. In `Max(1; 2))` the ";" stands at depth 1 and stays in the value, the first ")"
        // returns to depth 0, and the second ends the argument.
        if (depth == 0 && (c == u';' || c == u')'))
            return {StepValue::Kind::Expression, written};
        written += std::exchange(blanks, QString());
        if (c == u'"') {
            const qsizetype start = m_at;
            quoted(u"a quoted text in the value"_s);
            // The text is copied as it was written, quotes and backslashes included, since the
            // expression must stay valid for the host; quoted() serves here only to check it and
            // find its end.
            written += m_text.sliced(start, m_at - start);
            continue;
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            throw Unreadable{u"the value holds a control or format character, which a line "
                             u"of the script cannot carry"_s};
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        written += c;
        ++m_at;
    }
}

QString CallReader::blanks()
{
    const qsizetype start = m_at;
    bool plain = true;
    while (m_at < m_text.size()) {
        if (m_text[m_at] == u' ') {
            ++m_at;
        } else if (m_text[m_at].isSpace()) {
            plain = false;
            ++m_at;
        } else if (commentAt(m_text, m_at) != Comment::None) {
            plain = false;
            m_at = afterComment();
        } else {
            break;
        }
    }
    return plain ? m_text.sliced(start, m_at - start).toString() : u" "_s;
}
