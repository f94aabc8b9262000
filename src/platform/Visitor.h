// A reference to a callable for the duration of one call: what std::function does for a visitor
// that is only called back, never stored, without its copies and type-erasure machinery.
#pragma once

#include <type_traits>
#include <utility>

template <class Signature>
class Visitor;

template <class Result, class... Args>
class Visitor<Result(Args...)> {
public:
    // Refers to `callable`, which must outlive every call (a lambda argument lives until the
    // call it is handed to returns).
    template <class Callable, class = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, Visitor>>>
    Visitor(Callable&& callable)  // NOLINT: converts from any callable, as std::function does
        : m_callable(const_cast<void*>(static_cast<const void*>(&callable))),
          m_call([](void* c, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(c))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return m_call(m_callable, std::forward<Args>(args)...); }

private:
    void* m_callable;
    Result (*m_call)(void*, Args...);
};
