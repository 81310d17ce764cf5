// Feeds arbitrary bytes to the reader of the saved custom indicators (save/selfzb.txt) and to the
// line splitting and light formula check that every loaded line goes through.
#include "indicators/custom_indicators.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rorirez_fuzz_" + std::to_string(getpid()));
    static const bool made = std::filesystem::create_directories(dir / "save") || std::filesystem::exists(dir);
    if (!made)
        return 0;
    {
        std::ofstream out(dir / "save" / "selfzb.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return 0;
    }
    std::vector<std::string> lines;
    if (!rz::load_saved_formulas(dir.string() + "/", lines))
        return 0;
    for (const std::string& line : lines) {
        const rz::tselfzb item = rz::parse_selfzb_line(line);
        (void)rz::check_custom_formula(item.formula);
        (void)rz::selfzb_line(item);
    }
    return 0;
}
