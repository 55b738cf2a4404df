// Every test waits through support/Waits.h. QTest's own waits sleep between their passes over the
// events, and the web engine, which works on the same thread, waits for each pass: a test written
// with them still passes, only many times slower, so nothing else would tell.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class TestTestWaits : public QObject
{
    Q_OBJECT
private slots:
    void testsWaitWithoutSleeping();
};

void TestTestWaits::testsWaitWithoutSleeping()
{
    static const QRegularExpression sleeping(
        QStringLiteral(R"(\b(QTRY_[A-Z0-9_]+|QTest::qWait|QTest::qWaitFor)\s*\()"));
    QStringList found;
    QDirIterator files(QStringLiteral(QUILMAR_TESTS_DIR),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (QFileInfo(file).fileName() == QStringLiteral("tst_testwaits.cpp"))
            continue; // it names them
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (lines[line].contains(sleeping))
                found << QStringLiteral("%1:%2: %3")
                             .arg(file.fileName())
                             .arg(line + 1)
                             .arg(lines[line].trimmed());
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTestWaits)
#include "tst_testwaits.moc"
