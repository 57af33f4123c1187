// Atomic loads and stores on plain objects that one thread writes while
// another reads: bytes of low memory, text cells, a page's print position.
//
// The objects stay plain (they live in byte arrays and records laid out like
// the PC's), so std::atomic cannot hold them. The compiler's __atomic
// built-ins give the same operations as std::atomic_ref with the same
// orderings, and every compiler this project builds with has them (GCC for
// Linux and MinGW-w64, Clang for WebAssembly), whereas some standard
// libraries lack std::atomic_ref. ThreadSanitizer sees them as atomics.
#pragma once

#include <type_traits>

template <class T>
concept shared_scalar = std::is_trivially_copyable_v<T> &&(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4) &&
                        alignof(T) >= sizeof(T);

template <shared_scalar T>
inline T load_relaxed(const T& object) {
  return __atomic_load_n(&object, __ATOMIC_RELAXED);
}
template <shared_scalar T>
inline void store_relaxed(T& object, T value) {
  __atomic_store_n(&object, value, __ATOMIC_RELAXED);
}
template <shared_scalar T>
inline T load_acquire(const T& object) {
  return __atomic_load_n(&object, __ATOMIC_ACQUIRE);
}
template <shared_scalar T>
inline void store_release(T& object, T value) {
  __atomic_store_n(&object, value, __ATOMIC_RELEASE);
}
