// One owner for every kind of Win32 handle: each kind names its invalid value and its close call.
#pragma once

#include "platform/Api.h"

template <class Traits>
class Handle {
public:
    using Type = typename Traits::Type;

    Handle() = default;
    explicit Handle(Type h) : m_handle(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : m_handle(other.release()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    Type get() const { return m_handle; }
    bool valid() const { return m_handle != Traits::invalid(); }
    explicit operator bool() const { return valid(); }
    Type release() {
        Type h = m_handle;
        m_handle = Traits::invalid();
        return h;
    }
    void reset(Type h = Traits::invalid()) {
        if (valid()) Traits::close(m_handle);
        m_handle = h;
    }

private:
    Type m_handle = Traits::invalid();
};

struct FindHandleTraits {
    using Type = HANDLE;
    static Type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(Type h) { FindClose(h); }
};
struct KernelHandleTraits {
    using Type = HANDLE;
    static Type invalid() { return nullptr; }
    static void close(Type h) { CloseHandle(h); }
};
// CreateFile reports failure with INVALID_HANDLE_VALUE, not with a null handle.
struct FileHandleTraits {
    using Type = HANDLE;
    static Type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(Type h) { CloseHandle(h); }
};
struct RegistryKeyTraits {
    using Type = HKEY;
    static Type invalid() { return nullptr; }
    static void close(Type h) { api::regCloseKey(h); }
};

using FindHandle = Handle<FindHandleTraits>;
using KernelHandle = Handle<KernelHandleTraits>;
using FileHandle = Handle<FileHandleTraits>;
using RegistryKey = Handle<RegistryKeyTraits>;
