#pragma once

#include "monetization/analytics/TrackId.h"

#include <cstdint>
#include <string>

namespace Brindle {

/// One analytics service behind the facade. Main thread, except where an adapter says.
class IAdapter {
public:
    virtual ~IAdapter() = default;
    [[nodiscard]] virtual AdapterId Id() const = 0;
    /// The service reported that it is ready; events before that are dropped by the adapter.
    [[nodiscard]] virtual bool IsReady() const = 0;
    /// A fresh random number from 1000 to 9998 on every read.
    [[nodiscard]] virtual int64_t SessionId() const = 0;
    /// "<Undefined>".
    [[nodiscard]] virtual std::string DeviceId() const = 0;
    virtual void Initialize() = 0;
};

} // namespace Brindle
