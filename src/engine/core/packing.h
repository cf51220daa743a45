#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brennik::Engine {

/// Owns nothing, so its bytes are all of it. (The vector types are not trivially copyable, though they are plain.)
template <class T>
concept PlainData = std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T>;

/// Lays plain values end to end, behind a signature, for a baked file that only this build reads.
class Packer {
public:
    explicit Packer(std::string_view signature) : bytes(signature) {}

    template <PlainData T>
    void Write(const T& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    /// Writes a vector or a string.
    template <class List>
    void WriteList(const List& list) {
        Write(static_cast<uint32_t>(list.size()));
        for (const auto& item : list) Write(item);
    }

    std::string bytes;
};

/// Reads back what a `Packer` wrote, and throws rather than read past the end.
class Unpacker {
public:
    Unpacker(std::string_view bytes, std::string_view signature) : rest(bytes) {
        if (!rest.starts_with(signature)) throw std::runtime_error("not a " + std::string(signature) + " file");
        rest.remove_prefix(signature.size());
    }

    template <PlainData T>
    T Read() {
        T value;
        std::memcpy(static_cast<void*>(&value), Take(sizeof value).data(), sizeof value);
        return value;
    }

    template <class List>
    List ReadList() {
        const size_t count = Read<uint32_t>();
        const std::string_view source = Take(count * sizeof(typename List::value_type));
        List list;
        list.resize(count);
        if (count > 0) std::memcpy(static_cast<void*>(list.data()), source.data(), source.size());
        return list;
    }

private:
    std::string_view Take(size_t size) {
        if (size > rest.size()) throw std::runtime_error("the file is cut short");
        const std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        return taken;
    }

    std::string_view rest;
};

}  // namespace Brennik::Engine
