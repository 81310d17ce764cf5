/*
 * Tests saving and loading of the two special-condition file kinds: .lzh for number settings and
 * .fzh for pair settings, each exactly 200 records of 8437 bytes. Random and fixed settings are
 * written, read back and compared through describe, which turns every field into text. Byte
 * layouts are checked at fixed slot and offset positions. Damaged files, made by patching bytes of
 * a good file, must fail with a message naming the file and leave the target settings as they
 * were. The Kind table runs the shared file rules once per kind, and TempDirTest supplies path and
 * dir_, whose entry count shows no stray file remains.
 */
#include "combination/special_condition_files.h"

#include "temp_dir.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

using namespace rz;

namespace {

// Shape passed to every .fzh write and read; the sample settings and the spec_max case below
// assume its candidate range covers the numbers 1 to 12.
constexpr LotteryShape k_pair_shape{7, 1, 30, 2, 1, 12, true};
// Every record is 8437 bytes and a file holds exactly 200 of them, so k_file is 1,687,400 bytes;
// each size check compares against it.
constexpr size_t k_record = 8437;
constexpr size_t k_file = 200 * k_record;

// Byte position of an offset inside a 1-based slot; for example slot 151, offset 0 gives 150 ×
// 8437 = 1,265,550.
size_t pos(int slot, int offset) {
    return static_cast<size_t>(slot - 1) * k_record + static_cast<size_t>(offset);
}

// Little-endian IEEE bytes, built apart from the code under test.
std::string f64(double value) {
    // bit_cast keeps the exact bit pattern, so NaN and infinity come out unchanged for the damage
    // cases; the loop emits the lowest byte first.
    const auto v = std::bit_cast<uint64_t>(value);
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

// Joins the le32 encodings in order, so {2, 0, 3} gives a count of 2 followed by the values 0 and
// 3, the way value-set fields are laid out.
std::string le32s(std::initializer_list<int32_t> values) {
    std::string out;
    for (int32_t v : values)
        out += le32(v);
    return out;
}

// Whole-file read in one call, quicker than a stream iterator under the sanitizers.
std::string file_bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    in.seekg(0, std::ios::end);
    // tellg at the end gives the file length, so the string is sized once and filled by a single
    // read.
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void patch(std::string& bytes, int slot, int offset, const std::string& with) {
    // replace with a count equal to with.size() overwrites in place, so the file keeps its length
    // unless the patch runs past the end.
    bytes.replace(pos(slot, offset), with.size(), with);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Values 0 to n-1; count_up(2001) fills a set to the most values a field may hold, and
// count_up(2002) goes one over.
std::vector<int32_t> count_up(int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

// Every field as text, so a failed comparison shows where the settings differ.
void put(std::ostream& o, const char* name, const IndicatorCondition& c) {
    // Bools print as 1 or 0, and values print in the order held, so two sets match only when they
    // hold the same values in the same order.
    o << name << ": " << c.enabled << "/" << c.tolerant << "/";
    for (int32_t v : c.values)
        o << v << " ";
    o << "\n";
}

void put_custom(std::ostream& o, bool enabled, const std::vector<CustomCondition>& custom) {
    o << "custom " << enabled << " x" << custom.size() << "\n";
    for (const CustomCondition& c : custom)
        put(o, c.formula.c_str(), IndicatorCondition{true, c.values, c.tolerant});
}

std::string describe(const SpecialNumberSettings& s) {
    std::ostringstream o;
    // Seventeen significant digits tell any two distinct doubles apart, so an average bound that
    // changed by a single bit in a round trip shows up in the text.
    o.precision(17);
    for (const auto* c : {&s.odd_even, &s.prime, &s.size})
        o << "choice " << c->enabled << "/" << c->index << "/" << c->tolerant << "\n";
    put(o, "mod3", s.mod3);
    put(o, "mod4", s.mod4);
    put(o, "mod5", s.mod5);
    put(o, "amplitude", s.amplitude);
    put(o, "omission", s.omission);
    for (const auto& a : s.averages)
        o << "average " << a.enabled << "/" << a.from << ".." << a.to << "/" << a.tolerant << "\n";
    o << "total " << s.total_tolerance << " " << s.tolerance_from << ".." << s.tolerance_to << "\n";
    put_custom(o, s.custom_enabled, s.custom);
    return o.str();
}

std::string describe(const SpecialPairSettings& s) {
    std::ostringstream o;
    o << "candidates";
    // Only the numbers whose flag is set are listed, so a flag moving from one number to another
    // changes the text.
    for (size_t d = 0; d < s.candidate.size(); ++d)
        if (s.candidate[d])
            o << " " << d;
    o << "\nbankers";
    for (size_t d = 0; d < s.banker.size(); ++d)
        if (s.banker[d])
            o << " " << d;
    o << "\n";
    put(o, "f_num1", s.f_num1);
    put(o, "f_num2", s.f_num2);
    put(o, "f_aver", s.f_aver);
    put(o, "f_hz", s.f_hz);
    put(o, "f_cz", s.f_cz);
    put(o, "f_num1yl", s.f_num1yl);
    put(o, "f_num2yl", s.f_num2yl);
    o << "total " << s.total_tolerance << " " << s.tolerance_from << ".." << s.tolerance_to << "\n";
    put_custom(o, s.custom_enabled, s.custom);
    return o.str();
}

// Seeded mt19937, so a seed gives the same settings on each run with the same library. Every draw
// advances the one engine, so the order of calls decides what each seed produces.
class Random {
public:
    explicit Random(uint32_t seed) : rng_(seed) {}
    // between(0, 99) has 100 outcomes, so chance(30) is true for draws 0 to 29, which is 30
    // percent.
    bool chance(int percent) { return between(0, 99) < percent; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    IndicatorCondition condition(bool full) {
        IndicatorCondition c;
        // With full false, half the conditions stay default-built. Otherwise the condition is
        // enabled with up to 20 values from -5 to 300, which may repeat, and make_value_set shapes
        // them like a read's result.
        if (!full && !chance(50))
            return c;
        std::vector<int32_t> v;
        for (int n = between(0, 20); n > 0; --n)
            v.push_back(between(-5, 300));
        return {true, make_value_set(v), chance(40)};
    }

    // Custom entries; full fills the group to its capacity.
    void custom(bool full, bool& enabled, std::vector<CustomCondition>& out) {
        // Among the formulas are an empty one, one mixing Chinese and ASCII, and two that fill the
        // 201-byte field exactly; one byte more is refused in the refusal test.
        const std::vector<std::string> formulas = {
            "f_num1%3",
            "和值+红号一*2",
            "",
            "abs(f_num1-[1]f_num1)",
            repeat("和", 100) + "x", // exactly 201 GBK bytes: the field holds no terminator
            repeat("a", 201),
        };
        // When the group is not enabled it stays empty, matching a read, which drops all entries
        // while the header is unchecked.
        enabled = full || chance(70);
        if (!enabled)
            return;
        // full writes 50 entries, the most a file accepts; the refusal test shows that 51 are
        // refused.
        for (int n = full ? 50 : between(0, 12); n > 0; --n) {
            std::vector<int32_t> v;
            for (int k = between(0, 8); k > 0; --k)
                v.push_back(between(-3, 3000));
            out.push_back({formulas[static_cast<size_t>(between(0, static_cast<int>(formulas.size()) - 1))], chance(30),
                           make_value_set(v)});
        }
    }

    // Settings as a read gives them back: what is unchecked holds its reset state.
    SpecialNumberSettings number_settings(bool full) {
        SpecialNumberSettings s;
        // The choice index is drawn as 0 or 1, the only values a write or read accepts; the tests
        // show 2 and -1 are refused.
        for (auto* c : {&s.odd_even, &s.prime, &s.size})
            if (full || chance(50))
                *c = {true, between(0, 1), chance(50)};
        for (auto* c : {&s.mod3, &s.mod4, &s.mod5, &s.amplitude, &s.omission})
            *c = condition(full);
        for (auto& a : s.averages)
            if (full || chance(50))
                a = {true, between(10, 80) / 10.0, between(10, 160) / 10.0 + 0.05, chance(50)};
        s.total_tolerance = full || chance(60);
        // The bounds are drawn only while total tolerance is checked; otherwise they keep the
        // struct defaults, which the round trip expects a read of an unchecked total to give back.
        if (s.total_tolerance) {
            s.tolerance_from = between(0, 9);
            s.tolerance_to = between(0, 9);
        }
        custom(full, s.custom_enabled, s.custom);
        // full also pushes the omission set and the last custom entry to the 2001-value limit;
        // custom.back() exists because full always makes 50 enabled entries.
        if (full) {
            s.omission.values = count_up(2001);
            s.custom.back().values = count_up(2001);
        }
        return s;
    }

    SpecialPairSettings pair_settings(bool full) {
        SpecialPairSettings s;
        // Flags are drawn for numbers 1 to spec_max only; index 0 is never set.
        for (int d = 1; d <= k_pair_shape.spec_max; ++d) {
            s.candidate[static_cast<size_t>(d)] = chance(70);
            s.banker[static_cast<size_t>(d)] = chance(15);
        }
        for (auto* c : {&s.f_num1, &s.f_num2, &s.f_aver, &s.f_hz, &s.f_cz, &s.f_num1yl, &s.f_num2yl})
            *c = condition(full);
        s.total_tolerance = full || chance(60);
        if (s.total_tolerance) {
            s.tolerance_from = between(0, 7);
            s.tolerance_to = between(0, 7);
        }
        custom(full, s.custom_enabled, s.custom);
        // The full case also fills f_num2yl to the 2001-value limit of the pair kind.
        if (full)
            s.f_num2yl.values = count_up(2001);
        return s;
    }

private:
    std::mt19937 rng_;
};

// Fixed settings with every kind of field in use.
SpecialNumberSettings sample_number_settings() {
    SpecialNumberSettings s;
    s.odd_even = {true, 1, true};
    s.size = {true, 0, false};
    s.mod4 = {true, {0, 3}, true};
    s.omission = {true, {0, 5, 150}, false};
    // averages[0] and averages[4] land in slots 9 and 13 of the layout test, so average i sits in
    // slot 9 + i.
    s.averages[0] = {true, 1.5, 12.25, true};
    s.averages[4] = {true, 3, 7, false};
    s.total_tolerance = true;
    s.tolerance_from = 1;
    s.tolerance_to = 2;
    s.custom_enabled = true;
    // The first formula is stored as GBK bytes in slot 151 and the second as plain ASCII in slot
    // 152; the layout test checks both.
    s.custom = {{"和值>3", true, {1, 2}}, {"f_num1%2", false, {}}};
    return s;
}

SpecialPairSettings sample_pair_settings() {
    SpecialPairSettings s;
    for (size_t d = 1; d <= 12; ++d)
        s.candidate[d] = d != 4;
    s.banker[7] = true;
    s.banker[9] = true;
    s.f_num1 = {true, {1, 2, 3}, true};
    s.f_hz = {true, {10, 11}, false};
    s.f_num2yl = {true, {0}, true};
    s.total_tolerance = true;
    s.tolerance_from = 0;
    s.tolerance_to = 1;
    s.custom_enabled = true;
    s.custom = {{"f_hz%2", false, {0}}};
    return s;
}

// Both kinds behind one face, so the file rules are tested once for each.
struct Kind {
    // Extension the file-name helper appends; it is also matched against cases that apply to one
    // kind only.
    const char* ext;
    // Writes the fixed sample to a name given with or without its extension and reports the path
    // it chose; nullptr skips the report.
    std::function<Status(const std::string&, std::string*)> write_sample;
    // Reads into settings held by the callee; returns the read's status and describes the settings.
    std::function<Status(const std::string&, std::string& described)> read;
};

// Each read starts from the same partial Random(99) settings rather than defaults, so a read that
// touched the target before failing would change the described text.
const Kind k_kinds[] = {
    {".lzh",
     [](const std::string& name, std::string* written) {
         return write_lzh_file(name, sample_number_settings(), written);
     },
     [](const std::string& file, std::string& described) {
         SpecialNumberSettings s = Random(99).number_settings(false);
         const Status st = read_lzh_file(file, s);
         described = describe(s);
         return st;
     }},
    {".fzh",
     [](const std::string& name, std::string* written) {
         return write_fzh_file(name, sample_pair_settings(), k_pair_shape, written);
     },
     [](const std::string& file, std::string& described) {
         SpecialPairSettings s = Random(99).pair_settings(false);
         const Status st = read_fzh_file(file, k_pair_shape, s);
         described = describe(s);
         return st;
     }},
};

class special_condition_files : public TempDirTest {};

TEST_F(special_condition_files, RandomSettingsComeBackEqual) {
    int files = 0;
    // Seed 11 runs first as the full case, with every group at its limit; the seven seeds after it
    // give partial settings.
    for (uint32_t seed : {11u, 1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        const bool full = seed == 11;

        const SpecialNumberSettings number = random.number_settings(full);
        const std::string lzh = path("n" + std::to_string(seed) + ".lzh");
        const Status wn = write_lzh_file(lzh, number);
        ASSERT_TRUE(wn) << wn.message();
        EXPECT_EQ(std::filesystem::file_size(lzh), k_file);
        // The read target starts as the sample settings, not defaults, so any field the read fails
        // to overwrite shows up in the comparison.
        SpecialNumberSettings number_read = sample_number_settings();
        const Status rn = read_lzh_file(lzh, number_read);
        ASSERT_TRUE(rn) << rn.message();
        EXPECT_EQ(describe(number_read), describe(number));

        const SpecialPairSettings pair = random.pair_settings(full);
        const std::string fzh = path("p" + std::to_string(seed) + ".fzh");
        const Status wp = write_fzh_file(fzh, pair, k_pair_shape);
        ASSERT_TRUE(wp) << wp.message();
        EXPECT_EQ(std::filesystem::file_size(fzh), k_file);
        SpecialPairSettings pair_read = sample_pair_settings();
        const Status rp = read_fzh_file(fzh, k_pair_shape, pair_read);
        ASSERT_TRUE(rp) << rp.message();
        EXPECT_EQ(describe(pair_read), describe(pair));

        files += 2;
        // Each iteration adds exactly its two target files, so a leftover temporary file would
        // push the count above files.
        EXPECT_EQ(entry_count(dir_), files) << "no temporary file stays behind";
    }
}

// One expected byte run: the bytes at pos(slot, offset) must equal expected, whatever its length.
struct Field {
    int slot;
    int offset;
    std::string expected;
};

void expect_fields(const std::string& bytes, const std::vector<Field>& fields) {
    // The size is asserted first, so every substr position below lies inside the file.
    ASSERT_EQ(bytes.size(), k_file);
    for (const Field& f : fields)
        EXPECT_EQ(bytes.substr(pos(f.slot, f.offset), f.expected.size()), f.expected)
            << "slot " << f.slot << " offset " << f.offset;
}

TEST_F(special_condition_files, NumberFieldsSitAtTheirOffsets) {
    const std::string file = path("layout.lzh");
    ASSERT_TRUE(write_lzh_file(file, sample_number_settings()));
    // The expected layout: a checked flag is le32(-1) and an unchecked one 0, at offset 205; a
    // choice index is at 213; a value count and then the values start at 409; average bounds are
    // doubles at 8417 and 8425; the tolerance flag is at 8433. Slots 1–3 are the choices, 4–8 mod3
    // to omission, 9–13 the averages and 14 the total tolerance with its bounds at 213 and 217.
    // Slot 150 holds the custom count at 201.
    expect_fields(file_bytes(file), {
                                        {1, 205, le32(-1)},
                                        {1, 213, le32(1)}, // 偶数
                                        {1, 8433, le32(-1)},
                                        {2, 205, le32(0)},
                                        {3, 205, le32(-1)},
                                        {3, 213, le32(0)}, // 小数区
                                        {3, 8433, le32(0)},
                                        {4, 205, le32(0)},
                                        {5, 205, le32(-1)},
                                        {5, 409, le32s({2, 0, 3})},
                                        {5, 8433, le32(-1)},
                                        {8, 409, le32s({3, 0, 5, 150})},
                                        {8, 8433, le32(0)},
                                        {9, 205, le32(-1)},
                                        {9, 8417, std::string("\0\0\0\0\0\0\xF8\x3F", 8)}, // 1.5
                                        {9, 8425, f64(12.25)},
                                        {9, 8433, le32(-1)},
                                        {10, 205, le32(0)},
                                        {13, 8417, f64(3.0)},
                                        {13, 8425, f64(7.0)},
                                        {14, 205, le32(-1)},
                                        {14, 213, le32(1)}, // from
                                        {14, 217, le32(2)}, // to
                                        {150, 205, le32(-1)},
                                        {150, 201, le32(2)},
                                        {151, 0, std::string("\xBA\xCD\xD6\xB5>3\0", 7)},
                                        {151, 409, le32s({2, 1, 2})},
                                        {151, 8433, le32(-1)},
                                        {152, 0, std::string("f_num1%2\0", 9)},
                                        {152, 409, le32(0)},
                                        {152, 8433, le32(0)},
                                    });
}

TEST_F(special_condition_files, PairFieldsSitAtTheirOffsets) {
    const std::string file = path("layout.fzh");
    ASSERT_TRUE(write_fzh_file(file, sample_pair_settings(), k_pair_shape));
    const std::string bytes = file_bytes(file);
    // Pair slots 1–3 and 5–8 hold f_num1, f_num2, f_aver, f_hz, f_cz, f_num1yl and f_num2yl in
    // that order. Slot 9 holds the tolerance bounds. Slot 10 puts each candidate number, or 0, in
    // its own item, and slot 11 does the same for bankers. A thirteenth item stays 0.
    expect_fields(bytes, {
                             {1, 205, le32(-1)},
                             {1, 409, le32s({3, 1, 2, 3})},
                             {1, 8433, le32(-1)},
                             {2, 205, le32(0)},
                             {3, 205, le32(0)},
                             {5, 205, le32(-1)},
                             {5, 409, le32s({2, 10, 11})},
                             {5, 8433, le32(0)},
                             {8, 205, le32(-1)},
                             {8, 409, le32s({1, 0})},
                             {9, 205, le32(-1)},
                             {9, 213, le32s({0, 1})},
                             {10, 213, le32s({1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 12, 0})},
                             {11, 213, le32s({0, 0, 0, 0, 0, 0, 7, 0, 9, 0, 0, 0, 0})},
                             {150, 205, le32(-1)},
                             {150, 201, le32(1)},
                             {151, 0, std::string("f_hz%2\0", 7)},
                             {151, 409, le32s({1, 0})},
                         });
    // The whole of slot 4 must be zero bytes, not just its flag.
    EXPECT_EQ(bytes.substr(pos(4, 0), k_record), std::string(k_record, '\0')) << "副区偏度 is not stored";
}

// tests/data/special_number.lzh and special_pairs.fzh were written once, byte by byte, from the
// record layout (every field the settings do not use is zero). Saving the same settings must give
// exactly those files, and reading them must give the settings back.
TEST_F(special_condition_files, SavesGiveTheSampleFilesByteForByte) {
    // These settings must match the ones the data files hold; changing any field here breaks the
    // byte comparison below.
    SpecialNumberSettings number;
    number.odd_even = {true, 1, true}; // 偶数
    number.size = {true, 0, false};    // 小数区
    number.mod3 = {true, {0, 2}, true};
    number.mod5 = {true, {1}, false};
    number.amplitude = {true, {0, 1, 2}, false};
    number.omission = {true, {0, 1, 2, 3, 4, 5}, true};
    number.averages[0] = {true, 1.5, 12.5, true};
    number.averages[4] = {true, 4.0, 10.0, false};
    number.total_tolerance = true;
    number.tolerance_from = 1;
    number.tolerance_to = 2;
    number.custom_enabled = true;
    number.custom = {{"f_num1%5", false, {0}}, {"[-1]f_num1+蓝号和", true, {1, 2}}};

    SpecialPairSettings pair;
    for (int n = 1; n <= 12; ++n)
        pair.candidate[static_cast<size_t>(n)] = n != 4 && n != 9;
    pair.banker[7] = true;
    pair.f_num1 = {true, {1, 2, 3}, false};
    pair.f_aver = {true, {5, 6}, true};
    pair.f_hz = {true, {10, 11, 12, 13, 14, 15}, false};
    pair.f_num1yl = {true, {0, 1}, true};
    pair.f_num2yl = {true, {3}, false};
    pair.total_tolerance = true;
    pair.tolerance_from = 0;
    pair.tolerance_to = 1;
    pair.custom_enabled = true;
    pair.custom = {{"f_hz%2", false, {0}}};

    // The data directory comes from a macro joined to the file name by string-literal
    // concatenation.
    const std::string lzh = RORIREZ_TEST_DATA "/special_number.lzh";
    const std::string fzh = RORIREZ_TEST_DATA "/special_pairs.fzh";
    ASSERT_TRUE(write_lzh_file(path("saved.lzh"), number));
    ASSERT_TRUE(write_fzh_file(path("saved.fzh"), pair, k_pair_shape));
    // An empty result is expected when the saved file matches the data file record for record.
    EXPECT_EQ(first_record_difference(file_bytes(path("saved.lzh")), file_bytes(lzh), k_record), "");
    EXPECT_EQ(first_record_difference(file_bytes(path("saved.fzh")), file_bytes(fzh), k_record), "");

    SpecialNumberSettings number_read;
    ASSERT_TRUE(read_lzh_file(lzh, number_read));
    EXPECT_EQ(describe(number_read), describe(number));
    SpecialPairSettings pair_read;
    ASSERT_TRUE(read_fzh_file(fzh, k_pair_shape, pair_read));
    EXPECT_EQ(describe(pair_read), describe(pair));
}

TEST_F(special_condition_files, NameGetsItsExtensionUnlessItHoldsOne) {
    struct Case {
        std::string name;
        std::string lzh;
        std::string fzh;
    };
    // The two directories must exist for names with a directory part to be written.
    std::filesystem::create_directories(dir_ / "sets.lzh");
    std::filesystem::create_directories(dir_ / "sets.fzh");
    // A name that holds the extension anywhere, even in a directory part or before another
    // extension, is kept as it is. The match is case-sensitive, so X.LZH still gets .lzh appended.
    const Case cases[] = {
        {"plain", "plain.lzh", "plain.fzh"},
        {"done.lzh", "done.lzh", "done.lzh.fzh"},
        {"done.fzh", "done.fzh.lzh", "done.fzh"},
        {"X.LZH", "X.LZH.lzh", "X.LZH.fzh"},
        {"old.lzh.bak", "old.lzh.bak", "old.lzh.bak.fzh"},
        {"sets.lzh/a", "sets.lzh/a", "sets.lzh/a.fzh"},
        {"sets.fzh/b", "sets.fzh/b.lzh", "sets.fzh/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lzh_file_name(c.name), c.lzh);
        EXPECT_EQ(fzh_file_name(c.name), c.fzh);
        for (const Kind& k : k_kinds) {
            std::string written;
            ASSERT_TRUE(k.write_sample(path(c.name), &written));
            EXPECT_EQ(written, path(std::string(k.ext) == ".lzh" ? c.lzh : c.fzh));
            // Whatever path the helper picks, the write produces a complete 200-record file there.
            EXPECT_EQ(std::filesystem::file_size(written), k_file);
        }
    }
}

TEST_F(special_condition_files, DamagedFilesLeaveTheSettingsUnchanged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Builds a damage step that patches one field; the inner lambda copies its arguments, so the
    // Case table holds no dangling references.
    const auto at = [](int slot, int offset, std::string with) {
        return [=](std::string& b) { patch(b, slot, offset, with); };
    };
    struct Case {
        const char* ext; // nullptr: both kinds
        const char* what;
        std::function<void(std::string&)> damage; // empty: no file at all
        std::string message;
    };
    // Messages are matched as substrings, so a case may give just part of the full text.
    const Case cases[] = {
        {nullptr, "missing", {}, "过滤条件文件不存在"},
        {nullptr, "empty", [](std::string& b) { b.clear(); }, "只有0条记录，应为200条"},
        {nullptr, "one record short", [](std::string& b) { b.resize(k_file - k_record); }, "只有199条记录"},
        {nullptr, "one byte over", [](std::string& b) { b += 'x'; }, "不是8437字节的整数倍"},
        {nullptr, "a few bytes", [](std::string& b) { b.resize(100); }, "不是8437字节的整数倍"},
        {nullptr, "custom count over 50", at(150, 201, le32(51)), "自定义指标个数为51，应在0到50之间"},
        {nullptr, "negative custom count", at(150, 201, le32(-1)), "自定义指标个数为-1"},
        {nullptr, "formula not GBK", at(151, 0, std::string("a\x81\x20", 4)),
         "第151条记录的自定义指标公式不是有效的GBK文本"},
        {nullptr, "custom value count over 2001", at(151, 409, le32(2002)), "第151条记录的取值个数为2002"},
        {".lzh", "value count over 2001", at(5, 409, le32(2002)), "第5条记录的取值个数为2002，应在0到2001之间"},
        {".lzh", "negative value count", at(8, 409, le32(-4)), "第8条记录的取值个数为-4"},
        {".lzh", "choice index 2", at(1, 213, le32(2)), "第1条记录的选项序号为2"},
        {".lzh", "negative choice index", at(3, 213, le32(-1)), "第3条记录的选项序号为-1"},
        {".lzh", "average bound not a number", at(9, 8417, f64(nan)), "第9条记录的下限不是有效的数值"},
        {".lzh", "infinite average bound", at(13, 8425, f64(inf)), "第13条记录的上限不是有效的数值"},
        {".fzh", "value count over 2001", at(1, 409, le32(1 << 30)), "第1条记录的取值个数为1073741824"},
        {".fzh", "negative value count", at(8, 409, le32(-1)), "第8条记录的取值个数为-1"},
    };
    for (const Kind& k : k_kinds) {
        const std::string file = path(std::string("damaged") + k.ext);
        ASSERT_TRUE(k.write_sample(file, nullptr));
        const std::string good = file_bytes(file);
        std::string held;
        // held is what a failed read of a missing file leaves; every damaged read below must leave
        // exactly that text.
        ASSERT_FALSE(k.read(path("nothing"), held));
        for (const Case& c : cases) {
            if (c.ext && std::string(c.ext) != k.ext)
                continue;
            SCOPED_TRACE(std::string(k.ext) + ": " + c.what);
            // The file is removed first, so the missing case, which writes nothing, really finds
            // no file.
            std::filesystem::remove(file);
            if (c.damage) {
                std::string bytes = good;
                c.damage(bytes);
                write_bytes(file, bytes);
            }
            std::string after;
            const Status s = k.read(file, after);
            ASSERT_FALSE(s);
            EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
            // Besides the reason, every message must contain the path of the file read.
            EXPECT_NE(s.message().find(file), std::string::npos) << s.message();
            EXPECT_EQ(after, held);
        }
    }
}

TEST_F(special_condition_files, RecordsAreReadByTheirRules) {
    const auto at = [](int slot, int offset, std::string with) {
        return [=](std::string& b) { patch(b, slot, offset, with); };
    };
    struct NumberCase {
        const char* what;
        std::function<void(std::string&)> change;
        std::function<bool(const SpecialNumberSettings&)> holds;
    };
    const NumberCase number_cases[] = {
        {"values come back ascending without duplicates", at(5, 409, le32s({4, 3, 0, 3, 1})),
         [](const SpecialNumberSettings& s) {
             return s.mod4.values == ValueSet{0, 1, 3};
         }},
        {"any non-zero enabled counts", at(2, 205, le32(1) + le32(0) + le32(1)),
         [](const SpecialNumberSettings& s) { return s.prime.enabled && s.prime.index == 1; }},
        {"any non-zero tolerance counts", at(3, 8433, le32(5)),
         [](const SpecialNumberSettings& s) { return s.size.tolerant; }},
        {"an unchecked condition reads back empty", at(8, 205, le32(0)),
         [](const SpecialNumberSettings& s) { return !s.omission.enabled && s.omission.values.empty(); }},
        {"an unchecked average keeps no bounds, whatever they hold",
         [](std::string& b) {
             patch(b, 9, 205, le32(0));
             patch(b, 9, 8417, f64(std::nan("")));
         },
         [](const SpecialNumberSettings& s) { return !s.averages[0].enabled && s.averages[0].to == 0; }},
        {"an unchecked choice is not checked for its index", at(2, 213, le32(9)),
         [](const SpecialNumberSettings& s) { return !s.prime.enabled && s.prime.index == 0; }},
        {"total tolerance bounds only while checked", at(14, 205, le32(0)),
         [](const SpecialNumberSettings& s) {
             return !s.total_tolerance && s.tolerance_from == 0 && s.tolerance_to == 3;
         }},
        {"custom entries only while the header is checked",
         [](std::string& b) {
             patch(b, 150, 205, le32(0));
             patch(b, 150, 201, le32(-7));
         },
         [](const SpecialNumberSettings& s) { return !s.custom_enabled && s.custom.empty(); }},
        {"entries past the count are not read",
         [](std::string& b) {
             patch(b, 150, 201, le32(1));
             patch(b, 152, 0, std::string("\xFF\xFF\0", 3));
             patch(b, 152, 409, le32(-1));
         },
         [](const SpecialNumberSettings& s) { return s.custom.size() == 1; }},
        {"a formula fills all 201 bytes", at(152, 0, repeat("\xBA\xCD", 100) + "yzz"),
         [](const SpecialNumberSettings& s) { return s.custom[1].formula == repeat("和", 100) + "y"; }},
        {"records past 200 are ignored", [](std::string& b) { b += std::string(k_record, '\x7f'); },
         [](const SpecialNumberSettings& s) { return describe(s) == describe(sample_number_settings()); }},
    };
    const std::string lzh = path("rules.lzh");
    ASSERT_TRUE(write_lzh_file(lzh, sample_number_settings()));
    const std::string good_lzh = file_bytes(lzh);
    for (const NumberCase& c : number_cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good_lzh;
        c.change(bytes);
        write_bytes(lzh, bytes);
        SpecialNumberSettings s;
        const Status st = read_lzh_file(lzh, s);
        ASSERT_TRUE(st) << st.message();
        EXPECT_TRUE(c.holds(s)) << describe(s);
    }

    struct PairCase {
        const char* what;
        std::function<void(std::string&)> change;
        std::function<bool(const SpecialPairSettings&)> holds;
    };
    const PairCase pair_cases[] = {
        {"a candidate item other than 0 keeps the number", at(10, 213 + 4 * 3, le32(77)),
         [](const SpecialPairSettings& s) { return s.candidate[4]; }},
        {"a candidate item 0 drops the number", at(10, 213 + 4 * 11, le32(0)),
         [](const SpecialPairSettings& s) { return !s.candidate[12]; }},
        {"a banker item must equal its number", at(11, 213 + 4 * 6, le32(8)),
         [](const SpecialPairSettings& s) { return !s.banker[7] && !s.banker[8]; }},
        {"items past spec_max are not read",
         [](std::string& b) {
             patch(b, 10, 213 + 4 * 12, le32(13));
             patch(b, 11, 213 + 4 * 12, le32(13));
         },
         [](const SpecialPairSettings& s) { return !s.candidate[13] && !s.banker[13]; }},
        {"whatever slot 4 holds is not read",
         [](std::string& b) {
             patch(b, 4, 205, le32(-1));
             patch(b, 4, 409, le32(-9));
         },
         [](const SpecialPairSettings& s) { return describe(s) == describe(sample_pair_settings()); }},
        {"a checked condition may hold no values", at(6, 205, le32(-1)),
         [](const SpecialPairSettings& s) { return s.f_cz.enabled && s.f_cz.values.empty(); }},
        {"values come back ascending without duplicates", at(1, 409, le32s({3, 9, 2, 9})),
         [](const SpecialPairSettings& s) {
             return s.f_num1.values == ValueSet{2, 9};
         }},
    };
    const std::string fzh = path("rules.fzh");
    ASSERT_TRUE(write_fzh_file(fzh, sample_pair_settings(), k_pair_shape));
    const std::string good_fzh = file_bytes(fzh);
    for (const PairCase& c : pair_cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good_fzh;
        c.change(bytes);
        write_bytes(fzh, bytes);
        SpecialPairSettings s;
        const Status st = read_fzh_file(fzh, k_pair_shape, s);
        ASSERT_TRUE(st) << st.message();
        EXPECT_TRUE(c.holds(s)) << describe(s);
    }
}

TEST_F(special_condition_files, SettingsTheFileCannotHoldAreRefusedUntouched) {
    struct Case {
        const char* what;
        std::function<void(SpecialNumberSettings&)> number;
        std::function<void(SpecialPairSettings&)> pair;
        std::string message;
    };
    // Wraps one change to a custom list into a pair of lambdas, one per settings kind; c[0] and
    // c.back() rely on each sample having at least one entry.
    const auto both_custom = [](std::function<void(std::vector<CustomCondition>&)> f) {
        return std::make_pair([f](SpecialNumberSettings& s) { f(s.custom); },
                              [f](SpecialPairSettings& s) { f(s.custom); });
    };
    const auto long_formula = both_custom([](auto& c) { c[0].formula = repeat("a", 202); });
    // The file-name comment above puts 100 of these characters plus one byte at 201 bytes, so 101
    // of them pass the limit.
    const auto long_chinese = both_custom([](auto& c) { c.back().formula = repeat("和", 101); });
    const auto outside_gbk = both_custom([](auto& c) { c[0].formula = "f_hz\xF0\x9F\x98\x80"; });
    const auto too_many = both_custom([](auto& c) { c.resize(51); });
    const auto custom_values = both_custom([](auto& c) { c[0].values = count_up(2002); });
    const Case cases[] = {
        {"202-byte formula", long_formula.first, long_formula.second, k_msg_formula_too_long},
        {"101 Chinese characters", long_chinese.first, long_chinese.second, k_msg_formula_too_long},
        {"character outside GBK", outside_gbk.first, outside_gbk.second, "自定义指标公式含有无法保存的字符"},
        {"51 custom entries", too_many.first, too_many.second, "自定义指标超过50个"},
        {"2002 custom values", custom_values.first, custom_values.second, "的取值超过2001个"},
        {"2002 values",
         [](SpecialNumberSettings& s) {
             s.amplitude = {true, count_up(2002), false};
         },
         [](SpecialPairSettings& s) {
             s.f_cz = {true, count_up(2002), false};
         },
         "的取值超过2001个"},
        {"choice index 2", [](SpecialNumberSettings& s) { s.size.index = 2; }, {}, "条件“大小区”的选项序号为2"},
        {"average bound not a number",
         [](SpecialNumberSettings& s) { s.averages[0].to = std::numeric_limits<double>::quiet_NaN(); },
         {},
         "条件“二期均值”的上下限不是有效的数值"},
    };
    const std::string lzh = path("kept.lzh");
    const std::string fzh = path("kept.fzh");
    // Both files exist before any case, so each refused write can be checked to leave the earlier
    // bytes in place and add no file.
    ASSERT_TRUE(write_lzh_file(lzh, Random(5).number_settings(false)));
    ASSERT_TRUE(write_fzh_file(fzh, Random(5).pair_settings(false), k_pair_shape));
    const std::string lzh_bytes = file_bytes(lzh);
    const std::string fzh_bytes = file_bytes(fzh);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Status> refused;
        if (c.number) {
            SpecialNumberSettings s = sample_number_settings();
            c.number(s);
            refused.push_back(write_lzh_file(lzh, s));
        }
        if (c.pair) {
            SpecialPairSettings s = sample_pair_settings();
            c.pair(s);
            refused.push_back(write_fzh_file(fzh, s, k_pair_shape));
        }
        for (const Status& s : refused) {
            ASSERT_FALSE(s);
            EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        }
        EXPECT_TRUE(file_bytes(lzh) == lzh_bytes);
        EXPECT_TRUE(file_bytes(fzh) == fzh_bytes);
        // Two entries are expected: the two kept files, with nothing left over from the refused
        // writes.
        EXPECT_EQ(entry_count(dir_), 2);
    }
    // The message for a formula too long is the page's own.
    SpecialNumberSettings s = sample_number_settings();
    // Here the whole message must be equal, not merely contain the text, and the long formula is
    // the second entry rather than the first.
    s.custom[1].formula = repeat("b", 202);
    EXPECT_EQ(write_lzh_file(lzh, s).message(), k_msg_formula_too_long);
}

TEST_F(special_condition_files, UncheckedPartsAreNeitherCheckedNorStored) {
    SpecialNumberSettings number = sample_number_settings();
    number.custom_enabled = false;
    // Sixty entries with 300-byte formulas and 2500 values each break every custom limit, yet with
    // the header unchecked the write must succeed.
    number.custom.assign(60, {repeat("a", 300), false, count_up(2500)});
    // Unchecked parts may hold contents a checked part would refuse: 2500 values, a NaN bound and
    // choice index 7.
    number.mod5 = {false, count_up(2500), true};
    number.averages[1] = {false, std::nan(""), 4, true};
    number.prime = {false, 7, true};
    number.total_tolerance = false;
    const std::string lzh = path("unchecked.lzh");
    ASSERT_TRUE(write_lzh_file(lzh, number));
    // Each unchecked part reads back in its reset state, and the total tolerance bounds read back
    // as 0 and 3.
    SpecialNumberSettings expected = number;
    expected.custom.clear();
    expected.mod5 = {};
    expected.averages[1] = {};
    expected.prime = {};
    expected.tolerance_from = 0;
    expected.tolerance_to = 3;
    SpecialNumberSettings got;
    ASSERT_TRUE(read_lzh_file(lzh, got));
    EXPECT_EQ(describe(got), describe(expected));
    const std::string bytes = file_bytes(lzh);
    // Slot 6 is mod5; its count must be zero, not 2500.
    EXPECT_EQ(bytes.substr(pos(6, 409), 4), le32(0)) << "an unchecked value set is not written";
    // The total tolerance bounds are still written while it is unchecked, even though a read
    // ignores them.
    EXPECT_EQ(bytes.substr(pos(14, 213), 8), le32s({1, 2})) << "the total tolerance bounds are";

    SpecialPairSettings pair = sample_pair_settings();
    pair.custom_enabled = false;
    // Fifty-one entries would be refused under a checked header; unchecked, they are neither
    // checked nor stored.
    pair.custom.resize(51);
    pair.f_aver = {false, count_up(2500), false};
    const std::string fzh = path("unchecked.fzh");
    ASSERT_TRUE(write_fzh_file(fzh, pair, k_pair_shape));
    SpecialPairSettings pair_expected = pair;
    pair_expected.custom.clear();
    pair_expected.f_aver = {};
    SpecialPairSettings pair_got;
    ASSERT_TRUE(read_fzh_file(fzh, k_pair_shape, pair_got));
    EXPECT_EQ(describe(pair_got), describe(pair_expected));
}

} // namespace
