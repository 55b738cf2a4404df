// The folders' doors run one way. Each library folder may include the folders below it, never one
// that includes it back (directly or around a circle); nothing below the window and the runner may
// reach up into them or the application, and they never reach into each other. The includes are
// read from the sources themselves.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

using FolderGraph = QMap<QString, QSet<QString>>; // folder -> folders it includes

// The build must define QUILMAR_SOURCE_DIR as a string literal, since QStringLiteral accepts
// nothing else. The path is read while the test runs, so the source tree has to be there at that
// moment, not only when the test is built.
const QString kSourceRoot = QStringLiteral(QUILMAR_SOURCE_DIR);

// The folders built as the program's libraries: those whose build file declares one.
QStringList libraryFolders()
{
    QStringList folders;
    const QDir root(kSourceRoot);
    // Only direct children of the source root are looked at; a library nested deeper is not listed
    // by itself, though its sources count towards the folder above it.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile build(root.filePath(folder + QStringLiteral("/CMakeLists.txt")));
        // A folder without a build file fails to open and is left out. The build file is searched
        // as plain text, not parsed.
        if (build.open(QIODevice::ReadOnly) && build.readAll().contains("quilmar_library("))
            folders << folder;
    }
    return folders;
}

FolderGraph includeGraph(const QStringList& folders)
{
    // Captures the first path segment of a quoted include: "forms/FieldFacts.h" gives forms. An
    // include without a slash or one in angle brackets does not match. MultilineOption lets ^
    // match at each line start; without it only the start of the whole text would count.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^/"]+)/)"),
                                            QRegularExpression::MultilineOption);
    FolderGraph graph;
    for (const QString& folder : folders) {
        // operator[] creates the entry even if nothing is inserted later, so each folder becomes a
        // key. The reference stays usable because the graph gets no other entry until the next
        // turn of the loop.
        QSet<QString>& reached = graph[folder];
        QDirIterator files(kSourceRoot + u'/' + folder,
                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                // A folder's includes of itself are no door, and names outside the list are
                // dropped. So each target in the finished graph is also one of its keys.
                if (target != folder && folders.contains(target))
                    reached.insert(target);
            }
        }
    }
    return graph;
}

// A circle of folders, as "a -> b -> a", or empty when there is none.
QString circle(const FolderGraph& graph)
{
    // The states of a depth-first search. Unseen has to stay first: marks.value() returns a zero
    // value for a folder that has no mark yet, and that must read as Unseen.
    enum class Mark
    {
        Unseen,
        OnPath,
        Done
    };
    QMap<QString, Mark> marks;
    QStringList path;
    // Returns the circle's text, or an empty string when no circle can be reached from the folder.
    // It is a std::function because the lambda has to call itself by name.
    std::function<QString(const QString&)> visit = [&](const QString& folder) -> QString {
        marks[folder] = Mark::OnPath;
        path << folder;
        QStringList targets = graph.value(folder).values();
        targets.sort(); // the same report every run
        for (const QString& target : targets) {
            // A target that is still on the path closes a circle. The path is cut from that target
            // on, so folders that merely lead to the circle are not reported: with a -> b -> c ->
            // b, the path a, b, c gives "b -> c -> b".
            if (marks.value(target) == Mark::OnPath)
                return (path.mid(path.indexOf(target)) << target).join(QStringLiteral(" -> "));
            // A target marked Done is skipped, since everything reachable from it was searched
            // already. This is also what ends the search when two folders share a target.
            if (marks.value(target) == Mark::Unseen) {
                if (QString found = visit(target); !found.isEmpty())
                    return found;
            }
        }
        // The path and the OnPath mark must change together; a folder left marked after it went
        // off the path would be taken for a circle.
        path.removeLast();
        marks[folder] = Mark::Done;
        return {};
    };
    // One start is not enough, because some folders may not be reachable from it. The keys come in
    // sorted order, so the circle of engine, evaluator and forms is told from engine on.
    for (auto it = graph.keyBegin(); it != graph.keyEnd(); ++it) {
        if (marks.value(*it) == Mark::Unseen) {
            if (QString found = visit(*it); !found.isEmpty())
                return found;
        }
    }
    return {};
}

// Doors that open upwards: a folder below the two programs' own folders (the window and the
// runner) that includes one of them or the app, the window and the runner including each other,
// or either including the app.
QStringList upwardDoors(const FolderGraph& graph)
{
    const QMap<QString, int> levels = {
        {QStringLiteral("app"), 0}, {QStringLiteral("window"), 1}, {QStringLiteral("run"), 1}};
    const int below = 2;
    QStringList doors;
    for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
        // A smaller number is higher up. A folder that is not in the map counts as 2, below both
        // the window and the runner.
        const int level = levels.value(it.key(), below);
        QStringList targets = it.value().values();
        targets.sort(); // the same report every run
        for (const QString& target : targets) {
            // "window -> app" is reported as 0 <= 1 and "run -> window" as 1 <= 1, while "app ->
            // window" passes. The contains() test is needed because value() would give 0, the
            // app's level, for a folder such as forms.
            if (levels.contains(target) && levels.value(target) <= level)
                doors << it.key() + QStringLiteral(" -> ") + target;
        }
    }
    return doors;
}

} // namespace

class TestDoors : public QObject
{
    Q_OBJECT
private slots:
    void theChecksSeeWrongDoors_data();
    void theChecksSeeWrongDoors();
    void theSourcesKeepTheirDoors();
};

void TestDoors::theChecksSeeWrongDoors_data()
{
    QTest::addColumn<FolderGraph>("graph");
    QTest::addColumn<QString>("circle");
    QTest::addColumn<QStringList>("upward");

    using Doors = std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>>;
    const auto graph = [](Doors doors) {
        FolderGraph made;
        for (const auto& [from, targets] : doors) {
            // Like includeGraph, this makes a key even for a folder without targets.
            QSet<QString>& reached = made[QString::fromLatin1(from)];
            for (const char* target : targets)
                reached.insert(QString::fromLatin1(target));
        }
        return made;
    };
    // Both forms and engine reach evaluator: a shared target is no circle. Evaluator has no entry
    // of its own here, so the search sees it as a folder without targets.
    QTest::newRow("one way") << graph({{"app", {"window"}},
                                       {"window", {"forms", "engine"}},
                                       {"forms", {"evaluator"}},
                                       {"engine", {"evaluator"}}})
                             << QString() << QStringList();
    QTest::newRow("two folders include each other")
        << graph({{"forms", {"recorder"}}, {"recorder", {"forms"}}})
        << QStringLiteral("forms -> recorder -> forms") << QStringList();
    QTest::newRow("a circle of three")
        << graph({{"engine", {"evaluator"}}, {"evaluator", {"forms"}}, {"forms", {"engine"}}})
        << QStringLiteral("engine -> evaluator -> forms -> engine") << QStringList();
    // Fails both checks at once, since the window's door down to forms and the door back up also
    // make a circle.
    QTest::newRow("a lower folder reaches the window")
        << graph({{"window", {"forms"}}, {"forms", {"window"}}})
        << QStringLiteral("forms -> window -> forms")
        << QStringList{QStringLiteral("forms -> window")};
    // An upward door without a circle, which only the second check can find.
    QTest::newRow("the window reaches the app")
        << graph({{"window", {"app"}}, {"app", {}}}) << QString()
        << QStringList{QStringLiteral("window -> app")};
    QTest::newRow("the runner reaches the window")
        << graph({{"run", {"play", "window"}}, {"window", {"play"}}, {"play", {}}}) << QString()
        << QStringList{QStringLiteral("run -> window")};
    QTest::newRow("a lower folder reaches the runner")
        << graph({{"run", {"script"}}, {"script", {"run"}}})
        << QStringLiteral("run -> script -> run") << QStringList{QStringLiteral("script -> run")};
}

void TestDoors::theChecksSeeWrongDoors()
{
    QFETCH(FolderGraph, graph);
    QFETCH(QString, circle);
    QFETCH(QStringList, upward);
    // The local variable from QFETCH hides the function of the same name, hence the leading
    // colons.
    QCOMPARE(::circle(graph), circle);
    QCOMPARE(upwardDoors(graph), upward);
}

void TestDoors::theSourcesKeepTheirDoors()
{
    const QStringList folders = libraryFolders();
    // An empty folder list would pass both checks below, so two folders known to be libraries must
    // be found first. The message lists what was found instead.
    QVERIFY2(folders.contains(QStringLiteral("window")) &&
                 folders.contains(QStringLiteral("engine")),
             qPrintable(folders.join(u' ')));
    const FolderGraph graph = includeGraph(folders);
    // The same guard for the includes: a graph without any doors would pass whatever the sources
    // hold.
    QVERIFY2(!graph.value(QStringLiteral("window")).isEmpty(), "no includes were read");
    const QString found = circle(graph);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("folders include each other: ") + found));
    const QStringList upward = upwardDoors(graph);
    QVERIFY2(upward.isEmpty(), qPrintable(QStringLiteral("doors open upwards: ") +
                                          upward.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestDoors)
#include "tst_doors.moc"
