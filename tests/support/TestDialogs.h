#pragma once

#include "window/UserDialogs.h"

#include <QStringList>

// Answers the window's dialogs without showing any, and keeps what they were asked.
class TestDialogs : public UserDialogs
{
public:
    QStringList* loadErrors = nullptr;
    QStringList* framesOffered = nullptr;
    FrameChoice frameAnswer = FrameChoice::Cancel;
    QString fileAnswer; // empty: the user cancels

    void showLoadError(QWidget*, const QString& message) override
    {
        if (loadErrors)
            loadErrors->append(message);
    }
    FrameChoice askLoadFrame(QWidget*, const QString& url) override
    {
        if (framesOffered)
            framesOffered->append(url);
        return frameAnswer;
    }
    QString chooseFileUrl(QWidget*) override { return fileAnswer; }
};
