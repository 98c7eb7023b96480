#pragma once

#include "platform/core/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The loads of a world that failed (a scene, a template, a data asset, a file that does not
/// parse): the scene manager and the resource loader report each error here as well as on
/// the console, so the program can end with the reason instead of playing on an empty or
/// half-built stage. Keeps the first kMaxKept messages and counts the rest.
class LoadFailures final : public WorldService {
public:
    static constexpr size_t kMaxKept = 8;

    explicit LoadFailures(World&) {}

    /// Records aMessage in the current world's list (nothing without a current world).
    static void Report(std::string_view aMessage);

    [[nodiscard]] bool HasFailed() const noexcept { return _count > 0; }
    /// Number of failures reported, kept or not.
    [[nodiscard]] size_t Count() const noexcept { return _count; }
    /// The first messages, in the order reported.
    [[nodiscard]] const std::vector<std::string>& Messages() const noexcept { return _messages; }

private:
    void Add(std::string_view aMessage);

    std::vector<std::string> _messages;
    size_t _count = 0;
};

} // namespace Engine
