#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// A home and configuration folder of the test's own, for as long as it lives: what the program
// and the toolkit keep in the user's configuration folder goes there. Made before the application
// object, which reads them when it starts.
class ScratchHome
{
public:
    ScratchHome()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
    }

private:
    QTemporaryDir m_home;
};
