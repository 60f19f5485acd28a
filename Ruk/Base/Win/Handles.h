#pragma once
// Scoped owners of Win32 handles: each closes its handle exactly once, moves
// but never copies, and treats the system's "no handle" values as empty.
#include <windows.h>
#include <objbase.h>
#include <unknwn.h>

#include <utility>

template <typename Traits>
class TRukScopedHandle {
 public:
  using Handle = typename Traits::Handle;
  TRukScopedHandle() = default;
  explicit TRukScopedHandle(Handle handle) : handle_(handle) {}
  TRukScopedHandle(TRukScopedHandle&& other) noexcept : handle_(other.Release()) {}
  TRukScopedHandle& operator=(TRukScopedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TRukScopedHandle(const TRukScopedHandle&) = delete;
  TRukScopedHandle& operator=(const TRukScopedHandle&) = delete;
  ~TRukScopedHandle() { Reset(); }

  bool Valid() const { return Traits::IsValid(handle_); }
  explicit operator bool() const { return Valid(); }
  Handle Get() const { return handle_; }
  // For functions that return a handle through an out parameter.
  Handle* Receive() {
    Reset();
    return &handle_;
  }
  Handle Release() { return std::exchange(handle_, Traits::Empty()); }
  void Reset(Handle handle = Traits::Empty()) {
    if (Traits::IsValid(handle_)) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Traits::Empty();
};

// Kernel objects: processes, threads, pipes, files. Both null and
// INVALID_HANDLE_VALUE mean "none".
struct TRukKernelHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { CloseHandle(h); }
};
using TRukHandle = TRukScopedHandle<TRukKernelHandleTraits>;

struct TRukFindHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { FindClose(h); }
};
using TRukFindHandle = TRukScopedHandle<TRukFindHandleTraits>;

struct TRukRegKeyTraits {
  using Handle = HKEY;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { RegCloseKey(h); }
};
using TRukRegKey = TRukScopedHandle<TRukRegKeyTraits>;

struct TRukModuleTraits {
  using Handle = HMODULE;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { FreeLibrary(h); }
};
using TRukModule = TRukScopedHandle<TRukModuleTraits>;

// Memory from the COM task allocator (item-identifier lists, returned names).
template <typename T>
class TRukCoTaskMem {
 public:
  TRukCoTaskMem() = default;
  explicit TRukCoTaskMem(T* p) : p_(p) {}
  TRukCoTaskMem(TRukCoTaskMem&& other) noexcept : p_(other.Release()) {}
  TRukCoTaskMem& operator=(TRukCoTaskMem&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TRukCoTaskMem(const TRukCoTaskMem&) = delete;
  TRukCoTaskMem& operator=(const TRukCoTaskMem&) = delete;
  ~TRukCoTaskMem() { Reset(); }
  T* Get() const { return p_; }
  T** Receive() {
    Reset();
    return &p_;
  }
  T* Release() { return std::exchange(p_, nullptr); }
  void Reset(T* p = nullptr) {
    if (p_) CoTaskMemFree(p_);
    p_ = p;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// A COM interface pointer that releases its reference.
template <typename T>
class TRukComPtr {
 public:
  TRukComPtr() = default;
  // Takes over a reference the caller already owns.
  explicit TRukComPtr(T* p) : p_(p) {}
  TRukComPtr(const TRukComPtr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  TRukComPtr(TRukComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  TRukComPtr& operator=(TRukComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~TRukComPtr() { Reset(); }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** Receive() {
    Reset();
    return &p_;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  // Another interface of the same object, or empty.
  template <typename U>
  TRukComPtr<U> As(REFIID iid) const {
    TRukComPtr<U> result;
    if (p_) p_->QueryInterface(iid, result.ReceiveVoid());
    return result;
  }

 private:
  T* p_ = nullptr;
};

// COM (apartment-threaded) for the current thread for the lifetime of the
// scope; on a thread that has it already the scope only counts up and down.
class TRukCoInitializeScope {
 public:
  TRukCoInitializeScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~TRukCoInitializeScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  TRukCoInitializeScope(const TRukCoInitializeScope&) = delete;
  TRukCoInitializeScope& operator=(const TRukCoInitializeScope&) = delete;

 private:
  HRESULT result_;
};

// Critical-error dialogs off (the thread's mode when the system has one)
// until the scope ends; the earlier mode comes back.
class TRukErrorModeScope {
 public:
  TRukErrorModeScope();
  ~TRukErrorModeScope();
  TRukErrorModeScope(const TRukErrorModeScope&) = delete;
  TRukErrorModeScope& operator=(const TRukErrorModeScope&) = delete;

 private:
  UINT previous_ = 0;
  bool threadMode_ = false;
};
