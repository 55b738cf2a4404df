// quilmar-run: checks, plays and fixes Quilmar scripts from the command line, without a display.
#include "engine/EngineSwitches.h"
#include "run/ExitCodes.h"
#include "run/Interrupts.h"
#include "run/RunOptions.h"
#include "run/Runner.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// The web engine refuses to start as root with its sandbox on; it says so in words that do not
// tell what to do.
bool sandboxCannotStart()
{
    return geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
           !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox"_s);
}

// Standard error carries the run's own words. The toolkit's and the engine's notes on their
// set-up (no display, no graphics card, a sandbox switched off) say nothing about the scripts, so
// they are left out, unless the user asked for them with logging rules of their own.
QtMessageHandler toolkitMessages = nullptr;

void runMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg ||
        qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        toolkitMessages(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int at = 0; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    const auto read = readCommandLine(arguments);
    if (std::holds_alternative<InfoAsked>(read)) {
        print(stdout, std::get<InfoAsked>(read) == InfoAsked::Help
                          ? helpText()
                          : u"quilmar-run %1\n"_s.arg(QStringLiteral(QUILMAR_VERSION)));
        return ExitCode::Ok;
    }
    if (const auto* usage = std::get_if<UsageError>(&read)) {
        print(stderr, u"quilmar-run: %1\nTry quilmar-run --help.\n"_s.arg(usage->message));
        return ExitCode::Usage;
    }
    RunOptions options = std::get<RunOptions>(read);
    if (sandboxCannotStart()) {
        print(stderr, u"quilmar-run: the web engine's sandbox cannot run as root: run as another "
                      u"user, or set QTWEBENGINE_DISABLE_SANDBOX=1 for this run\n"_s);
        return ExitCode::Usage;
    }

    // No display is needed: pages are laid out and drawn off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    toolkitMessages = qInstallMessageHandler(runMessages);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QProcess::nullDevice());
    // The engine gets its own switches and the user's from its variable, never the run's
    // arguments, which are no switches of the engine's.
    addEngineSwitches({arguments.constFirst()});
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"quilmar-run"_s);

    const std::optional<std::chrono::milliseconds> timeout = options.timeout;
    Runner runner(std::move(options));
    Interrupts interrupts;
    QObject::connect(&interrupts, &Interrupts::interrupted, &runner, [&runner](int signal) {
        runner.abort(ExitCode::BySignal + signal, u"the run was interrupted"_s);
    });
    if (timeout) {
        QTimer::singleShot(*timeout, &runner, [&runner, timeout] {
            runner.abort(ExitCode::TimedOut, u"the run took longer than --timeout %1 s"_s.arg(
                                                 double(timeout->count()) / 1000.0));
        });
    }
    return runner.run();
}
