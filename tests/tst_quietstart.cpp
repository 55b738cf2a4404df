// The program as a user starts it from a terminal: a normal start prints nothing of the engine's
// set-up, and the user's logging rules still turn that output on.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QByteArray kEngineCategory = "qt.webenginecontext";

// Starts the program under `rules` (none: QT_LOGGING_RULES unset) in a scratch home, reads its
// output until `done` says so or `limit` passed, then ends it.
QByteArray runProgram(const QString& rules, const std::function<bool(const QByteArray&)>& done,
                      std::chrono::milliseconds limit)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUILMAR_EXECUTABLE), QStringList());
    if (!program.waitForStarted(20000))
        return "not started";
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    while (std::chrono::milliseconds(clock.elapsed()) < limit && !done(output)) {
        program.waitForReadyRead(200);
        output += program.readAll();
    }
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
    return output + program.readAll();
}

} // namespace

class TestQuietStart : public QObject
{
    Q_OBJECT
private slots:
    void rulesTurnEngineOutputOn();
    void normalStartPrintsNothingOfTheEngine();

private:
    std::chrono::milliseconds m_engineStart{3000};
};

// Also measures how long the engine takes to report its set-up, so that the quiet start below
// surely runs past that moment.
void TestQuietStart::rulesTurnEngineOutputOn()
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray output = runProgram(
        QStringLiteral("qt.webenginecontext=true"),
        [](const QByteArray& text) { return text.contains(kEngineCategory); },
        std::chrono::seconds(60));
    QVERIFY2(output.contains(kEngineCategory), output.constData());
    m_engineStart = std::max(m_engineStart, std::chrono::milliseconds(2 * clock.elapsed()));
}

void TestQuietStart::normalStartPrintsNothingOfTheEngine()
{
    const QByteArray output = runProgram(
        {}, [](const QByteArray&) { return false; }, m_engineStart);
    QVERIFY2(!output.contains(kEngineCategory), output.constData());
}

QTEST_GUILESS_MAIN(TestQuietStart)
#include "tst_quietstart.moc"
