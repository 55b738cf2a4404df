#include "app/App.h"

int main(int argc, char* argv[])
{
    // The web engine shares its graphics contexts with the widgets; this must precede the
    // application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    App app(argc, argv);
    return app.run();
}
