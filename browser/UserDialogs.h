#pragma once

#include <QString>

class QWidget;

// The modal questions and messages of the main window, behind one seam so that tests can answer
// them without a real dialog.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // A page failed to load: show the message alone.
    virtual void showLoadError(QWidget* parent, const QString& message);
};
