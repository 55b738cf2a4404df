#pragma once

#include "window/UserDialogs.h"

#include <QString>

#include <vector>

class QElapsedTimer;
class QUrl;
class WebView;

// What the benchmark programs share: timing, loading a page, memory figures and quiet dialogs.

// The middle value of `times` (the upper middle one of an even count).
double median(std::vector<double> times);

double msSince(const QElapsedTimer& clock);

// Loads `url` into `web` and waits up to a minute; true when the document completed.
bool loadPage(WebView& web, const QUrl& url);

bool writePage(const QString& path, const QString& html);

// A memory figure of a process from the system, such as "VmRSS" or "VmHWM", in KiB; this process
// when `pid` is 0. 0 when the process is gone or the system does not tell.
long long statusKiB(const QByteArray& field, qint64 pid = 0);

// A modal box would stop a benchmark; this reports instead.
class QuietDialogs : public UserDialogs
{
public:
    void showLoadError(QWidget*, const QString& message) override;
    FrameChoice askLoadFrame(QWidget*, const QString&, const QString&) override
    {
        return FrameChoice::Cancel;
    }
    QString chooseFileUrl(QWidget*) override { return {}; }
};
