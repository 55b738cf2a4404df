#pragma once

#include "browser/UserDialogs.h"

#include <QStringList>

// Answers the window's dialogs without showing any, and keeps what they were asked.
class TestDialogs : public UserDialogs
{
public:
    QStringList* loadErrors = nullptr;

    void showLoadError(QWidget*, const QString& message) override
    {
        if (loadErrors)
            loadErrors->append(message);
    }
};
