// The check a code module's bytes pass before the dynamic loader sees them: any bytes
// are judged without reading outside them, and only whole libraries pass.
#include "engine/code/CodeModule.h"

#include <elf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so reading one byte past the input is caught.
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!Engine::CodeModule::IsCompleteLibrary(bytes)) return 0;
    Elf64_Ehdr header;
    std::memcpy(&header, data, sizeof header);
    if (header.e_phoff + uint64_t{header.e_phnum} * sizeof(Elf64_Phdr) > size) __builtin_trap();
    return 0;
}
