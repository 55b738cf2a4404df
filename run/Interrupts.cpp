/*
 * Turns SIGINT and SIGTERM into a Qt signal: the handler writes one byte to a pipe, and the
 * notifier at its other end reads it in the event loop and emits `interrupted`. The pipe is one
 * per process, so only one object may live at a time.
 */
#include "run/Interrupts.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes the signal's number into this pipe; the notifier reads it.
std::array<int, 2> pipeEnds = {-1, -1};

extern "C" void onSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
}

} // namespace

Interrupts::Interrupts(QObject* parent)
    : QObject(parent)
{
    // Non-blocking, so that a full pipe cannot hang the handler.
    if (pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (read(pipeEnds[0], &number, 1) == 1)
            emit interrupted(number);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Most system calls under way are resumed instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

Interrupts::~Interrupts()
{
    // The handlers go first: they must not write to a closed pipe.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds = {-1, -1};
}
