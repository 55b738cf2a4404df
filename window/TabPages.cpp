/*
 * Holds the table from which the tab panel's pages are made, pairing each position and caption
 * with a function that builds the page. Pages that take the reference and the web view share
 * makeTab; Settings and Script have other constructors, so a lambda adapts each.
 */
#include "window/TabPages.h"

#include "engine/WebView.h"
#include "window/FormsTab.h"
#include "window/HtmlTab.h"
#include "window/ImagesTab.h"
#include "window/LinksTab.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/WebsiteTab.h"

namespace {

template <class Tab> TabPage* makeTab(QWidget* reference, WebView& web)
{
    return new Tab(reference, web);
}

} // namespace

const std::vector<TabPageRow>& tabPages()
{
    using namespace TabIndex;
    // Built on the first call and kept, so the returned reference stays valid. The rows do not
    // follow the enum: HTML stands before Links here.
    static const std::vector<TabPageRow> pages{
        {WebsitePage, QStringLiteral("Website"), makeTab<WebsiteTab>},
        {FormsPage, QStringLiteral("Forms && Fields"), makeTab<FormsTab>},
        {HtmlPage, QStringLiteral("HTML"), makeTab<HtmlTab>},
        {LinksPage, QStringLiteral("Links"), makeTab<LinksTab>},
        {ImagesPage, QStringLiteral("Images"), makeTab<ImagesTab>},
        {SettingsPage, QStringLiteral("Settings"),
         [](QWidget* reference, WebView&) -> TabPage* { return new SettingsTab(reference); }},
        {ScriptPage, QStringLiteral("Script"),
         [](QWidget* reference, WebView& web) -> TabPage* {
             return new ScriptTab(reference, web.page(), web.asker());
         }},
    };
    return pages;
}
