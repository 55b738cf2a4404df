#pragma once

#include "script/Script.h"

#include <QHash>
#include <QString>

#include <variant>
#include <vector>

// A script file as a run uses it: its rows, the line each starts on, the values its own lines
// give, and the address of the page it is run on.
struct LoadedScript
{
    QString path;
    Script script;
    std::vector<int> lines; // one per row
    QHash<QString, QString> fileValues;
    QString address; // the page to load
};

// Reads the script at `path`; the page is `page` when given, else its first page row's. Why it
// cannot be run otherwise: it cannot be read, a call in it cannot be read, it names no page.
std::variant<LoadedScript, QString> loadScript(const QString& path, const QString& page);

// The script as it is run on the page shown at `shown` (as page rows show it) after loading
// `loaded`: its first page row is that page, on another address (given instead, or a redirect)
// too. A load that ended on another site changes nothing: the steps belong to their own site.
Script runOnShownPage(const Script& script, const QString& shown, const QString& loaded);
