/*
 * Expands questions about ranges of list entries into single JavaScript snippets, and cuts such
 * ranges into smaller batches. The parts from split() keep the order of lists and entries, so
 * their snippets joined equal those of the whole.
 */
#include "pagescripts/ListQuestions.h"

#include <QStringBuilder>

qsizetype ListQuestions::size() const
{
    qsizetype entries = 0;
    for (const List& list : lists)
        entries += std::max(0, list.end - list.first);
    return entries * qsizetype(perEntry.size());
}

QString ListQuestion::snippet(QStringView list, int entry) const
{
    const QString head = list % u'[' % QString::number(entry);
    if (asks == Asks::TheEntry)
        return head % u']' % text;
    return head % text;
}

QStringList ListQuestions::snippets() const
{
    QStringList out;
    out.reserve(size());
    for (const List& list : lists) {
        for (int entry = list.first; entry < list.end; ++entry) {
            for (const ListQuestion& question : perEntry)
                out.append(question.snippet(list.expression, entry));
        }
    }
    return out;
}

std::vector<ListQuestions> ListQuestions::split(qsizetype most) const
{
    // Entries stay whole: with most 10 and 4 questions, a part takes 2 entries. It takes at least
    // one, even if that entry alone exceeds most.
    const int entriesPerPart =
        int(std::max<qsizetype>(1, most / std::max<qsizetype>(1, qsizetype(perEntry.size()))));
    std::vector<ListQuestions> parts;
    int room = 0;
    for (const List& list : lists) {
        for (int first = list.first; first < list.end;) {
            // A part opens only when an entry awaits it, so none is empty, and its leftover room
            // passes to the next list.
            if (room == 0) {
                parts.push_back({{}, perEntry});
                room = entriesPerPart;
            }
            const int end = first + std::min(room, list.end - first);
            parts.back().lists.push_back({list.expression, first, end});
            room -= end - first;
            first = end;
        }
    }
    return parts;
}
