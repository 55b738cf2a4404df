#include "pagescripts/BatchScript.h"

#include "pagescripts/ScriptPieces.h"

#include <QHash>
#include <QStringBuilder>

namespace {

using ScriptPieces::AnswerOf;
using ScriptPieces::TextOf;

// Each body is closed on a line of its own, so that a body ending in a // comment still works.
// The parentheses around each function make the engine compile it at once instead of parsing it
// twice (a quick scan now, the full parse on the call), which takes a third off a large batch.
constexpr QStringView kHead = u"(function () {\n";
constexpr QStringView kKeepOpen = u"try { (function () {\n";
constexpr QStringView kKeepClose = u"\n})(); } catch (e) {}\n";
constexpr QStringView kBodiesOpen = u"var bodies = [\n";
constexpr QStringView kBodyOpen = u"(function () {\n";
constexpr QStringView kBodyClose = u"\n}),\n";
constexpr QStringView kTail =
    u"];\n"
    u"var answers = new Array(bodies.length);\n"
    u"for (var i = 0; i < bodies.length; ++i) answers[i] = answerOf(bodies[i]);\n"
    u"return answers;\n"
    u"})()";

// Every entry is read from its list once, then each question about it is its own function, called
// through answerOf, so that one throwing getter costs only its own answer. Reading an entry once
// instead of once per question, and calling each question from a call site of its own, take a
// quarter off a large page's batch: the engine pays for every collection read, and more so the
// larger the document.
constexpr QStringView kListHead = u"(function () {\n"
                                  u"function put(text) {\n"
                                  u"  answers[at] = text;\n"
                                  u"  lengths[at] = text.length;\n"
                                  u"  ++at;\n"
                                  u"}\n";
constexpr QStringView kAskHead =
    u"function ask(first, end, read) {\n"
    u"  var list, readable = true;\n"
    u"  try { list = read(); } catch (e) { readable = false; }\n"
    u"  if (!readable) {\n"
    u"    for (var skipped = (end - first) * perEntry; skipped > 0; --skipped) put('');\n"
    u"    return;\n"
    u"  }\n"
    u"  for (var entry = first; entry < end; ++entry) {\n"
    u"    var item, present = true;\n"
    u"    try { item = list[entry]; } catch (e) { present = false; }\n";
constexpr QStringView kAskTail = u"  }\n"
                                 u"}\n";
constexpr QStringView kListTail = u"return [answers.join('|'), lengths.join(',')];\n"
                                  u"})()";

bool asksTheEntry(const ListQuestion& question)
{
    return question.asks == ListQuestion::Asks::TheEntry;
}

// The name of the function that asks question `index`.
QString questionName(qsizetype index)
{
    return u"q" % QString::number(index);
}

// The function that asks question `index` about an entry. Its body is closed on a line of its
// own, so that a question ending in a // comment still works.
QString questionFunction(qsizetype index, const ListQuestion& question)
{
    const QString name = questionName(index);
    if (asksTheEntry(question))
        return u"function " % name % u"(item) {\nreturn item" % question.text % u"\n}\n";
    return u"function " % name % u"(list, entry) {\nreturn list[entry" % question.text % u"\n}\n";
}

// The statement that asks question `index` about the current entry and keeps its answer.
QString questionCall(qsizetype index, const ListQuestion& question)
{
    const QString name = questionName(index);
    if (asksTheEntry(question))
        return u"    put(present ? answerOf(" % name % u", item) : '');\n";
    return u"    put(answerOf(" % name % u", list, entry));\n";
}

// A page answers the same short texts over and over: "false", "text", the labels of options that
// every list repeats. Equal short answers share one string, which keeps the records of a large
// page small and spares the allocator hundreds of thousands of tiny blocks.
class SharedAnswers
{
public:
    explicit SharedAnswers(const QString& joined)
        : m_joined(joined)
    {
    }

    QString at(qsizetype position, qsizetype size)
    {
        const QStringView piece = QStringView(m_joined).mid(position, size);
        if (size > kLongestShared)
            return piece.toString();
        auto known = m_known.constFind(piece);
        if (known == m_known.cend())
            known = m_known.insert(piece, piece.toString());
        return *known;
    }

private:
    // Longer answers are names and values, seldom repeated and not worth the lookup.
    static constexpr qsizetype kLongestShared = 32;
    const QString& m_joined;
    QHash<QStringView, QString> m_known; // views into m_joined
};

} // namespace

QString batchSource(const QStringList& bodies, const QString& keep)
{
    qsizetype size =
        kHead.size() + TextOf.size() + AnswerOf.size() + kBodiesOpen.size() + kTail.size();
    if (!keep.isEmpty())
        size += kKeepOpen.size() + keep.size() + kKeepClose.size();
    for (const QString& body : bodies)
        size += kBodyOpen.size() + body.size() + kBodyClose.size();

    QString source;
    source.reserve(size);
    source += kHead;
    source += TextOf;
    source += AnswerOf;
    if (!keep.isEmpty()) {
        source += kKeepOpen;
        source += keep;
        source += kKeepClose;
    }
    source += kBodiesOpen;
    for (const QString& body : bodies) {
        source += kBodyOpen;
        source += body;
        source += kBodyClose;
    }
    source += kTail;
    return source;
}

std::optional<QStringList> batchAnswers(const QVariant& result, qsizetype expected)
{
    if (result.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = result.toList();
    if (list.size() != expected)
        return std::nullopt;

    QStringList answers;
    answers.reserve(expected);
    for (const QVariant& answer : list) {
        if (answer.typeId() != QMetaType::QString)
            return std::nullopt;
        answers.append(answer.toString());
    }
    return answers;
}

QString listBatchSource(const ListQuestions& questions)
{
    QString source;
    source += kListHead;
    source += TextOf;
    source += AnswerOf;
    const QString size = QString::number(questions.size());
    source +=
        u"var answers = new Array(" % size % u"), lengths = new Array(" % size % u"), at = 0;\n";
    const qsizetype perEntry = qsizetype(questions.perEntry.size());
    for (qsizetype q = 0; q < perEntry; ++q)
        source += questionFunction(q, questions.perEntry[q]);
    source += u"var perEntry = " % QString::number(perEntry) % u";\n";
    source += kAskHead;
    for (qsizetype q = 0; q < perEntry; ++q)
        source += questionCall(q, questions.perEntry[q]);
    source += kAskTail;
    for (const ListQuestions::List& list : questions.lists) {
        source += u"ask(" % QString::number(list.first) % u", " % QString::number(list.end) %
                  u", function () {\nreturn " % list.expression % u"\n});\n";
    }
    source += kListTail;
    return source;
}

std::optional<QStringList> listBatchAnswers(const QVariant& result, qsizetype expected)
{
    const auto texts = batchAnswers(result, 2);
    if (!texts)
        return std::nullopt;
    const QString& joined = texts->at(0);
    const QList<QStringView> lengths = QStringView(texts->at(1)).split(u',');
    if (expected == 0)
        return joined.isEmpty() ? std::optional(QStringList()) : std::nullopt;
    if (lengths.size() != expected)
        return std::nullopt;

    QStringList answers;
    answers.reserve(expected);
    SharedAnswers shared(joined);
    qsizetype at = 0;
    for (QStringView length : lengths) {
        bool ok = false;
        const qsizetype size = length.toLongLong(&ok);
        if (!ok || size < 0 || size > joined.size() - at)
            return std::nullopt;
        answers.append(shared.at(at, size));
        at += size + 1; // and the separator, which keeps a lone surrogate from pairing up
    }
    if (at != joined.size() + 1)
        return std::nullopt;
    return answers;
}
