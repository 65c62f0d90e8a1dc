#pragma once
// BitCast: std::bit_cast where the C++ library has it, else the compiler's built-in that
// std::bit_cast is made of (the library of the WebAssembly build has no std::bit_cast yet). The
// interaction table's search reads its keys from the bits of a double with it.
#include <bit>
#include <type_traits>

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast) && __cpp_lib_bit_cast >= 201806L
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
