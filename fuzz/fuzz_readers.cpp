// Feeds arbitrary bytes to the readers of the type table, the draw text and the record file.
#include "history/draw_text.h"
#include "history/t_s_dm.h"
#include "history/type_table.h"
#include "util/atomic_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> notices;
    (void)rz::TypeTable::from_bytes(bytes, notices);

    std::vector<rz::DrawLine> draws;
    (void)rz::parse_draw_text(bytes, 8, draws);
    for (const bool with_special : {true, false})
        (void)rz::parse_draw_text(bytes, rz::LotteryShape{7, 1, 30, 1, 1, 30, true}, with_special, draws);

    static const std::string path =
        (std::filesystem::temp_directory_path() / ("rorirez_fuzz_" + std::to_string(getpid()) + ".rec")).string();
    if (!rz::write_file_atomic(path, bytes))
        return 0;
    rz::t_s_dm dm;
    dm.set_file_name(path);
    (void)dm.open();
    dm.last();
    (void)dm.move_by(-12);
    (void)dm.field(10);
    return 0;
}
