#include "script/ScriptReader.h"

#include "script/CallReader.h"
#include "script/HostText.h"
#include "script/PageAddress.h"
#include "script/StepEvidence.h"
#include "script/Variables.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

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
            m_script.rows.emplace_back(
                StepRow{reader.read(), QString(), std::nullopt, std::nullopt});
            m_script.lines.push_back(lineAt(start));
            m_at = reader.end();
            m_stepEnd = m_at;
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
                addRow(PageRow{pageRowAddress(rest.sliced(5).toString())}, at);
            else if (rest.startsWith(u"seen:"))
                keepEvidence(line);
            else if (!rest.startsWith(u'$') || !readValue(at + (rest.data() - line.data())))
                return false;
        } else if (line.startsWith(u"//")) {
            const QStringView comment = line.sliced(2).trimmed();
            if (!comment.startsWith(NotSetMark))
                return false;
            addRow(
                StepRow{
                    std::nullopt, comment.sliced(NotSetMark.size()).trimmed().toString(), {}, {}},
                at);
        } else {
            return false;
        }
        m_at = end;
        return true;
    }

    // The evidence line at the cursor goes to the step read last when that step's call ends on
    // the line just above; a damaged one, or one under anything else, is passed over. Only the
    // text up to the second line break after the call is looked at, so that many lines under one
    // step take no longer each.
    void keepEvidence(QStringView line)
    {
        auto* step = m_script.rows.empty() ? nullptr : std::get_if<StepRow>(&m_script.rows.back());
        if (!step || !step->step)
            return;
        const QStringView between = m_text.sliced(m_stepEnd, m_at - m_stepEnd);
        const qsizetype lineBreak = between.indexOf(u'\n');
        if (lineBreak < 0 || between.indexOf(u'\n', lineBreak + 1) >= 0)
            return;
        step->seen = readEvidenceLine(line);
    }

    // The line "# $name = "value"" from its "$" at `at`; false when no "=" follows the name.
    bool readValue(qsizetype at)
    {
        const qsizetype start = at;
        at = variableEnd(m_text, at);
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

    void addRow(ScriptRow row, qsizetype at)
    {
        m_script.rows.push_back(std::move(row));
        m_script.lines.push_back(lineAt(at));
    }

    void problem(qsizetype at, const QString& reason)
    {
        m_script.problems.push_back({lineAt(at), reason});
    }

    // The line of `at`, which is never before a place asked for earlier.
    int lineAt(qsizetype at)
    {
        m_line += int(m_text.sliced(m_countedTo, at - m_countedTo).count(u'\n'));
        m_countedTo = at;
        return m_line;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    ReadScript m_script;
    qsizetype m_stepEnd = 0;   // where the last call read as a step ends
    qsizetype m_countedTo = 0; // lines are counted up to here
    int m_line = 1;
};

} // namespace

ReadScript readScript(QStringView text)
{
    return TextReader(text).read();
}
