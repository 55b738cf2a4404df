/*
 * Builds the main window in the order it needs, preference store first, and tears it down in
 * reverse.
 */
#include "support/WindowFixture.h"

#include "app/App.h"
#include "engine/WebView.h"
#include "prefs/Prefs.h"
#include "support/PageLoad.h"
#include "window/MainWindow.h"
#include "window/WebsiteTab.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

WindowFixture::WindowFixture(const QString& prefsFile)
{
    QStandardPaths::setTestModeEnabled(true);
    // The window reads its history from the store while it opens, so the store must be open by
    // then.
    PrefsOpenAt(prefsFile.isEmpty() ? m_dir.filePath(QStringLiteral("Quilmar.pref")) : prefsFile);
    m_window = std::make_unique<MainWindow>(App::windowSetup());
    auto dialogs = std::make_unique<TestDialogs>();
    dialogs->loadErrors = &loadErrors;
    dialogs->framesOffered = &framesOffered;
    dialogs->frameQuestions = &frameQuestions;
    dialogs->notices = &notices;
    // Kept before the move, as the window then owns the dialogs; the lists they write to stay in
    // the fixture.
    m_dialogs = dialogs.get();
    m_window->setDialogs(std::move(dialogs));
    m_window->show();
    m_window->Event_Open();
}

WindowFixture::~WindowFixture()
{
    // The window goes first, so that the store is still open while it is destroyed.
    m_window.reset();
    PrefsClose();
}

void WindowFixture::typeAndLoad(const QString& text)
{
    m_window->page<WebsiteTab>().iURL()->setText(text);
    QTest::keyClick(m_window->page<WebsiteTab>().iURL(), Qt::Key_Return);
}

bool WindowFixture::loadFixture(const char* name)
{
    // Only completion is watched, so without it the wait lasts the full 20 s.
    QSignalSpy complete(m_window->web(), &WebView::DocumentComplete);
    typeAndLoad(fixtureUrl(QString::fromLatin1(name)).toString());
    return complete.wait(20000);
}

void WindowFixture::showPage(int page)
{
    m_window->Tabs()->setCurrentIndex(page);
}
