/*
 * Resolves references to forms and fields, and looks for the name that was probably meant when one
 * leads nowhere. reach() accepts equal folded names only and never guesses; the two closest-name
 * functions compare by edit distance within a limit that grows with the length of the name.
 */
#include "script/Reach.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Edits that turn one text into the other: a character inserted, removed, changed, or two
// neighbours swapped, the usual slips of typing.
int editDistance(const QString& one, const QString& other)
{
    const auto width = std::size_t(other.size()) + 1;
    // Three rows of the distance table are enough: a swap of neighbours looks two rows back, the
    // other edits one.
    std::vector<int> before(width), previous(width), current(width);
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 1; i <= one.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= other.size(); ++j) {
            const auto at = std::size_t(j);
            const int change = previous[at - 1] + (one[i - 1] == other[j - 1] ? 0 : 1);
            current[at] = std::min({previous[at] + 1, current[at - 1] + 1, change});
            // Counts "emial" for "email" as one edit, where two changed characters would make two.
            if (i > 1 && j > 1 && one[i - 1] == other[j - 2] && one[i - 2] == other[j - 1])
                current[at] = std::min(current[at], before[at - 2] + 1);
        }
        // The two swaps rotate the rows: the one just filled becomes `previous`, the one before it
        // `before`, and the oldest is overwritten next. That is why the result is read from
        // `previous`, which also holds when `one` is empty.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous.back();
}

// A slip is a few characters: one in four, at least one, at most three.
int allowedEdits(const QString& folded)
{
    return std::clamp(int(folded.size()) / 4, 1, 3);
}

} // namespace

Reached reach(const Reference& reference, const std::vector<Candidate>& candidates, int count)
{
    if (reference.position) {
        // Only the upper bound is tested, so a position must already be 0 or more. The candidates
        // are not consulted.
        if (*reference.position < count)
            return {Reached::Outcome::Found, *reference.position, {}};
        return {Reached::Outcome::Beyond, -1, {}};
    }
    const QString folded = foldedName(reference.name);
    std::vector<int> bearers;
    for (const Candidate& candidate : candidates) {
        if (foldedName(candidate.name) == folded)
            bearers.push_back(candidate.position);
    }
    if (bearers.size() == 1)
        return {Reached::Outcome::Found, bearers.front(), {}};
    if (bearers.empty())
        return {Reached::Outcome::NoName, -1, {}};
    return {Reached::Outcome::SharedName, -1, std::move(bearers)};
}

std::optional<QString> closestName(const QString& name, const QStringList& names)
{
    const QString folded = foldedName(name);
    const int allowed = allowedEdits(folded);
    std::optional<QString> closest;
    // Starts one above the limit, so that a name exactly at the limit still passes the "<" below.
    int best = allowed + 1;
    for (const QString& candidate : names) {
        if (candidate.isEmpty())
            continue;
        const int distance = editDistance(folded, foldedName(candidate));
        // Distance 0 is the same name and no slip. Of names equally close, the first stays.
        if (distance > 0 && distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

std::optional<qsizetype> onlyClosestName(const QString& name, const QStringList& names)
{
    const QString folded = foldedName(name);
    int best = allowedEdits(folded) + 1;
    std::optional<qsizetype> closest;
    bool shared = false;
    for (qsizetype at = 0; at < names.size(); ++at) {
        if (names[at].isEmpty())
            continue;
        const int distance = editDistance(folded, foldedName(names[at]));
        if (distance == 0 || distance > best)
            continue;
        // A tie counts only once a name has been found, because `best` starts at a distance that
        // is not allowed. A closer name clears an earlier tie: distances 2, 2, 1 give the third
        // name, while 2, 2 give none.
        shared = distance == best && closest;
        if (distance < best) {
            best = distance;
            closest = at;
        }
    }
    return shared ? std::nullopt : closest;
}
