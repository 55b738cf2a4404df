#include "script/ScriptReader.h"

#include "script/PageAddress.h"
#include "script/Variables.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Why a call could not be read, thrown from deep in the reading of one call.
struct Unreadable
{
    QString reason;
    bool restIsComment = false; // a comment in the call is not closed: nothing after it is read
};

const QString UnclosedComment = u"a comment opened with \"/*\" is not closed"_s;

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

// The comments of the host's text: "//" to the end of its line, "/*" to the next "*/".
enum class Comment
{
    None,
    ToLineEnd,
    Block,
};

Comment commentAt(QStringView text, qsizetype at)
{
    if (at + 1 >= text.size() || text[at] != u'/')
        return Comment::None;
    return text[at + 1] == u'/'   ? Comment::ToLineEnd
           : text[at + 1] == u'*' ? Comment::Block
                                  : Comment::None;
}

// Where the comment at `at` ends: at the line break that ends a "//" comment, after the "*/" of a
// block; none when a block is not closed.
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

// The quoted text whose opening quote is at `at`, read as the host reads it: \" and \\ stand for
// " and \. `at` ends after the closing quote, or at the line break where it stops unclosed: a
// quoted text of the script holds no line break.
std::optional<QString> unquoted(QStringView text, qsizetype& at)
{
    QString unquoted;
    for (++at; at < text.size() && !isLineBreak(text[at]); ++at) {
        const QChar c = text[at];
        if (c == u'"') {
            ++at;
            return unquoted;
        }
        if (c == u'\\' && at + 1 < text.size() && (text[at + 1] == u'"' || text[at + 1] == u'\\'))
            ++at;
        unquoted += text[at];
    }
    return std::nullopt;
}

// Reads one call from its "QEV"; the cursor ends after its closing parenthesis.
class CallReader
{
public:
    CallReader(QStringView text, qsizetype at)
        : m_text(text)
        , m_at(at)
    {
    }

    qsizetype end() const { return m_at; }

    ScriptStep read()
    {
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
        expect(u')', u"\")\" to close the call"_s);
        return step;
    }

private:
    QChar peek() const { return m_at < m_text.size() ? m_text[m_at] : QChar(); }

    // Passes over whitespace and comments, which may stand between any two parts of a call.
    void skipSpace()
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

    qsizetype afterComment() const
    {
        const auto end = commentEnd(m_text, m_at);
        if (!end)
            throw Unreadable{UnclosedComment, true};
        return *end;
    }

    void expect(QChar c, const QString& what)
    {
        skipSpace();
        if (peek() != c)
            throw Unreadable{u"missing %1"_s.arg(what)};
        ++m_at;
    }

    void separator(const QString& what)
    {
        skipSpace();
        if (peek() != u';')
            throw Unreadable{u"missing \";\" and %1"_s.arg(what)};
        ++m_at;
        skipSpace();
    }

    // A quoted text that must hold only what the host's one-line quoted text can carry.
    QString quoted(const QString& what)
    {
        skipSpace();
        if (peek() != u'"')
            throw Unreadable{u"missing %1 in quotes"_s.arg(what)};
        const std::optional<QString> text = unquoted(m_text, m_at);
        if (!text)
            throw Unreadable{u"a quoted text is not closed"_s};
        if (!quotedHostText(*text))
            throw Unreadable{u"%1 holds a tab, a line break or another character that a "
                             u"quoted text cannot carry"_s.arg(what)};
        return *text;
    }

    QString variable()
    {
        skipSpace();
        const qsizetype start = m_at;
        while (m_at < m_text.size() &&
               (m_text[m_at] == u'$' || m_text[m_at] == u'.' || isNameCharacter(m_text[m_at])))
            ++m_at;
        const QString name = m_text.sliced(start, m_at - start).toString();
        return isVariable(name) ? name : QString();
    }

    std::optional<int> number()
    {
        skipSpace();
        const qsizetype start = m_at;
        if (peek() == u'-')
            ++m_at;
        while (m_at < m_text.size() && m_text[m_at].isDigit())
            ++m_at;
        bool ok = false;
        const int value = m_text.sliced(start, m_at - start).toInt(&ok);
        if (!ok)
            m_at = start;
        return ok ? std::optional(value) : std::nullopt;
    }

    bool argumentEnded()
    {
        skipSpace();
        return peek() == u';' || peek() == u')';
    }

    // What comes next must end the argument: a ";" or the call's ")".
    void argumentEnds(const QString& problem)
    {
        if (!argumentEnded())
            throw Unreadable{problem};
    }

    Reference reference(const QString& what)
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
        argumentEnds(u"the %1 is not a quoted name or a position alone"_s.arg(what));
        return reference;
    }

    StepValue value(SetArgument argument)
    {
        skipSpace();
        const qsizetype start = m_at;
        const std::optional<StepValue> alone = loneValue();
        if (!alone || !argumentEnded()) {
            m_at = start;
            return expression();
        }
        if (alone->kind == StepValue::Kind::Variable && isWebViewerRef(alone->text))
            throw Unreadable{WebViewerRefAsValue};
        if (argument == SetArgument::Checked && alone->kind == StepValue::Kind::Number &&
            alone->text != u"1"_s && alone->text != u"0"_s)
            throw Unreadable{u"a box is ticked with 1 and cleared with 0"_s};
        return *alone;
    }

    // The quoted text, variable or number the value starts with; none when it starts otherwise.
    std::optional<StepValue> loneValue()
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
        if (peek().isNull() || peek() == u';' || peek() == u')')
            throw Unreadable{u"missing the value after the field"_s};
        return std::nullopt;
    }

    // A value the host calculates, read up to the ";" or ")" that ends the argument, with its
    // parentheses and quoted texts whole. It stays on one line of the script: blanks that hold a
    // line break, a tab or a comment become one space, and the comments go.
    StepValue expression()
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
            if (depth == 0 && (c == u';' || c == u')'))
                return {StepValue::Kind::Expression, written};
            written += std::exchange(blanks, QString());
            if (c == u'"') {
                const qsizetype start = m_at;
                quoted(u"a quoted text in the value"_s);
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

    // The run of whitespace and comments at the cursor, as an expression keeps it.
    QString blanks()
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

    QStringView m_text;
    qsizetype m_at;
};

// Whether a call starts at `at`: a "QEV" that does not end a longer name, with "(" after it.
bool callStartsAt(QStringView text, qsizetype at)
{
    if (!text.sliced(at).startsWith(u"QEV"))
        return false;
    if (at > 0) {
        const QChar before = text[at - 1];
        if (isNameCharacter(before) || before == u'$' || before == u'.')
            return false;
    }
    qsizetype after = at + 3;
    while (after < text.size() && text[after].isSpace())
        ++after;
    return after < text.size() && text[after] == u'(';
}

// Goes through the text once, as the host would: quoted texts and comments are passed over
// whole, so that nothing inside them is read as a call.
class TextReader
{
public:
    explicit TextReader(QStringView text)
        : m_text(text)
    {
    }

    ReadScript read()
    {
        while (m_at < m_text.size()) {
            if ((m_at == 0 || m_text[m_at - 1] == u'\n') && readLineOfItsOwn())
                continue;
            if (m_text[m_at] == u'"') {
                (void)unquoted(m_text, m_at);
            } else if (commentAt(m_text, m_at) != Comment::None) {
                const auto end = commentEnd(m_text, m_at);
                if (!end) {
                    problem(m_at, UnclosedComment);
                    break;
                }
                m_at = *end;
            } else if (m_text[m_at] == u'Q' && callStartsAt(m_text, m_at)) {
                readCall();
            } else {
                ++m_at;
            }
        }
        return std::move(m_script);
    }

private:
    void readCall()
    {
        const qsizetype start = m_at;
        CallReader reader(m_text, start);
        try {
            m_script.rows.emplace_back(StepRow{reader.read(), QString(), std::nullopt});
            m_at = reader.end();
        } catch (const Unreadable& unreadable) {
            problem(start, unreadable.reason);
            m_at = unreadable.restIsComment ? m_text.size() : start + 3;
        }
    }

    // A page line, a greyed step's line or a value's line at the cursor, which starts a line,
    // read whole; false for any other line.
    bool readLineOfItsOwn()
    {
        qsizetype at = m_at;
        while (at < m_text.size() && isBlank(m_text[at]))
            ++at;
        qsizetype end = at;
        while (end < m_text.size() && !isLineBreak(m_text[end]))
            ++end;
        const QStringView line = m_text.sliced(at, end - at);
        if (line.startsWith(u'#')) {
            const QStringView rest = line.sliced(1).trimmed();
            if (rest.startsWith(u"Page:"))
                m_script.rows.emplace_back(PageRow{pageRowAddress(rest.sliced(5).toString())});
            else if (!rest.startsWith(u'$') || !readValue(at + (rest.data() - line.data())))
                return false;
        } else if (line.startsWith(u"//")) {
            const QStringView comment = line.sliced(2).trimmed();
            if (!comment.startsWith(NotSetByTheHost))
                return false;
            m_script.rows.emplace_back(StepRow{
                std::nullopt, comment.sliced(NotSetByTheHost.size()).trimmed().toString(), {}});
        } else {
            return false;
        }
        m_at = end;
        return true;
    }

    // The line "# $name = "value"" from its "$" at `at`; false when no "=" follows the name.
    bool readValue(qsizetype at)
    {
        const qsizetype start = at;
        while (at < m_text.size() &&
               (m_text[at] == u'$' || m_text[at] == u'.' || isNameCharacter(m_text[at])))
            ++at;
        const QString variable = m_text.sliced(start, at - start).toString();
        const auto skipBlanks = [&] {
            while (at < m_text.size() && isBlank(m_text[at]))
                ++at;
        };
        skipBlanks();
        if (!isVariable(variable) || at >= m_text.size() || m_text[at] != u'=')
            return false;
        ++at;
        skipBlanks();
        std::optional<QString> value;
        if (at < m_text.size() && m_text[at] == u'"')
            value = unquoted(m_text, at);
        skipBlanks();
        if (value && (at >= m_text.size() || isLineBreak(m_text[at])))
            m_script.values.emplace_back(variable, *value);
        else
            problem(start, u"the value of %1 is not a quoted text"_s.arg(variable));
        return true;
    }

    void problem(qsizetype at, const QString& reason)
    {
        m_line += int(m_text.sliced(m_countedTo, at - m_countedTo).count(u'\n'));
        m_countedTo = at;
        m_script.problems.push_back({m_line, reason});
    }

    static constexpr QStringView NotSetByTheHost = u"not set by the host:";

    QStringView m_text;
    qsizetype m_at = 0;
    ReadScript m_script;
    qsizetype m_countedTo = 0; // the problems' lines are counted up to here
    int m_line = 1;
};

} // namespace

ReadScript readScript(QStringView text)
{
    return TextReader(text).read();
}
