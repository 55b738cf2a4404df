/*
 * Applies process settings, builds the application, then returns its run status.
 */
#include "app/App.h"

int main(int argc, char* argv[])
{
    App::prepareProcess();
    App app(argc, argv);
    return app.run();
}
