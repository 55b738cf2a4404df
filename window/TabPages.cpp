#include "window/TabPages.h"

#include "engine/WebView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

template <auto accessor> QWidget* control(const MainWindow& window)
{
    return (window.*accessor)();
}

} // namespace

const std::vector<TabPage>& tabPages()
{
    static const std::vector<TabPage> pages{
        {MainWindow::WebsitePage,
         QStringLiteral("Website"),
         nullptr,
         {control<&MainWindow::LoadButton>, control<&MainWindow::web>, control<&MainWindow::iURL>}},
        {MainWindow::FormsPage,
         QStringLiteral("Forms && Fields"),
         &MainWindow::Findforms,
         {control<&MainWindow::List>, control<&MainWindow::info>, control<&MainWindow::codeGet>,
          control<&MainWindow::codeSet>}},
        {MainWindow::HtmlPage,
         QStringLiteral("HTML"),
         &MainWindow::FindHTML,
         {control<&MainWindow::HTMLText>}},
        {MainWindow::LinksPage,
         QStringLiteral("Links"),
         &MainWindow::FindLinks,
         {control<&MainWindow::LinkList>}},
        {MainWindow::ImagesPage,
         QStringLiteral("Images"),
         &MainWindow::FindImages,
         {control<&MainWindow::ImageList>}},
        {MainWindow::SettingsPage, QStringLiteral("Settings"), nullptr, {}},
        {MainWindow::ScriptPage, QStringLiteral("Script"), nullptr, {}},
    };
    return pages;
}

const TabPage* tabPage(int page)
{
    for (const TabPage& row : tabPages()) {
        if (row.page == page)
            return &row;
    }
    return nullptr;
}
