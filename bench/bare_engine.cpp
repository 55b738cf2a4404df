// The floor of a command-line check: the web engine alone, started off screen, loads the page
// given, answers the discovery floor script once and exits. 0 when the page loaded and answered,
// 1 otherwise. run_bench measures quilmar-run check against it.
#include "support/FloorScript.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_engine PAGE.html\n");
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine started as quilmar-run starts it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const QUrl page =
        QUrl::fromLocalFile(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());

    QWebEngineProfile profile; // no storage name: off the record
    QWebEnginePage web(&profile);
    QObject::connect(&web, &QWebEnginePage::loadFinished, &application, [&web](bool loaded) {
        if (!loaded) {
            std::fprintf(stderr, "the page did not load\n");
            QCoreApplication::exit(1);
            return;
        }
        web.runJavaScript(u"(function () {"_s + kFloorScript + u"})()"_s,
                          QWebEngineScript::ApplicationWorld, [](const QVariant& answer) {
                              const bool answered = !answer.toString().isEmpty();
                              if (!answered)
                                  std::fprintf(stderr, "the page gave no answer\n");
                              QCoreApplication::exit(answered ? 0 : 1);
                          });
    });
    QTimer::singleShot(60s, &application, [] {
        std::fprintf(stderr, "no answer within a minute\n");
        QCoreApplication::exit(1);
    });
    web.load(page);
    return QApplication::exec();
}
