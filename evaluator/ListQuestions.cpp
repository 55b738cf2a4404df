/*
 * Expands questions about list entries into single snippets, or cuts them into batches that keep
 * the order.
 */
#include "evaluator/ListQuestions.h"

#include <QStringBuilder>

qsizetype ListQuestions::size() const
{
    qsizetype entries = 0;
    // A range that ends before it starts counts as 0, just as the loops below skip it.
    for (const List& list : lists)
        entries += std::max(0, list.end - list.first);
    return entries * tails.size();
}

QStringList ListQuestions::snippets() const
{
    QStringList out;
    out.reserve(size());
    for (const List& list : lists) {
        for (int entry = list.first; entry < list.end; ++entry) {
            const QString head = list.expression % u'[' % QString::number(entry);
            for (const QString& tail : tails)
                out.append(head % tail);
        }
    }
    return out;
}

std::vector<ListQuestions> ListQuestions::split(qsizetype most) const
{
    // With `most` 10 and 3 tails, a part takes 3 entries. The inner max avoids dividing by zero;
    // the outer one gives an entry a part even when its tails outnumber `most`.
    const int entriesPerPart =
        int(std::max<qsizetype>(1, most / std::max<qsizetype>(1, tails.size())));
    std::vector<ListQuestions> parts;
    int room = 0;
    for (const List& list : lists) {
        for (int first = list.first; first < list.end;) {
            if (room == 0) {
                parts.push_back({{}, tails});
                room = entriesPerPart;
            }
            // A part can span lists: with room for 3, the range 0 to 5 becomes [0, 3) and [3, 5),
            // and the next list's first entry fills the second part.
            const int end = first + std::min(room, list.end - first);
            parts.back().lists.push_back({list.expression, first, end});
            room -= end - first;
            first = end;
        }
    }
    return parts;
}
