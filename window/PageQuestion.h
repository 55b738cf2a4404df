#pragma once

#include "engine/WebView.h"

#include <QPointer>

#include <optional>
#include <type_traits>
#include <utility>

// A question to the page waits for the answer in a local event loop, and anything may happen
// meanwhile: the user may close the window, which takes its pages and the web view with it. Every
// synchronous question of the window and its pages goes through here, so that no caller has to
// remember to look whether it still exists: the answer comes only when both the asker and the
// web view outlived the wait.
template <class Question>
[[nodiscard]] std::optional<std::invoke_result_t<Question>>
askPage(const QObject& asker, const WebView& web, Question&& question)
{
    const QPointer<const QObject> askerAlive(&asker);
    const QPointer<const WebView> webAlive(&web);
    auto answer = std::forward<Question>(question)();
    if (!askerAlive || !webAlive)
        return std::nullopt;
    return answer;
}
