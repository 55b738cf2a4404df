#pragma once

#include "pagescripts/PlayScripts.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

// The host's functions that a script calls, and what the program knows about each: one row per
// function in `hostFunctionRow`. The snippet rules, the reader, value entry, Check, Play and the
// recorder all read that row.
enum class HostFunction
{
    ClickInput,
    SetFormInputValue,
    GetFormInputValue,
    SetFormTextAreaValue,
    GetFormTextAreaValue,
    SetFormSelectValue,
    GetFormSelectValue,
    SetFormInputChecked,
    GetFormInputChecked,
};

// What a function takes after the field's reference.
enum class SetArgument
{
    None,    // a click and the reads take none
    Value,   // the value to set; the inspector writes the placeholder $Value
    Checked, // 1 to tick, 0 to untick; the inspector writes 1
};

struct HostFunctionRow
{
    QLatin1StringView name; // as a snippet calls it
    SetArgument argument = SetArgument::None;
    bool reads = false; // reads the field rather than setting, ticking or clicking it
    // The field types, in lower case, that the function fits; unused places stay empty.
    std::array<QLatin1StringView, 3> fits;
    PageScripts::PlayAction::Kind play = PageScripts::PlayAction::Kind::Click;
    QLatin1StringView callEnd = QLatin1StringView(" )"); // the host's own spacing before ")"

    QStringList fitting() const;
};

// The row of `function`. A function without one does not build.
constexpr HostFunctionRow hostFunctionRow(HostFunction function)
{
    using namespace Qt::StringLiterals;
    using enum HostFunction;
    using Play = PageScripts::PlayAction::Kind;
    constexpr auto textInputs = std::array{"hidden"_L1, "text"_L1, "password"_L1};
    constexpr auto lists = std::array{"select-one"_L1, "select-multiple"_L1, QLatin1StringView()};
    constexpr auto boxes = std::array{"radio"_L1, "checkbox"_L1, QLatin1StringView()};
    constexpr auto textArea = std::array{"textarea"_L1, QLatin1StringView(), QLatin1StringView()};
    switch (function) {
    case ClickInput:
        return {.name = "WebView.ClickInput"_L1,
                .argument = SetArgument::None,
                .reads = false,
                .fits = {"submit"_L1},
                .play = Play::Click,
                .callEnd = ")"_L1};
    case SetFormInputValue:
        return {.name = "WebView.SetFormInputValue"_L1,
                .argument = SetArgument::Value,
                .reads = false,
                .fits = textInputs,
                .play = Play::SetValue};
    case GetFormInputValue:
        return {.name = "WebView.GetFormInputValue"_L1,
                .argument = SetArgument::None,
                .reads = true,
                .fits = textInputs,
                .play = Play::GetValue};
    case SetFormTextAreaValue:
        return {.name = "WebView.SetFormTextAreaValue"_L1,
                .argument = SetArgument::Value,
                .reads = false,
                .fits = textArea,
                .play = Play::SetValue};
    case GetFormTextAreaValue:
        return {.name = "WebView.GetFormTextAreaValue"_L1,
                .argument = SetArgument::None,
                .reads = true,
                .fits = textArea,
                .play = Play::GetValue};
    case SetFormSelectValue:
        return {.name = "WebView.SetFormSelectValue"_L1,
                .argument = SetArgument::Value,
                .reads = false,
                .fits = lists,
                .play = Play::Select};
    case GetFormSelectValue:
        return {.name = "WebView.GetFormSelectValue"_L1,
                .argument = SetArgument::None,
                .reads = true,
                .fits = lists,
                .play = Play::GetValue};
    case SetFormInputChecked:
        return {.name = "WebView.SetFormInputChecked"_L1,
                .argument = SetArgument::Checked,
                .reads = false,
                .fits = boxes,
                .play = Play::SetChecked};
    case GetFormInputChecked:
        return {.name = "WebView.GetFormInputChecked"_L1,
                .argument = SetArgument::None,
                .reads = true,
                .fits = boxes,
                .play = Play::GetChecked};
    }
    return {}; // no function: the end of the enum
}

// Every function, in the enum's order: as many as have a row.
inline constexpr auto AllHostFunctions = [] {
    constexpr std::size_t count = [] {
        std::size_t rows = 0;
        while (!hostFunctionRow(HostFunction(rows)).name.isEmpty())
            ++rows;
        return rows;
    }();
    std::array<HostFunction, count> all{};
    for (std::size_t at = 0; at < count; ++at)
        all[at] = HostFunction(at);
    return all;
}();

// Whether a field's `type` is the type `name`, letter case ignored, as the page's types compare.
bool isType(const QString& type, QLatin1StringView name);

// The function called `name` exactly; none for any other text.
std::optional<HostFunction> hostFunctionNamed(QStringView name);

// The functions that set (tick, click) and read a field of `type` (letter case ignored); none
// where it has none.
// Whether `function` fits a field of `type`: the one rule of the table, for the snippets, Check,
// its fixes, Play and the recorder.
bool fitsType(HostFunction function, const QString& type);
std::optional<HostFunction> setFunctionFor(const QString& type);
std::optional<HostFunction> getFunctionFor(const QString& type);
