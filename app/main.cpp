#include "browser/WebView.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quilmar"));

    // Until the main window exists, the program is a bare page viewer.
    WebView web;
    web.setObjectName(QStringLiteral("web"));
    web.setWindowTitle(QStringLiteral("Quilmar"));
    web.resize(880, 560);
    web.show();
    return QApplication::exec();
}
