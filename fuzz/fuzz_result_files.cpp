// Feeds arbitrary bytes to the readers of result text files and ticket files, and as typed lines to
// the filter-out list of the result menu.
#include "combination/result_files.h"
#include "combination/tickets.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("rorirez_fuzz_" + std::to_string(getpid()) + ".txt")).string();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return 0;
    }
    for (int main_count : {5, 6, 7}) {
        rz::ResultTable results(main_count);
        if (rz::load_results_text(path, main_count, results))
            (void)rz::filter_out(results, bytes);
    }
    for (const rz::LotteryShape& shape :
         {rz::LotteryShape{7, 1, 30, 1, 1, 30, true}, rz::LotteryShape{5, 1, 35, 2, 1, 12, true}}) {
        std::vector<rz::Ticket> tickets;
        (void)rz::load_tickets(path, shape, tickets);
    }
    return 0;
}
