#include "script/ScriptReader.h"

#include "script/PageAddress.h"
#include "script/Variables.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Why a call could not be read, thrown from deep in the reading of one call.
struct Unreadable
{
    QString reason;
};

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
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

    void skipSpace()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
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

    // A quoted text, read as the host reads it: \" and \\ stand for " and \.
    QString quoted(const QString& what)
    {
        skipSpace();
        if (peek() != u'"')
            throw Unreadable{u"missing %1 in quotes"_s.arg(what)};
        ++m_at;
        QString text;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (c == u'"') {
                if (!quotedHostText(text))
                    throw Unreadable{u"%1 holds a tab, a line break or another character that a "
                                     u"quoted text cannot carry"_s.arg(what)};
                return text;
            }
            if (c == u'\n' || c == u'\r')
                break;
            if (c == u'\\' && (peek() == u'"' || peek() == u'\\')) {
                text += m_text[m_at++];
                continue;
            }
            text += c;
        }
        throw Unreadable{u"a quoted text is not closed"_s};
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

    // What comes next must end the argument: a ";" or the call's ")".
    void argumentEnds(const QString& problem)
    {
        skipSpace();
        if (peek() != u';' && peek() != u')')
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
        StepValue value;
        if (peek() == u'"') {
            value = {StepValue::Kind::Text, quoted(u"the value"_s)};
        } else if (peek() == u'$') {
            value = {StepValue::Kind::Variable, variable()};
            if (value.text.isEmpty())
                throw Unreadable{u"the value is not a variable's name"_s};
            if (isWebViewerRef(value.text))
                throw Unreadable{WebViewerRefAsValue};
        } else if (const auto number = this->number()) {
            value = {StepValue::Kind::Number, QString::number(*number)};
        } else {
            throw Unreadable{u"missing the value after the field"_s};
        }
        argumentEnds(u"the value is not a quoted text, a variable or a number alone"_s);
        if (argument == SetArgument::Checked && value.kind == StepValue::Kind::Number &&
            value.text != u"1"_s && value.text != u"0"_s)
            throw Unreadable{u"a box is ticked with 1 and cleared with 0"_s};
        return value;
    }

    QStringView m_text;
    qsizetype m_at;
};

int lineAt(QStringView text, qsizetype at, qsizetype& countedTo, int& line)
{
    line += int(text.sliced(countedTo, at - countedTo).count(u'\n'));
    countedTo = at;
    return line;
}

// Where the next call starts at or after `from`: a "QEV" that does not end a longer name, with
// "(" after it; the text's size when there is none.
qsizetype nextCall(QStringView text, qsizetype from)
{
    for (qsizetype at = text.indexOf(u"QEV", from); at >= 0; at = text.indexOf(u"QEV", at + 1)) {
        if (at > 0) {
            const QChar before = text[at - 1];
            if (isNameCharacter(before) || before == u'$' || before == u'.')
                continue;
        }
        qsizetype after = at + 3;
        while (after < text.size() && text[after].isSpace())
            ++after;
        if (after < text.size() && text[after] == u'(')
            return at;
    }
    return text.size();
}

// A page line "# Page: <address>", with any spaces or tabs before and around its "#".
struct PageLine
{
    qsizetype start = 0; // the line's start; the text's size when there is no page line
    qsizetype end = 0;   // before the line break
    QStringView address;
};

PageLine nextPageLine(QStringView text, qsizetype from)
{
    // The start of the line after `at`'s line; the text's size after the last line.
    const auto nextLine = [text](qsizetype at) {
        const qsizetype lineBreak = text.indexOf(u'\n', at);
        return lineBreak < 0 ? text.size() : lineBreak + 1;
    };
    qsizetype start = from > 0 && text[from - 1] != u'\n' ? nextLine(from) : from;
    while (start < text.size()) {
        qsizetype at = start;
        const auto skipBlanks = [&] {
            while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
                ++at;
        };
        skipBlanks();
        if (at < text.size() && text[at] == u'#') {
            ++at;
            skipBlanks();
            if (text.sliced(at).startsWith(u"Page:")) {
                at += 5;
                qsizetype end = at;
                while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
                    ++end;
                return {start, end, text.sliced(at, end - at)};
            }
        }
        start = nextLine(at);
    }
    return {text.size(), text.size(), {}};
}

} // namespace

// Each search goes on from where the one before it ended, so the text is read once.
ReadScript readScript(QStringView text)
{
    ReadScript script;
    qsizetype countedTo = 0;
    int line = 1;
    qsizetype from = 0;
    qsizetype call = nextCall(text, 0);
    PageLine page = nextPageLine(text, 0);
    while (true) {
        if (call < from)
            call = nextCall(text, from);
        if (page.start < from)
            page = nextPageLine(text, from);
        const qsizetype start = std::min(call, page.start);
        if (start >= text.size())
            break;
        const int lineOfStart = lineAt(text, start, countedTo, line);
        if (page.start < call) {
            script.rows.emplace_back(PageRow{pageRowAddress(page.address.toString())});
            from = page.end;
            continue;
        }
        CallReader reader(text, start);
        try {
            script.rows.emplace_back(StepRow{reader.read(), QString(), std::nullopt});
            from = reader.end();
        } catch (const Unreadable& problem) {
            script.problems.push_back({lineOfStart, problem.reason});
            from = start + 3;
        }
    }
    return script;
}
