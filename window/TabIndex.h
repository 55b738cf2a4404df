#pragma once

namespace TabIndex {

// The pages of the tab panel, by their position.
enum Page
{
    WebsitePage,
    FormsPage,
    LinksPage,
    ImagesPage,
    HtmlPage,
    SettingsPage,
    ScriptPage
};

} // namespace TabIndex
