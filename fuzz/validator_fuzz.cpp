// The validator file beside a partial download, as a kill or another program left it:
// whatever it holds, what goes into the request header is one line of visible text.
#include "engine/net/HttpTransfer.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string target = "/tmp/qx-fuzz-validator-" + std::to_string(getpid());
    {
        std::ofstream out(Engine::HttpTransfer::ValidatorPath(target), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string validator = Engine::HttpTransfer::ReadValidator(target);
    if (validator.size() > 1024) __builtin_trap();
    for (unsigned char c : validator)
        if (c < 0x20 || c == 0x7f) __builtin_trap();
    return 0;
}
