#include "engine/EngineSwitches.h"

#include <algorithm>

namespace {

// When set, the engine takes its switches from here alone and ignores the program's arguments.
constexpr char kSwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine keeps only the last of several equal switches: ours joins one the user gave.
constexpr QLatin1StringView kDisabledFeatures{"--disable-blink-features="};

// The page's own way to the user's files and folders: its save, open and folder pickers open a
// dialog that the page asks for, and a file picked to save into is emptied at once. A page gets
// files only from a file input, which the user fills on purpose. Switched off in the engine,
// the pickers are gone from every frame before any page script runs, and no page can bring
// them back.
constexpr QLatin1StringView kFileSystemAccess{"FileSystemAccess"};

} // namespace

void addEngineSwitches(const QStringList& arguments)
{
    QStringList switches =
        qEnvironmentVariableIsSet(kSwitchesVariable)
            ? qEnvironmentVariable(kSwitchesVariable).split(u' ', Qt::SkipEmptyParts)
            : arguments.mid(1);
    const auto disabled = std::find_if(switches.begin(), switches.end(), [](const QString& item) {
        return item.startsWith(kDisabledFeatures);
    });
    if (disabled == switches.end())
        switches.append(kDisabledFeatures + kFileSystemAccess);
    else
        disabled->append(u',' + kFileSystemAccess);
    qputenv(kSwitchesVariable, switches.join(u' ').toLocal8Bit());
}
