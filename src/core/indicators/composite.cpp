/*
 * Evaluates one composite code against record rec. composite_value finds the first keyword, in
 * table order, anywhere in the text and checks the separator that follows it. Codes whose
 * parameters follow "_" go to number_code, which parses integer parameters and counts or sums over
 * the main numbers of rec and the draw before it, or over rows and columns of the matrix. Codes
 * whose parameters follow ":" go to formula_code, which evaluates each formula at rec and, for
 * some types, at one or two earlier records, then classifies or measures the values. A malformed
 * code yields an aborting failure; out-of-range parameters yield 0, or -1 for c_zhfx.
 */
#include "indicators/composite.h"

#include "indicators/number_class.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rz {
namespace {

enum class Kind { cz, hz, xw_cz, xw_hz, ylz, fq, hnskhkn, hnszhxt, ys, two_formulas, three_formulas, zhfx };

// One recognised keyword: the text looked for, the evaluator branch it selects, and how many
// integer parameters follow it.
struct Keyword {
    std::string_view word;
    Kind kind;
    int params; // decimal parameters after "_"; 0 for the pattern codes
};

// The order decides which keyword wins in a text holding several: c_cz is found before c_ys even
// when c_ys comes first in the text.
constexpr std::array<Keyword, 12> k_keywords{{
    {"c_cz", Kind::cz, 1},
    {"c_hz", Kind::hz, 1},
    {"c_xw_cz", Kind::xw_cz, 1},
    {"c_xw_hz", Kind::xw_hz, 1},
    {"c_ylz", Kind::ylz, 3},
    {"c_fq", Kind::fq, 3},
    {"c_hnskhkn", Kind::hnskhkn, 3},
    {"c_hnszhxt", Kind::hnszhxt, 3},
    {"c_ys", Kind::ys, 3},
    {"c_2zbzh", Kind::two_formulas, 0},
    {"c_3zbzh", Kind::three_formulas, 0},
    {"c_zhfx", Kind::zhfx, 0},
}};

// formula_code checks this limit before evaluating any formula, so an eleventh formula fails the
// code even when every formula is valid.
constexpr size_t k_max_zhfx_formulas = 10;
// c_zhfx returns this when a formula fails without aborting, or when any current value is
// negative, so the result is not mistaken for a real count of 0.
constexpr int32_t k_zhfx_no_value = -1;

// A malformed code ends the whole evaluation, like a number that does not convert.
EvalOutcome failure(std::string_view text, std::string_view what) {
    // The fourth field marks the outcome as aborted; values_at keeps such an outcome, and pattern
    // and zhfx return it unchanged so the caller sees this message.
    return {false, 0, "“" + std::string(text) + "”" + std::string(what), true};
}

EvalOutcome value(int32_t v) {
    return {true, v, {}};
}

// The first seven kinds are byte-sized counts and sums: they wrap at 256.
EvalOutcome byte_value(int64_t v) {
    // Only the low byte is kept, so a count or sum of 300 comes out as 44.
    return value(static_cast<uint8_t>(v));
}

EvalOutcome wrapped(int64_t v) {
    // The conversion to int32_t keeps the low 32 bits, so 2^32 + 5 becomes 5.
    return value(static_cast<int32_t>(v));
}

// from_chars accepts an optional "-" and digits, but no "+" and no spaces. Requiring stop == end
// rejects "12x", and a value beyond 32 bits sets ec, so both give nullopt.
std::optional<int32_t> parse_int(std::string_view s) {
    int32_t v = 0;
    const char* end = s.data() + s.size();
    const auto [stop, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || stop != end)
        return std::nullopt;
    return v;
}

enum class ParamError { none, missing, not_integer };

// Holds up to three parameters; slots beyond the keyword's count stay 0.
struct Params {
    std::array<int32_t, 3> v{};
    ParamError error = ParamError::none;
};

// The last parameter takes the rest of the text, so surplus "_" parts make it a non-integer rather
// than being dropped.
Params parse_params(std::string_view rest, int count) {
    Params p;
    // Each part but the last is cut at the next "_". With count 3, "3_1_10" gives 3, 1, 10. "3_1"
    // runs out of separators at the second part and counts as missing. "3_1_10_x" leaves "10_x"
    // for the last part, which is not an integer.
    for (int i = 0; i < count; ++i) {
        std::string_view part = rest;
        if (i + 1 < count) {
            const size_t sep = rest.find('_');
            if (sep == std::string_view::npos) {
                p.error = ParamError::missing;
                return p;
            }
            part = rest.substr(0, sep);
            rest.remove_prefix(sep + 1);
        }
        // An empty part, as in "3__5" or a trailing "_", counts as missing rather than as a
        // non-integer.
        if (part.empty()) {
            p.error = ParamError::missing;
            return p;
        }
        const std::optional<int32_t> n = parse_int(part);
        if (!n) {
            p.error = ParamError::not_integer;
            return p;
        }
        p.v[static_cast<size_t>(i)] = *n;
    }
    return p;
}

// Always returns at least one part: an empty string gives one empty view, and "A|B|" gives A, B
// and an empty third part. Those empty texts are still passed to the evaluator.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

bool contains(std::span<const int32_t> values, int32_t v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

std::span<const int32_t> main_numbers(const IndicatorEngine& engine, int32_t rec) {
    // The main numbers start at field 1 of the record. The count is clamped so the span never
    // covers more than k_field_count - 1 fields after field 0.
    const int k = std::clamp(engine.view(rec).main_count(), 0, k_field_count - 1);
    return {engine.store().record(rec).data() + 1, static_cast<size_t>(k)};
}

// The first record has no previous draw; the draw itself stands in for it.
int32_t back(int32_t rec, int32_t steps) {
    // With rec = 3, steps = 2 gives record 1, and so does rec = 2, where the subtraction would
    // give 0.
    return std::max(rec - steps, 1);
}

EvalOutcome pair_difference_count(std::span<const int32_t> x, int32_t n) {
    // Counts the pairs whose later field exceeds the earlier one by exactly n; n = 0 counts equal
    // pairs. For 3, 5, 8: n = 2 gives 1 (3, 5) and n = 5 gives 1 (3, 8).
    if (n < 0 || n > 49)
        return value(0);
    int64_t count = 0;
    for (size_t i = 0; i < x.size(); ++i)
        for (size_t j = i + 1; j < x.size(); ++j)
            count += int64_t{x[j]} - x[i] == n;
    return byte_value(count);
}

EvalOutcome pair_sum_count(std::span<const int32_t> x, int32_t n) {
    // For 3, 5, 8 and n = 13, only the pair 5 + 8 matches, giving 1.
    if (n < 0 || n > 98)
        return value(0);
    int64_t count = 0;
    for (size_t i = 0; i < x.size(); ++i)
        for (size_t j = i + 1; j < x.size(); ++j)
            count += int64_t{x[i]} + x[j] == n;
    return byte_value(count);
}

EvalOutcome cross_difference_count(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n) {
    // Pairs every number of the current draw with every number of the previous one, by absolute
    // difference. Current 3, 10 against previous 5, 12 with n = 2 matches |3-5| and |10-12|,
    // giving 2.
    if (n < 0 || n > 49)
        return value(0);
    int64_t count = 0;
    for (int32_t a : x)
        for (int32_t b : y)
            count += std::abs(int64_t{a} - b) == n;
    return byte_value(count);
}

EvalOutcome cross_sum_count(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n) {
    // Every current number is paired with every previous number, so a number drawn in both draws
    // can also pair with itself.
    if (n < 0 || n > 98)
        return value(0);
    int64_t count = 0;
    for (int32_t a : x)
        for (int32_t b : y)
            count += int64_t{a} + b == n;
    return byte_value(count);
}

// The count (k = 0) or the sum (k = 1) of the numbers that pass a test; 0 for any other k.
template <typename Pred> EvalOutcome count_or_sum(std::span<const int32_t> x, int32_t k, Pred pass) {
    // For 3, 5, 8 with an odd test, k = 0 gives 2 and k = 1 gives 8.
    if (k != 0 && k != 1)
        return value(0);
    int64_t count = 0;
    int64_t sum = 0;
    for (int32_t n : x)
        if (pass(n)) {
            ++count;
            sum += n;
        }
    return byte_value(k == 0 ? count : sum);
}

EvalOutcome zone_count_or_sum(std::span<const int32_t> x, const LotteryShape& shape, const Params& p) {
    // p.v[0] is the count/sum choice, p.v[1] the number of zones and p.v[2] the 1-based zone asked
    // for.
    const int32_t zones = p.v[1];
    const int32_t zone = p.v[2];
    if (zones < 1 || zones > ZoneTables::k_max_zones || zone < 1 || zone > zones)
        return value(0);
    // Holds zones + 1 bounds; zone i covers the numbers above bounds[i-1] up to and including
    // bounds[i].
    std::array<int32_t, ZoneTables::k_max_zones + 1> bounds{};
    make_zones(zones, 1, shape.main_max, bounds.data());
    const int32_t lo = bounds[static_cast<size_t>(zone - 1)];
    const int32_t hi = bounds[static_cast<size_t>(zone)];
    return count_or_sum(x, p.v[0], [&](int32_t n) { return lo < n && n <= hi; });
}

// One flag per row (h of them) and one per column (w of them).
struct MatrixHits {
    std::vector<bool> rows;
    std::vector<bool> columns;
};

// Which rows and columns of the w x h layout of the matrix hold a drawn number; nullopt for a
// layout that does not fit in the matrix.
std::optional<MatrixHits> matrix_hits(std::span<const int32_t> x, const NumberMatrix& matrix, int32_t w, int32_t h) {
    // The product is taken in 64 bits so a large w and h cannot overflow. Only the first w*h
    // entries are used, read row by row, so entry (r, c) is at r*w + c.
    if (w < 1 || h < 1 || int64_t{w} * h > static_cast<int64_t>(matrix.entries.size()))
        return std::nullopt;
    MatrixHits hits{std::vector<bool>(static_cast<size_t>(h)), std::vector<bool>(static_cast<size_t>(w))};
    for (size_t r = 0; r < hits.rows.size(); ++r)
        for (size_t c = 0; c < hits.columns.size(); ++c)
            if (contains(x, matrix.entries[r * hits.columns.size() + c])) {
                hits.rows[r] = true;
                hits.columns[c] = true;
            }
    return hits;
}

EvalOutcome empty_lines(std::span<const int32_t> x, const NumberMatrix& matrix, const Params& p) {
    const std::optional<MatrixHits> hits = matrix_hits(x, matrix, p.v[1], p.v[2]);
    // p.v[0] chooses rows only (0), columns only (1) or both (2).
    if (!hits || p.v[0] < 0 || p.v[0] > 2)
        return value(0);
    const auto empty = [](const std::vector<bool>& lines) {
        return static_cast<int32_t>(std::count(lines.begin(), lines.end(), false));
    };
    // For w = 3, h = 2 with hits only in row 0, at columns 0 and 2, k = 2 gives 1 empty row plus 1
    // empty column, which is 2.
    const int32_t rows = p.v[0] != 1 ? empty(hits->rows) : 0;
    const int32_t columns = p.v[0] != 0 ? empty(hits->columns) : 0;
    return value(rows + columns);
}

EvalOutcome line_bits(std::span<const int32_t> x, const NumberMatrix& matrix, const Params& p) {
    const std::optional<MatrixHits> hits = matrix_hits(x, matrix, p.v[1], p.v[2]);
    if (!hits || p.v[0] < 0 || p.v[0] > 2)
        return value(0);
    // Row flags come first, then column flags, and line i sets bit i.
    std::vector<bool> lines;
    if (p.v[0] != 1)
        lines = hits->rows;
    if (p.v[0] != 0)
        lines.insert(lines.end(), hits->columns.begin(), hits->columns.end());
    uint32_t bits = 0;
    // For k = 2, w = 3, h = 2 with hits in row 0 and columns 0 and 2, bits 0, 2 and 4 are set,
    // giving 21. Lines past the 32nd are dropped, and bit 31 makes the result negative after the
    // cast.
    for (size_t i = 0; i < lines.size() && i < 32; ++i)
        if (lines[i])
            bits |= uint32_t{1} << i;
    return value(static_cast<int32_t>(bits));
}

// The values of the formulas at record rec; nullopt as soon as one fails. A failure that ends the
// whole evaluation is kept in ended, for the code to fail with.
std::optional<std::vector<int32_t>> values_at(const FormulaEvaluator& formulas, std::span<const std::string_view> texts,
                                              int32_t rec, std::optional<EvalOutcome>& ended) {
    std::vector<int32_t> values;
    values.reserve(texts.size());
    // Stops at the first failing formula, so later formulas are never evaluated. ended is set only
    // when the failure aborts.
    for (std::string_view text : texts) {
        const EvalOutcome out = formulas.evaluate_at(text, rec);
        if (!out.ok) {
            if (out.aborted)
                ended = out;
            return std::nullopt;
        }
        values.push_back(out.value);
    }
    return values;
}

// Compares v with the formula values at the previous record and the one before it: 0 if v is among
// the previous values, 1 if it is only among the older ones, and 2 otherwise.
int32_t repeat_class(int32_t v, std::span<const int32_t> previous, std::span<const int32_t> two_back) {
    if (contains(previous, v))
        return 0;
    return contains(two_back, v) ? 1 : 2;
}

// 2 for a value equal to a previous value, 0 for one that differs by exactly 1 from a previous
// value, and 1 otherwise. Equality is checked over all previous values first, so it wins over
// adjacency.
int32_t neighbour_class(int32_t v, std::span<const int32_t> previous) {
    if (contains(previous, v))
        return 2;
    for (int32_t p : previous)
        if (std::abs(int64_t{v} - p) == 1)
            return 0;
    return 1;
}

// The position of the sorted classes in the list 00, 01, 02, 11, 12, 22 (two values) or 000, 001,
// ..., 222 (three values), each read as a base-3 number.
int32_t unordered_index(std::vector<int32_t> classes) {
    // These are the base-3 codes of the sorted lists. Classes 2, 0 sort to 0, 2, giving code 2 and
    // index 2. Classes 1, 1, 2 give code 14, which is at index 7.
    static constexpr std::array<int32_t, 6> k_pairs{0, 1, 2, 4, 5, 8};
    static constexpr std::array<int32_t, 10> k_triples{0, 1, 2, 4, 5, 8, 13, 14, 17, 26};
    std::sort(classes.begin(), classes.end());
    int32_t code = 0;
    for (int32_t c : classes) {
        if (c < 0 || c > 2)
            return 0;
        code = code * 3 + c;
    }
    const std::span<const int32_t> list =
        classes.size() == 2 ? std::span<const int32_t>(k_pairs) : std::span<const int32_t>(k_triples);
    const auto it = std::find(list.begin(), list.end(), code);
    return it == list.end() ? 0 : static_cast<int32_t>(it - list.begin());
}

// The first class is the most significant digit: classes 1, 0 in base 2 give 2, and classes 2, 0,
// 1 in base 3 give 19.
int32_t ordered_code(std::span<const int32_t> classes, int32_t base) {
    int32_t code = 0;
    for (int32_t c : classes)
        code = code * base + c;
    return code;
}

// Types 14..30 of three values a, b, c; previous holds a', b', c' when the type needs them.
int64_t three_value_statistic(int32_t type, std::span<const int32_t> v, std::span<const int32_t> previous) {
    const int64_t a = v[0];
    const int64_t b = v[1];
    const int64_t c = v[2];
    const int64_t sum = a + b + c;
    // Counts the positions where the current value and the previous value at the same index pass
    // the given test.
    const auto same_at = [&](auto same) {
        int64_t n = 0;
        for (size_t i = 0; i < 3; ++i)
            n += same(v[i], previous[i]);
        return n;
    };
    switch (type) {
    case 14:
        // For 1, 4, 6 this is |3 - 2|, giving 1.
        return std::abs(std::abs(a - b) - std::abs(b - c));
    case 15:
        return a + 2 * b + 3 * c;
    case 16: {
        const int64_t ab = std::abs(a - b);
        const int64_t bc = std::abs(b - c);
        const int64_t ac = std::abs(a - c);
        // All three distances are equal only when a = b = c. For 2, 4, 6 the distances are 2, 2,
        // 4, giving 2; for 1, 2, 4 they are 1, 2, 3, giving 3.
        if (ab == bc && bc == ac)
            return 1;
        return ab == bc || bc == ac || ab == ac ? 2 : 3;
    }
    case 17:
        return std::count_if(v.begin(), v.end(), [&](int32_t x) { return contains(previous, x); });
    case 18:
        return std::max({a - c + 9, std::abs(a - b), std::abs(b - c)});
    case 19:
        return std::max({a, b, c}) - std::min({a, b, c});
    case 20:
        return sum / 3;
    case 21:
        return std::max({a, b, c});
    case 22: {
        // The mean rounded to one decimal, kept in tenths so that the distances compare exactly.
        // Ten times the mean is a whole number of thirds, never a half, so the rounding has no ties.
        int64_t mean = 10 * sum / 3;
        const int64_t rest = 10 * sum % 3;
        // For sum 10, 100 / 3 = 33 with rest 1, so the mean stays 33 (3.3). For sum 11, 110 / 3 =
        // 36 with rest 2, so it rounds to 37 (3.7). Division truncates toward zero, so a negative
        // sum rounds down on rest -2.
        mean += rest == 2 ? 1 : rest == -2 ? -1 : 0;
        const int64_t da = std::abs(10 * a - mean);
        const int64_t db = std::abs(10 * b - mean);
        const int64_t dc = std::abs(10 * c - mean);
        // a wins only when strictly closest; otherwise b wins only when strictly closer than c.
        // For 1, 2, 3 the mean is 20 and b is chosen.
        if (da < db && da < dc)
            return a;
        return db < dc ? b : c;
    }
    case 23:
        return std::min({a, b, c});
    case 24:
        return sum;
    case 25:
        return sum % 10;
    case 26:
        return same_at([](int32_t x, int32_t y) { return is_odd(x) == is_odd(y); });
    case 27:
        return same_at([](int32_t x, int32_t y) { return is_prime(x) == is_prime(y); });
    case 28:
        return same_at([](int32_t x, int32_t y) { return road(x) == road(y); });
    case 29:
        return same_at([](int32_t x, int32_t y) { return is_high_tail(x) == is_high_tail(y); });
    case 30:
        return same_at([](int32_t x, int32_t y) { return x == y; });
    default:
        return 0;
    }
}

bool needs_previous(int32_t type, size_t formula_count) {
    // Types 10..13 (repeat and neighbour classes) need the previous record for either formula
    // count. With three formulas, types 17 and 26..30 need it too. Types 10 and 11 also need the
    // record two back.
    return (type >= 10 && type <= 13) || (formula_count == 3 && (type == 17 || type >= 26));
}

// c_2zbzh and c_3zbzh. Types 0..5 are the two-valued classes, 6..13 the three-valued ones; an even
// type is the ordered pattern, the odd type after it the unordered form.
EvalOutcome pattern(std::span<const std::string_view> texts, int32_t type, int32_t rec,
                    const FormulaEvaluator& formulas) {
    // formula_code lets only two or three formulas reach here, and each count has its own range of
    // types.
    const int32_t last_type = texts.size() == 2 ? 13 : 30;
    if (type < 0 || type > last_type)
        return value(0);
    std::optional<EvalOutcome> ended;
    const std::optional<std::vector<int32_t>> cur = values_at(formulas, texts, rec, ended);
    if (!cur)
        return ended.value_or(value(0));
    std::optional<std::vector<int32_t>> previous;
    std::optional<std::vector<int32_t>> two_back;
    if (needs_previous(type, texts.size())) {
        previous = values_at(formulas, texts, back(rec, 1), ended);
        if (!previous)
            return ended.value_or(value(0));
    }
    if (type == 10 || type == 11) {
        two_back = values_at(formulas, texts, back(rec, 2), ended);
        if (!two_back)
            return ended.value_or(value(0));
    }
    if (type >= 14)
        return wrapped(three_value_statistic(type, *cur, previous ? *previous : *cur));

    std::vector<int32_t> classes;
    for (int32_t v : *cur) {
        // type / 2 picks the class: 0 odd, 1 prime, 2 high tail, 3 tail class, 4 road, 5 repeat, 6
        // neighbour. Since type is at most 13 here, default covers 12 and 13 only.
        switch (type / 2) {
        case 0:
            classes.push_back(is_odd(v));
            break;
        case 1:
            classes.push_back(is_prime(v));
            break;
        case 2:
            classes.push_back(is_high_tail(v));
            break;
        case 3:
            classes.push_back(tail_class(v));
            break;
        case 4:
            classes.push_back(road(v));
            break;
        case 5:
            classes.push_back(repeat_class(v, *previous, *two_back));
            break;
        default:
            classes.push_back(neighbour_class(v, *previous));
            break;
        }
    }
    const bool ordered = type % 2 == 0;
    if (type < 6)
        return value(ordered ? ordered_code(classes, 2)
                             : static_cast<int32_t>(std::count(classes.begin(), classes.end(), 1)));
    // The ordered form reads the classes as base-3 digits; the unordered form is their position in
    // the sorted list.
    return value(ordered ? ordered_code(classes, 3) : unordered_index(classes));
}

EvalOutcome zhfx(std::span<const std::string_view> texts, int32_t type, int32_t rec, const FormulaEvaluator& formulas) {
    std::optional<EvalOutcome> ended;
    // split always yields at least one text, so v is never empty and the division in type 2 never
    // divides by zero.
    const std::optional<std::vector<int32_t>> cur = values_at(formulas, texts, rec, ended);
    if (!cur)
        return ended.value_or(value(k_zhfx_no_value));
    // Checked before the type is looked at, so even a type outside 0..29 yields -1 here.
    if (std::any_of(cur->begin(), cur->end(), [](int32_t v) { return v < 0; }))
        return value(k_zhfx_no_value);
    const std::vector<int32_t>& v = *cur;
    const auto count = [&](auto pass) { return static_cast<int64_t>(std::count_if(v.begin(), v.end(), pass)); };
    const auto distinct = [](std::vector<int64_t> values) {
        std::sort(values.begin(), values.end());
        return static_cast<int64_t>(std::unique(values.begin(), values.end()) - values.begin());
    };
    // Gaps are taken between neighbouring formulas in the order given, not after sorting. With a
    // single formula there are none, so type 8 gives -1 and type 9 gives 999999.
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < v.size(); ++i)
        gaps.push_back(std::abs(int64_t{v[i]} - v[i - 1]));
    int64_t sum = 0;
    int64_t tail_sum = 0;
    for (int32_t x : v) {
        sum += x;
        tail_sum += tail(x);
    }
    const auto n = static_cast<int64_t>(v.size());

    if (type == 5 || type == 6) {
        // Type 5 counts current values found anywhere among the previous ones; type 6 counts
        // positions holding the same value. Previous values are not checked for being negative.
        const std::optional<std::vector<int32_t>> previous = values_at(formulas, texts, back(rec, 1), ended);
        if (!previous)
            return ended.value_or(value(k_zhfx_no_value));
        if (type == 5)
            return wrapped(count([&](int32_t x) { return contains(*previous, x); }));
        int64_t same = 0;
        for (size_t i = 0; i < v.size(); ++i)
            same += v[i] == (*previous)[i];
        return wrapped(same);
    }
    if (type >= 15 && type <= 26) {
        // 15..17 are the remainders by 3, 18..21 by 4, 22..26 by 5.
        const int32_t divisor = type <= 17 ? 3 : type <= 21 ? 4 : 5;
        const int32_t remainder = type - (type <= 17 ? 15 : type <= 21 ? 18 : 22);
        return wrapped(count([&](int32_t x) { return x % divisor == remainder; }));
    }
    switch (type) {
    case 0:
        return wrapped(count(is_odd));
    case 1:
        return wrapped(count([](int32_t x) { return is_prime(x); }));
    case 2:
        // Trunc(sum / n + 0.5) of a non-negative sum, without floating point.
        return wrapped((2 * sum + n) / (2 * n));
    case 3: {
        std::vector<int64_t> tails;
        for (int32_t x : v)
            tails.push_back(tail(x));
        return wrapped(distinct(tails));
    }
    case 4:
        return wrapped(distinct({v.begin(), v.end()}));
    case 7:
        return wrapped(int64_t{*std::max_element(v.begin(), v.end())} - *std::min_element(v.begin(), v.end()));
    case 8:
        return wrapped(gaps.empty() ? -1 : *std::max_element(gaps.begin(), gaps.end()));
    case 9:
        return wrapped(gaps.empty() ? 999999 : *std::min_element(gaps.begin(), gaps.end()));
    case 10:
        return wrapped(distinct(gaps));
    case 11:
        return wrapped(count([](int32_t x) { return tail(x) >= 5; }));
    case 12:
        return wrapped(count([](int32_t x) { return tail(x) >= 6; }));
    case 13:
        return wrapped(count([](int32_t x) { return tail(x) >= 3 && tail(x) <= 5; }));
    case 14:
        return wrapped(count([](int32_t x) { return tail(x) <= 2; }));
    case 27:
        return wrapped(sum);
    case 28:
        return wrapped(sum % 10);
    case 29:
        return wrapped(tail_sum);
    default:
        return value(0);
    }
}

EvalOutcome formula_code(std::string_view text, const Keyword& keyword, std::string_view rest, int32_t rec,
                         const IndicatorEngine& engine, const FormulaEvaluator& formulas) {
    // The type follows the last ":", so a formula may itself contain ":". It cannot contain "|",
    // which separates the formulas.
    const size_t type_at = rest.rfind(':');
    if (type_at == std::string_view::npos || type_at + 1 == rest.size())
        return failure(text, "缺少参数");
    const std::optional<int32_t> type = parse_int(rest.substr(type_at + 1));
    if (!type)
        return failure(text, "的参数不是整数");
    const std::vector<std::string_view> texts = split(rest.substr(0, type_at), '|');
    if (keyword.kind == Kind::two_formulas && texts.size() != 2)
        return failure(text, "应有两个公式");
    if (keyword.kind == Kind::three_formulas && texts.size() != 3)
        return failure(text, "应有三个公式");
    if (keyword.kind == Kind::zhfx && texts.size() > k_max_zhfx_formulas)
        return failure(text, "最多只能有10个公式");
    // Checked only after the parameters, so a malformed code fails even at a record outside the
    // store.
    if (rec < 1 || rec > engine.store().record_count())
        return value(0);
    return keyword.kind == Kind::zhfx ? zhfx(texts, *type, rec, formulas) : pattern(texts, *type, rec, formulas);
}

EvalOutcome number_code(std::string_view text, const Keyword& keyword, std::string_view rest, int32_t rec,
                        const IndicatorEngine& engine, const NumberMatrix& matrix) {
    const Params p = parse_params(rest, keyword.params);
    if (p.error == ParamError::missing)
        return failure(text, "缺少参数");
    if (p.error == ParamError::not_integer)
        return failure(text, "的参数不是整数");
    // Checked only after the parameters, so a malformed code fails even at a record outside the
    // store.
    if (rec < 1 || rec > engine.store().record_count())
        return value(0);

    const std::span<const int32_t> x = main_numbers(engine, rec);
    switch (keyword.kind) {
    case Kind::cz:
        return pair_difference_count(x, p.v[0]);
    case Kind::hz:
        return pair_sum_count(x, p.v[0]);
    case Kind::xw_cz:
        return cross_difference_count(x, main_numbers(engine, back(rec, 1)), p.v[0]);
    case Kind::xw_hz:
        return cross_sum_count(x, main_numbers(engine, back(rec, 1)), p.v[0]);
    case Kind::ylz:
        return count_or_sum(x, p.v[0], [&](int32_t n) {
            // A number counts when this value lies in p.v[1]..p.v[2], both ends included.
            const int32_t omission = engine.position_free_omission(rec, n);
            return p.v[1] <= omission && omission <= p.v[2];
        });
    case Kind::fq:
        return zone_count_or_sum(x, *engine.view(rec).shape, p);
    case Kind::ys:
        // Returning early keeps a zero modulus out of the % below. n % m is compared with p.v[2]
        // as given, so a remainder outside 0..m-1 matches no positive number.
        if (p.v[1] < 1)
            return value(0);
        return count_or_sum(x, p.v[0], [&](int32_t n) { return n % p.v[1] == p.v[2]; });
    case Kind::hnskhkn:
        return empty_lines(x, matrix, p);
    case Kind::hnszhxt:
        return line_bits(x, matrix, p);
    default:
        return value(0);
    }
}

} // namespace

std::optional<EvalOutcome> composite_value(std::string_view text, int32_t rec, const IndicatorEngine& engine,
                                           const FormulaEvaluator& formulas, const NumberMatrix& matrix) {
    for (const Keyword& keyword : k_keywords) {
        // The first keyword in table order that occurs anywhere wins; text before it is ignored.
        const size_t at = text.find(keyword.word);
        if (at == std::string_view::npos)
            continue;
        std::string_view rest = text.substr(at + keyword.word.size());
        const char separator = keyword.params > 0 ? '_' : ':';
        if (rest.empty())
            return failure(text, "缺少参数");
        if (rest.front() != separator)
            return failure(text, keyword.params > 0 ? "的参数应以“_”分隔" : "的参数应以“:”分隔");
        rest.remove_prefix(1);
        if (keyword.params > 0)
            return number_code(text, keyword, rest, rec, engine, matrix);
        return formula_code(text, keyword, rest, rec, engine, formulas);
    }
    // nullopt means the text is not a composite code at all, as opposed to a malformed one.
    return std::nullopt;
}

} // namespace rz
