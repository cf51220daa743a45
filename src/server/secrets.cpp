/*
 * Random bytes and hashes both begin in Buffer, which starts libsodium before its first use, and
 * leave through ToHex as lowercase hexadecimal.
 */
#include "server/secrets.h"

#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace Brennik::Server {
namespace {

std::vector<unsigned char> Buffer(size_t size) {
    // Runs once, even when threads race; a failure is kept, so every later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
    return std::vector<unsigned char>(size);
}

std::string ToHex(const std::vector<unsigned char>& bytes) {
    std::string hex(2 * bytes.size(), '0');
    // The extra one is for the closing zero, which lands on the string's own terminator: 2 bytes
    // give 4 digits and it.
    sodium_bin2hex(hex.data(), hex.size() + 1, bytes.data(), bytes.size());
    return hex;
}

}  // namespace

std::string RandomHex(size_t byteCount) {
    std::vector<unsigned char> bytes = Buffer(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes);
}

std::string HashOfSecret(std::string_view secret) {
    std::vector<unsigned char> hash = Buffer(crypto_generichash_BYTES);
    // No key, so equal secrets give equal hashes in any process.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return ToHex(hash);
}

}  // namespace Brennik::Server
