#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature, std::size_t Capacity>
class InlineFunction;

/// A callable stored inside the object itself, never on the heap: a lambda (or any
/// function object) whose size is at most Capacity bytes. Larger callables fail to
/// compile, so a hot path can never allocate through it. Move-only; an empty function
/// reads as false and must not be called.
template <typename Result, typename... Args, std::size_t Capacity>
class InlineFunction<Result(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <typename Function,
              typename Stored = std::decay_t<Function>,
              typename = std::enable_if_t<!std::is_same_v<Stored, InlineFunction> && std::is_invocable_r_v<Result, Stored&, Args...>>>
    InlineFunction(Function&& aFunction) // NOLINT: implicit on purpose, lambdas convert
    {
        static_assert(sizeof(Stored) <= Capacity,
                      "callable too large for its inline storage: capture a pointer or fewer values");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned for its inline storage");
        static_assert(std::is_nothrow_move_constructible_v<Stored>, "callable must be nothrow move constructible");
        ::new (static_cast<void*>(_storage)) Stored(std::forward<Function>(aFunction));
        _ops = &OpsFor<Stored>;
    }

    InlineFunction(InlineFunction&& aOther) noexcept { MoveFrom(aOther); }
    InlineFunction& operator=(InlineFunction&& aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            MoveFrom(aOther);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    /// Calls the stored callable; calling an empty function is undefined.
    Result operator()(Args... aArgs) const { return _ops->invoke(_storage, std::forward<Args>(aArgs)...); }
    [[nodiscard]] explicit operator bool() const noexcept { return _ops != nullptr; }
    /// Destroys the stored callable; the function is empty afterwards.
    void Reset() noexcept
    {
        if (_ops == nullptr)
            return;
        _ops->destroy(_storage);
        _ops = nullptr;
    }

private:
    struct Ops {
        Result (*invoke)(const std::byte*, Args&&...);
        void (*move)(std::byte*, std::byte*) noexcept;
        void (*destroy)(std::byte*) noexcept;
    };

    template <typename Stored>
    static constexpr Ops OpsFor{
        [](const std::byte* aStorage, Args&&... aArgs) -> Result {
            // The storage is logically mutable state of the callable, as with std::function.
            auto* function = std::launder(reinterpret_cast<Stored*>(const_cast<std::byte*>(aStorage)));
            return static_cast<Result>((*function)(std::forward<Args>(aArgs)...));
        },
        [](std::byte* aFrom, std::byte* aTo) noexcept {
            auto* from = std::launder(reinterpret_cast<Stored*>(aFrom));
            ::new (static_cast<void*>(aTo)) Stored(std::move(*from));
            from->~Stored();
        },
        [](std::byte* aStorage) noexcept { std::launder(reinterpret_cast<Stored*>(aStorage))->~Stored(); },
    };

    void MoveFrom(InlineFunction& aOther) noexcept
    {
        if (aOther._ops == nullptr)
            return;
        aOther._ops->move(aOther._storage, _storage);
        _ops = aOther._ops;
        aOther._ops = nullptr;
    }

    alignas(std::max_align_t) std::byte _storage[Capacity];
    const Ops* _ops = nullptr;
};

} // namespace Engine
