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

// A generated page: `forms` forms of `elements` elements each; in the first `selectForms` forms
// every `selectEvery`-th element is a select list "pick<e>" of `options` options with the values
// "v<o>", the rest text fields "field<e>". Form `f` is named "form<f>".
struct PageShape
{
    int forms;
    int elements;
    int selectForms;
    int selectEvery;
    int options;
};
// 5,000 elements, 20,000 options: the large page that discovery and Check are measured on.
inline constexpr PageShape kHugeForms{50, 100, 50, 25, 100};

QString formsPage(const PageShape& shape);

// A memory figure of a process from the system, such as "VmRSS" or "VmHWM", in KiB; this process
// when `pid` is 0. 0 when the process is gone or the system does not tell.
long long statusKiB(const QByteArray& field, qint64 pid = 0);

// A modal box would stop a benchmark; this reports on stderr instead, waits on for a page that
// does not answer, and cancels every choice.
class QuietDialogs : public UserDialogs
{
public:
    void showLoadError(QWidget*, const QString& message) override;
    FrameChoice askLoadFrame(QWidget*, const QString&, const QString&) override
    {
        return FrameChoice::Cancel;
    }
    PageChoice askWaitForPage(QWidget*) override;
    void showNotice(QWidget*, const QString& message) override;
    QString chooseFileUrl(QWidget*) override { return {}; }
    QString chooseScriptFile(QWidget*, ScriptFileUse) override { return {}; }
    bool askReplaceScript(QWidget*) override { return false; }
};
