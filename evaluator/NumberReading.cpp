/*
 * Parses digit by digit in 64 bits, so that a number of any length saturates instead of
 * overflowing.
 */
#include "evaluator/NumberReading.h"

#include <limits>

std::int32_t readCount(QStringView answer)
{
    qsizetype pos = 0;
    while (pos < answer.size() && answer[pos].isSpace())
        ++pos;
    bool negative = false;
    if (pos < answer.size() && (answer[pos] == u'-' || answer[pos] == u'+')) {
        negative = answer[pos] == u'-';
        ++pos;
    }

    // One above the largest positive value, because the negative side reaches one further:
    // "-2147483648" is read exactly, while "2147483648" gives 2147483647.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < answer.size() && answer[pos] >= u'0' && answer[pos] <= u'9'; ++pos)
        magnitude = std::min(magnitude * 10 + (answer[pos].unicode() - u'0'), limit);

    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, limit - 1));
}
