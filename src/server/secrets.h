#pragma once

#include <string>
#include <string_view>

namespace Brennik::Server {

/// That many unguessable bytes, in hexadecimal.
std::string RandomHex(size_t byteCount);
/// What the database holds in a secret's place (BLAKE2b). Our secrets are long and random, so it needs no salt.
std::string HashOfSecret(std::string_view secret);

}  // namespace Brennik::Server
