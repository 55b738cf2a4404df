#pragma once

#include "engine/WebView.h"

#include <QPointer>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// What askPage gives for `Question`: its answer, or a plain "done" for a question without one.
template <class Question>
using PageAnswer = std::conditional_t<std::is_void_v<std::invoke_result_t<Question>>,
                                      std::monostate, std::invoke_result_t<Question>>;

// A question to the page waits for the answer in a local event loop, and anything may happen
// meanwhile: the user may close the window, which takes its pages and the web view with it. Every
// synchronous question of the window and its pages goes through here, so that no caller has to
// remember to look whether it still exists: the answer comes only when both the asker and the
// web view outlived the wait.
template <class Question>
[[nodiscard]] std::optional<PageAnswer<Question>> askPage(const QObject& asker, const WebView& web,
                                                          Question&& question)
{
    const QPointer<const QObject> askerAlive(&asker);
    const QPointer<const WebView> webAlive(&web);
    const auto outlived = [&] { return askerAlive && webAlive; };
    if constexpr (std::is_void_v<std::invoke_result_t<Question>>) {
        std::forward<Question>(question)();
        return outlived() ? std::optional(std::monostate{}) : std::nullopt;
    } else {
        auto answer = std::forward<Question>(question)();
        if (!outlived())
            return std::nullopt;
        return answer;
    }
}
