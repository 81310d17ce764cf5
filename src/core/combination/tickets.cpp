/*
 * Builds, scores and stores lottery tickets. Main and special filter results are paired into
 * tickets by one of three styles. Main results or random picks become tickets with no special
 * numbers or with random ones. Tickets are scored against a draw and sorted by prize, then written
 * as result text lines and read back, using the lottery shape to split main numbers from special
 * ones.
 */
#include "combination/tickets.h"

#include "combination/random_picks.h"
#include "combination/result_files.h"
#include "util/atomic_file.h"

#include <algorithm>

namespace rz {
namespace {

// Copies the main_count numbers of row i; it is used for the special table too, so that row width
// comes from the special table's own main_count.
std::vector<int32_t> numbers_of(const ResultTable& t, int64_t i) {
    return std::vector<int32_t>(t.numbers(i), t.numbers(i) + t.main_count());
}

} // namespace

Status match_tickets(const ResultTable& main, const ResultTable& spec, MatchStyle style, const std::string& spec_label,
                     RandomGenerator& random, std::vector<Ticket>& tickets) {
    const int64_t m = main.count();
    const int64_t s = spec.count();
    // all_pairs yields m*s tickets and the other styles yield m, each capped by k_max_tickets; the
    // cap is checked before the empty-table checks.
    if ((style == MatchStyle::all_pairs && m * s > k_max_tickets) || m > k_max_tickets)
        return Status::error("双区组合后得到的注数不能超过50000条，请缩小过滤范围");
    if (m == 0)
        return Status::error("主区没有过滤结果，请先在主区号码中得出过滤结果");
    if (s == 0)
        return Status::error(spec_label + "没有过滤结果，请先得出" + spec_label + "过滤结果");
    std::vector<Ticket> out;
    for (int64_t i = 0; i < m; ++i) {
        if (style == MatchStyle::all_pairs) {
            for (int64_t j = 0; j < s; ++j)
                out.push_back(Ticket{numbers_of(main, i), numbers_of(spec, j), 0});
            continue;
        }
        // in_order cycles through the special rows: with 5 main and 2 special rows, mains 0..4 get
        // specials 0,1,0,1,0; the random style picks any special row for each main row.
        const int64_t j = style == MatchStyle::in_order ? i % s : random.below(s);
        out.push_back(Ticket{numbers_of(main, i), numbers_of(spec, j), 0});
    }
    tickets = std::move(out);
    return Status::ok();
}

Status import_results(const ResultTable& main, std::vector<Ticket>& tickets) {
    if (main.count() == 0)
        return Status::error("请先在主区过滤中得出投注过滤结果,再进行对奖");
    if (main.count() > k_max_tickets)
        return Status::error("请将组号注数缩小到50000注以内");
    std::vector<Ticket> out;
    for (int64_t i = 0; i < main.count(); ++i)
        out.push_back(Ticket{numbers_of(main, i), {}, 0});
    tickets = std::move(out);
    return Status::ok();
}

// Special numbers are drawn per ticket: one in 1..spec_max, plus, for two specials, a second one
// redrawn until it differs, stored ascending; with spec_max 1, only one special is drawn.
std::vector<Ticket> random_complete_tickets(int64_t count, const LotteryShape& shape, RandomGenerator& random) {
    RandomTicketDeck deck;
    const ResultTable mains = random_tickets(count, shape, random, deck);
    std::vector<Ticket> out;
    for (int64_t t = 0; t < mains.count(); ++t) {
        Ticket ticket{numbers_of(mains, t), {}, 0};
        if (shape.spec_count >= 1 && shape.spec_max >= 1) {
            const int32_t a = 1 + static_cast<int32_t>(random.below(shape.spec_max));
            ticket.spec.push_back(a);
            if (shape.spec_count >= 2 && shape.spec_max >= 2) {
                int32_t b = a;
                while (b == a)
                    b = 1 + static_cast<int32_t>(random.below(shape.spec_max));
                ticket.spec = {std::min(a, b), std::max(a, b)};
            }
        }
        out.push_back(std::move(ticket));
    }
    return out;
}

// Counts tickets per prize level, with index 0 meaning no prize, then stable-sorts so level 1
// comes first and non-winners last, keeping the original order within each level.
std::array<int64_t, 8> check_prizes(std::vector<Ticket>& tickets, const std::vector<int32_t>& drawn_main,
                                    const std::vector<int32_t>& drawn_spec) {
    std::array<int64_t, 8> counts{};
    for (Ticket& t : tickets) {
        int h = 0;
        int s = 0;
        for (int32_t n : t.main) {
            h += std::find(drawn_main.begin(), drawn_main.end(), n) != drawn_main.end();
            s += std::find(drawn_spec.begin(), drawn_spec.end(), n) != drawn_spec.end();
        }
        t.level = prize_level(h, s);
        ++counts[static_cast<size_t>(t.level)];
    }
    auto rank = [](const Ticket& t) { return t.level == 0 ? 999 : t.level; };
    std::stable_sort(tickets.begin(), tickets.end(), [&](const Ticket& a, const Ticket& b) { return rank(a) < rank(b); });
    return counts;
}

std::string prize_summary(const std::array<int64_t, 8>& c) {
    auto n = [&](int level) { return std::to_string(c[static_cast<size_t>(level)]); };
    return "一等奖:" + n(1) + "个;" + "二等奖:" + n(2) + "个;三等奖:" + n(3) + "个;四等奖:" + n(4) + "个;" +
           "五等奖:" + n(5) + "个;六等奖:" + n(6) + "个;七等奖:" + n(7) + "个;未中奖:" + n(0) + "个";
}

// Each ticket becomes one result line of its main numbers and then its special numbers, each
// narrowed to a byte, ending in CRLF.
Status save_tickets(const std::vector<Ticket>& tickets, const std::string& path) {
    std::string text;
    for (const Ticket& t : tickets) {
        std::vector<uint8_t> bytes;
        for (int32_t n : t.main)
            bytes.push_back(static_cast<uint8_t>(n));
        for (int32_t n : t.spec)
            bytes.push_back(static_cast<uint8_t>(n));
        text += result_line(bytes.data(), static_cast<int>(bytes.size()));
        text += "\r\n";
    }
    return write_file_atomic(path, text);
}

// Each row holds number_count numbers; the first main_count form the main part and the rest form
// the special part.
Status load_tickets(const std::string& path, const LotteryShape& shape, std::vector<Ticket>& tickets) {
    ResultTable rows(shape.number_count());
    if (Status s = load_results_text(path, shape.number_count(), rows); !s)
        return s;
    std::vector<Ticket> out;
    for (int64_t i = 0; i < rows.count(); ++i) {
        const uint8_t* n = rows.numbers(i);
        out.push_back(Ticket{std::vector<int32_t>(n, n + shape.main_count),
                             std::vector<int32_t>(n + shape.main_count, n + shape.number_count()), 0});
    }
    tickets = std::move(out);
    return Status::ok();
}

} // namespace rz
