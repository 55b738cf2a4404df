/*
 * Numbers discoveries from 1 with one atomic counter, shared by all threads.
 */
#include "forms/ListedElements.h"

#include <atomic>

namespace ListedElements {

quint64 nextListing()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace ListedElements
