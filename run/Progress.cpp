/*
 * Rewrites one status line on standard error. `m_shown` remembers whether a line stands there, so
 * `clear` can be called at any time and writes nothing without one.
 */
#include "run/Progress.h"

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

Progress::Progress()
    : m_terminal(isatty(STDERR_FILENO) == 1)
{
}

// Leaves the terminal's line empty for whatever prints next.
Progress::~Progress()
{
    clear();
}

void Progress::show(int script, int scripts, int step, int steps)
{
    if (!m_terminal)
        return;
    QString line = u"script %1 of %2"_s.arg(script).arg(scripts);
    if (step > 0)
        line += u", step %1 of %2"_s.arg(step).arg(steps);
    // Back to the line's start, the old text erased.
    std::fputs(("\r\x1b[K"_ba + line.toLocal8Bit()).constData(), stderr);
    std::fflush(stderr);
    m_shown = true;
}

void Progress::clear()
{
    if (!m_shown)
        return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}
