/*
 * Tests ConditionFileImage, which maps a ConditionSet onto a fixed file of 1402 records of 8437
 * bytes, each condition at a given record (slot) and byte offset. Helpers build random and fixed
 * sets, patch raw bytes at a slot and offset, and compare sets field by field. The tests cover
 * round trips, exact offsets, a reference file, file naming, a lock held by another writer,
 * damaged or over-capacity input, and what reading ignores. The tjlq restore ring then writes its
 * hfsetN.zh files through the same image, and the cgset and exitset helpers save and load fixed
 * files.
 */
#include "combination/condition_file.h"
#include "combination/restore_ring.h"

#include "temp_dir.h"
#include "util/file_port.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

using namespace rz;

namespace {

// The shape every test here writes and reads with, except where a case widens main_max.
constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};
constexpr size_t k_record = 8437;
// The file holds 1402 records: 1402 × 8437 = 11828674 bytes.
constexpr size_t k_file = 11828674;

// Slots are 1-based. Slot 1 offset 0 is byte 0; slot 2 offset 205 is byte 8437 + 205 = 8642.
size_t pos(int slot, int offset) {
    return static_cast<size_t>(slot - 1) * k_record + static_cast<size_t>(offset);
}

// Little-endian IEEE bytes, built apart from the code under test.
std::string f64(double value) {
    // The raw IEEE bits go out lowest byte first, which gives the little-endian layout the file
    // uses for its double fields.
    const auto v = std::bit_cast<uint64_t>(value);
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

// Concatenates the 4-byte encodings of several integers, as a count followed by values would lie
// in a record.
std::string le32s(std::initializer_list<int32_t> values) {
    std::string out;
    for (int32_t v : values)
        out += le32(v);
    return out;
}

// Whole-file read in one call; a condition-set file is 11.8 MB.
std::string file_bytes(const std::string& file) {
    // A file that cannot be opened is reported without stopping the test.
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    in.seekg(0, std::ios::end);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void patch(std::string& bytes, int slot, int offset, const std::string& with) {
    // Replaces with.size() bytes in place; the string keeps its length as long as the patch stays
    // inside it.
    bytes.replace(pos(slot, offset), with.size(), with);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string values_text(const std::vector<int32_t>& v) {
    std::string s;
    for (int32_t x : v)
        s += std::to_string(x) + " ";
    return s;
}

// The first difference between two sets, or "" when they are equal; readable where a whole-set
// comparison would print raw object bytes.
std::string difference(const ConditionSet& a, const ConditionSet& b) {
    // Checks run in a fixed order and the first mismatch is returned: number flags, indicator
    // slots, ranges, exclusions, total tolerance, custom formulas, then self and tail groups.
    for (size_t d = 0; d < a.candidate.size(); ++d) {
        if (a.candidate[d] != b.candidate[d])
            return "candidate " + std::to_string(d);
        if (a.banker[d] != b.banker[d])
            return "banker " + std::to_string(d);
    }
    for (size_t s = 0; s < a.indicators.size(); ++s) {
        const IndicatorCondition& x = a.indicators[s];
        const IndicatorCondition& y = b.indicators[s];
        if (!(x == y))
            return "slot " + std::to_string(s) + ": " + std::to_string(x.enabled) + "/" + values_text(x.values) + "/" +
                   std::to_string(x.tolerant) + " vs " + std::to_string(y.enabled) + "/" + values_text(y.values) + "/" +
                   std::to_string(y.tolerant);
    }
    if (!(a.sd == b.sd))
        return "sd";
    if (!(a.cv == b.cv))
        return "cv";
    if (a.not_history != b.not_history || a.not_equal_distance != b.not_equal_distance ||
        a.no_special_runs != b.no_special_runs)
        return "exclusions";
    if (a.total_tolerance != b.total_tolerance || a.tolerance_from != b.tolerance_from ||
        a.tolerance_to != b.tolerance_to)
        return "total tolerance " + std::to_string(a.tolerance_from) + ".." + std::to_string(a.tolerance_to) + " vs " +
               std::to_string(b.tolerance_from) + ".." + std::to_string(b.tolerance_to);
    if (a.custom_enabled != b.custom_enabled || a.custom.size() != b.custom.size())
        return "custom group: " + std::to_string(a.custom.size()) + " vs " + std::to_string(b.custom.size());
    for (size_t k = 0; k < a.custom.size(); ++k)
        if (!(a.custom[k] == b.custom[k]))
            return "custom " + std::to_string(k + 1) + ": " + a.custom[k].formula + " vs " + b.custom[k].formula;
    // Compares the enabled flags and entry counts first, then each entry, naming it by its 1-based
    // position.
    const auto groups = [](const char* what, bool ea, bool eb, const std::vector<GroupCondition>& x,
                           const std::vector<GroupCondition>& y) -> std::string {
        if (ea != eb || x.size() != y.size())
            return std::string(what) + " group: " + std::to_string(x.size()) + " vs " + std::to_string(y.size());
        for (size_t k = 0; k < x.size(); ++k)
            if (!(x[k] == y[k]))
                return std::string(what) + " " + std::to_string(k + 1) + ": " + values_text(x[k].group) + "/" +
                       values_text(x[k].counts) + " vs " + values_text(y[k].group) + "/" + values_text(y[k].counts);
        return "";
    };
    if (std::string d = groups("self", a.self_enabled, b.self_enabled, a.self, b.self); !d.empty())
        return d;
    if (std::string d = groups("tails", a.tails_enabled, b.tails_enabled, a.tails, b.tails); !d.empty())
        return d;
    // Anything the field checks above do not cover still fails through operator==.
    return a == b ? "" : "operator== differs";
}

std::vector<int32_t> random_values(std::mt19937& rng, int count, int32_t lo, int32_t hi) {
    std::uniform_int_distribution<int32_t> value(lo, hi);
    std::vector<int32_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back(value(rng));
    return make_value_set(std::move(v));
}

// A set using every part of the file. full asks for every capacity at its limit.
ConditionSet random_set(uint32_t seed, bool full) {
    // The same seed always gives the same set, so a failing seed can be rerun.
    std::mt19937 rng(seed);
    const auto chance = [&rng](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    const auto between = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    ConditionSet set = ConditionSet::reset(k_qlc);
    for (int d = 1; d <= k_qlc.main_max; ++d) {
        set.candidate[static_cast<size_t>(d)] = chance(80);
        set.banker[static_cast<size_t>(d)] = chance(15);
    }
    for (const ConditionSlot& c : condition_slots()) {
        // Slots 34 and 35 are skipped because they hold the sd and cv ranges, which are filled
        // further down.
        if (c.slot == 34 || c.slot == 35 || !chance(full ? 100 : 50))
            continue;
        IndicatorCondition& ic = set.indicators[static_cast<size_t>(c.slot)];
        ic.enabled = true;
        ic.values = random_values(rng, between(0, 25), -100, 800);
        ic.tolerant = chance(40);
    }
    if (full) {
        std::vector<int32_t> all;
        // -1000..1000 is 2001 values, the most a value list may hold; 2002 is refused on writing.
        for (int32_t v = -1000; v < 1001; ++v)
            all.push_back(v);
        set.indicators[131].values = all;
    }
    for (RangeCondition* r : {&set.sd, &set.cv}) {
        if (!chance(full ? 100 : 60))
            continue;
        r->enabled = true;
        r->from = between(-3, 100);
        r->to = between(-3, 250);
        r->tolerant = chance(50);
    }
    set.not_history = chance(50);
    set.not_equal_distance = chance(50);
    set.no_special_runs = chance(50);
    set.total_tolerance = full || chance(60);
    if (set.total_tolerance) {
        set.tolerance_from = between(0, 100);
        set.tolerance_to = between(0, 100);
    }

    // The list includes an empty formula and two that fill the 201-byte formula field exactly.
    const std::vector<std::string> formulas = {
        "z_hz%3",
        "和值+红号一*2",
        "getylz(1)",
        "",
        "abs(z_num1-[1]z_num1)",
        repeat("和", 100) + "x", // exactly 201 GBK bytes: the field holds no terminator
        repeat("a", 201),
    };
    set.custom_enabled = full || chance(70);
    if (set.custom_enabled) {
        // 400 custom conditions is the limit; 401 is refused on writing.
        const int n = full ? 400 : between(0, 30);
        for (int k = 0; k < n; ++k)
            set.custom.push_back({formulas[static_cast<size_t>(between(0, static_cast<int>(formulas.size()) - 1))],
                                  chance(30), random_values(rng, between(0, 12), -5, 3000)});
    }
    set.self_enabled = full || chance(70);
    if (set.self_enabled) {
        const int n = full ? 400 : between(0, 20);
        for (int k = 0; k < n; ++k) {
            GroupCondition g;
            // 49 members is the most a self group holds.
            const int size = full ? 49 : between(0, 10);
            for (int i = 0; i < size; ++i)
                g.group.push_back(between(0, 255));
            g.counts = random_values(rng, between(0, 8), 0, 7);
            g.tolerant = chance(30);
            set.self.push_back(g);
        }
    }
    set.tails_enabled = full || chance(70);
    if (set.tails_enabled) {
        const int n = full ? 50 : between(0, 12);
        for (int k = 0; k < n; ++k) {
            GroupCondition g;
            const int size = between(0, 10);
            for (int i = 0; i < size; ++i)
                g.group.push_back(between(0, 9));
            g.counts = random_values(rng, between(0, 8), 0, 7);
            g.tolerant = chance(30);
            g.count_once = chance(50);
            set.tails.push_back(g);
        }
    }
    if (full) {
        std::vector<int32_t> most;
        for (int32_t v = 0; v < 2001; ++v)
            most.push_back(v);
        // 0..2000 is again 2001 values. The back and front entries exist because full forces every
        // group to be enabled and non-empty.
        set.custom.back().values = most;
        set.self.front().counts = most;
        set.tails.back().counts = most;
    }
    return set;
}

// A fixed set with every group checked and at least two entries in each.
ConditionSet sample_set() {
    // Each group holds two entries, so a stale second entry or a wrong count would show up on
    // reading.
    ConditionSet set = ConditionSet::reset(k_qlc);
    set.indicators[7] = {true, {1, 2, 3}, true};
    set.indicators[25] = {true, {90, 100, 110}, false};
    set.sd = {true, 4, 9, false};
    set.cv = {true, 20, 40, true};
    set.custom_enabled = true;
    set.custom = {{"和值%2", true, {0}}, {"z_hz", false, {100, 101}}};
    set.self_enabled = true;
    set.self = {{{1, 2, 3}, {1, 2}, false, false}, {{10, 20}, {0}, true, false}};
    set.tails_enabled = true;
    set.tails = {{{1, 9}, {2}, true, true}, {{0}, {1, 3}, false, false}};
    set.banker[8] = true;
    set.candidate[30] = false;
    return set;
}

// The single value in slot 1 tells which run a restored set came from.
ConditionSet marked(int32_t mark) {
    ConditionSet set = ConditionSet::reset(k_qlc);
    set.indicators[1] = {true, {mark}, false};
    return set;
}

class condition_file : public TempDirTest {};
class restore_ring : public TempDirTest {};

TEST_F(condition_file, RandomSetsComeBackEqual) {
    // One image for all sets, as a page keeps it: every set is written over what the last one left.
    ConditionFileImage writer;
    int files = 0;
    // Seed 7 comes first, so the full set is written first, and later, smaller sets must not read
    // back leftovers from it.
    for (uint32_t seed : {7u, 1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const ConditionSet set = random_set(seed, seed == 7);
        const std::string file = path("set" + std::to_string(seed) + ".zh");
        const Status w = writer.write(file, set, k_qlc);
        ASSERT_TRUE(w) << w.message();
        EXPECT_EQ(std::filesystem::file_size(file), k_file);
        // Each write adds exactly one directory entry: the new file.
        EXPECT_EQ(entry_count(dir_), ++files) << "no temporary file stays behind";

        ConditionFileImage reader;
        // The target starts from sample_set, so a read that leaves any field untouched would show
        // a difference.
        ConditionSet got = sample_set();
        const Status r = reader.read(file, k_qlc, got);
        ASSERT_TRUE(r) << r.message();
        EXPECT_EQ(difference(got, set), "");
        // After a read, the image holds exactly the file's bytes.
        EXPECT_TRUE(reader.bytes() == file_bytes(file)) << "the image is the file";

        ConditionSet again;
        // The writer's image can also read, which replaces its content with the file just written.
        ASSERT_TRUE(writer.read(file, k_qlc, again));
        EXPECT_EQ(difference(again, set), "");
    }
}

TEST_F(condition_file, FieldsSitAtTheirOffsets) {
    ConditionSet set = ConditionSet::reset(k_qlc);
    set.indicators[1] = {true, {0, 3, 7}, true};
    set.indicators[133] = {true, {-5, 100000}, false};
    set.sd = {true, 5, 12, true};
    set.cv = {true, 20, 35, false};
    set.custom_enabled = true;
    set.custom = {{"和值>3", true, {1, 2}}, {"z_hz", false, {}}};
    set.candidate[4] = false;
    set.candidate[30] = false;
    set.banker[7] = true;
    set.not_history = true;
    set.no_special_runs = true;
    set.total_tolerance = true;
    set.tolerance_from = 1;
    set.tolerance_to = 2;
    set.self_enabled = true;
    set.self = {{{3, 9, 27}, {1, 2}, true, false}, {{5}, {0}, false, false}};
    set.tails_enabled = true;
    set.tails = {{{1, 3}, {2}, false, true}, {{0}, {1}, false, false}};
    const std::string file = path("layout.zh");
    ConditionFileImage image;
    ASSERT_TRUE(image.write(file, set, k_qlc));
    const std::string bytes = file_bytes(file);
    ASSERT_EQ(bytes.size(), k_file);

    // Eight zero bytes, used to expect a double field of 0.0.
    const std::string zero8(8, '\0');
    struct Field {
        int slot;
        int offset;
        std::string expected;
    };
    // In each record, 205 is the enabled flag (-1 on, 0 off), 409 the value count followed by
    // values at 413, 8417 and 8425 two double fields, and 8433 the tolerant flag. Slot 500 offset
    // 201 holds the custom count, and slots 501 onward hold one formula each from offset 0. Slot
    // 940 holds candidate items from 213, each the number itself or 0; slot 941 holds banker
    // items. Slot 951 holds the self count as a double, and each self group stores its size and
    // members from 209. Slot 1351 holds the tail settings the same way.
    const Field fields[] = {
        {1, 205, le32(-1)},
        {1, 409, le32(3)},
        {1, 413, le32s({0, 3, 7})},
        {1, 8433, le32(-1)},
        {2, 205, le32(0)},
        {133, 205, le32(-1)},
        {133, 409, le32(2)},
        {133, 413, le32s({-5, 100000})},
        {133, 8433, le32(0)},
        {34, 205, le32(-1)},
        {34, 8417, std::string("\0\0\0\0\0\0\x14\x40", 8)}, // 5.0
        {34, 8425, std::string("\0\0\0\0\0\0\x28\x40", 8)}, // 12.0
        {34, 8433, le32(-1)},
        {35, 8417, f64(20.0)},
        {35, 8425, f64(35.0)},
        {35, 8433, le32(0)},
        {500, 205, le32(-1)},
        {500, 201, le32(2)},
        {501, 0, std::string("\xBA\xCD\xD6\xB5>3\0", 7)},
        {501, 409, le32s({2, 1, 2})},
        {501, 8433, le32(-1)},
        {502, 0, std::string("z_hz\0", 5)},
        {502, 409, le32(0)},
        {940, 213, le32s({1, 2, 3, 0, 5})},
        {940, 213 + 4 * 28, le32s({29, 0})},
        {941, 213, le32s({0, 0, 0, 0, 0, 0, 7, 0})},
        {942, 205, le32(-1)},
        {943, 205, le32(0)},
        {944, 205, le32(-1)},
        {945, 205, le32(-1)},
        {945, 213, le32s({1, 2})},
        {951, 205, le32(-1)},
        {951, 8417, std::string("\0\0\0\0\0\0\0\x40", 8)}, // 2.0 entries
        {951, 209, le32s({3, 3, 9, 27})},
        {951, 409, le32s({2, 1, 2})},
        {951, 8433, le32(-1)},
        {952, 209, le32s({1, 5})},
        {952, 409, le32s({1, 0})},
        {1351, 205, le32(-1)},
        {1351, 8417, f64(2.0)},
        {1351, 8425, std::string("\0\0\0\0\0\0\xF0\x3F", 8)}, // 1.0: count once
        {1351, 209, le32s({2, 1, 3})},
        {1352, 8425, zero8},
    };
    // Each field is compared as raw bytes, and the slot and offset are printed on a mismatch.
    for (const Field& f : fields)
        EXPECT_EQ(bytes.substr(pos(f.slot, f.offset), f.expected.size()), f.expected)
            << "slot " << f.slot << " offset " << f.offset;
}

// tests/data/conditions.zh was written once, byte by byte, from the record layout (a fresh image:
// every field the set does not use is zero). Saving the same set must give exactly that file, and
// reading the file must give the set back.
TEST_F(condition_file, SaveGivesTheSampleFileByteForByte) {
    // This set must match the reference file byte for byte, with every unused field zero.
    ConditionSet set = ConditionSet::reset(k_qlc);
    for (int n : {3, 17, 29})
        set.candidate[static_cast<size_t>(n)] = false;
    set.banker[5] = set.banker[22] = true;
    set.indicators[2] = {true, {3, 4}, false};
    set.indicators[14] = {true, {4, 5, 6}, true};
    set.indicators[25] = {true, {90, 95, 100}, true};
    set.indicators[121] = {true, {0, 1, 2, 3, 4, 5}, false};
    set.indicators[133] = {true, {}, false};
    set.sd = {true, 5, 9, true};
    set.cv = {true, 20, 40, false};
    set.not_history = true;
    set.no_special_runs = true;
    set.tolerance_from = 1; // kept in the file although the total tolerance is off
    set.tolerance_to = 2;
    set.custom_enabled = true;
    set.custom = {{"z_hz%3", true, {0, 1}}, {"[-1]z_hz+尾和值", false, {100, 101, 102}}};
    set.self_enabled = true;
    set.self = {{{1, 2, 3}, {0, 1}, false, false}, {{10, 20, 30}, {1}, true, false}};
    set.tails_enabled = true;
    set.tails = {{{1, 5}, {1, 2}, true, true}, {{0}, {0}, false, false}};

    const std::string sample = RORIREZ_TEST_DATA "/conditions.zh";
    const std::string want = file_bytes(sample);
    ASSERT_EQ(want.size(), k_file);
    ConditionFileImage image;
    ASSERT_TRUE(image.write(path("saved.zh"), set, k_qlc));
    // The comparison goes record by record and reports the first record that differs, which is
    // easier to trace than 11.8 MB of bytes.
    EXPECT_EQ(first_record_difference(file_bytes(path("saved.zh")), want, k_record), "");

    ConditionFileImage reader;
    ConditionSet got;
    ASSERT_TRUE(reader.read(sample, k_qlc, got));
    set.tolerance_from = 0; // an unchecked total tolerance reads back as after a reset
    set.tolerance_to = 3;
    EXPECT_EQ(difference(got, set), "");
}

TEST_F(condition_file, NameGetsZhUnlessItHoldsOne) {
    // The folder named sets.zh lets the "sets.zh/inner" case be written inside it.
    std::filesystem::create_directories(dir_ / "sets.zh");
    struct Case {
        std::string name;
        std::string written;
    };
    // Per these cases, ".zh" is compared case-sensitively and found anywhere in the path: "X.ZH"
    // gets a suffix, while "old.zh.bak" and "sets.zh/inner" are kept as typed.
    const Case cases[] = {
        {"plain", "plain.zh"},
        {"done.zh", "done.zh"},
        {"X.ZH", "X.ZH.zh"},
        {"mixed.Zh", "mixed.Zh.zh"},
        {"sets.zh/inner", "sets.zh/inner"},
        {"old.zh.bak", "old.zh.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zh_file_name(path(c.name)), path(c.written));
        std::string written;
        ConditionFileImage image;
        // write reports the name it actually used through its last argument, and that name must
        // equal zh_file_name's.
        ASSERT_TRUE(image.write(path(c.name), sample_set(), k_qlc, &written));
        EXPECT_EQ(written, path(c.written));
        EXPECT_EQ(std::filesystem::file_size(path(c.written)), k_file);
    }
    // Six entries: five files plus the sets.zh folder, which holds the sixth.
    EXPECT_EQ(entry_count(dir_), 6) << "five files and the folder, nothing else";
    EXPECT_EQ(entry_count(dir_ / "sets.zh"), 1);
}

// The program rewrites its condition sets (cgset.zh, exitset.zh, the restore ring) at any time; a
// second copy of it writing the same file waits for the first and then gives up.
TEST_F(condition_file, WriteWaitsForAnotherWriterThenGivesUpUnchanged) {
    const std::string file = path("cgset.zh");
    ConditionFileImage image;
    ASSERT_TRUE(image.write(file, sample_set(), k_qlc));
    const std::string before = file_bytes(file);
    file_port::LockHandle other;
    std::string error;
    // The lock is the file name plus ".rzlock". Holding it here makes the next write wait and then
    // fail.
    ASSERT_EQ(file_port::try_lock(file + ".rzlock", other, error), file_port::LockOutcome::acquired);

    ConditionSet changed = sample_set();
    changed.candidate.fill(false);
    const Status s = image.write(file, changed, k_qlc);

    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(file), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("另一个程序"), std::string::npos) << s.message();
    // The failed write left the file exactly as it was.
    EXPECT_EQ(file_bytes(file), before);
    file_port::release(other, file + ".rzlock");
    ASSERT_TRUE(image.write(file, changed, k_qlc));
    EXPECT_NE(file_bytes(file), before);
    // After release, the write succeeds and only the set file remains; no lock or temporary file
    // stays.
    EXPECT_EQ(entry_count(dir_), 1);
}

// Unchecking a part turns off its enabled flag at offset 205 but leaves the rest of the record's
// bytes. A read must still return the part empty or reset.
TEST_F(condition_file, UncheckedPartsReadBackEmptyWhateverTheRecordsHold) {
    struct Case {
        const char* what;
        std::function<void(ConditionSet&)> uncheck;
        std::function<void(ConditionSet&)> as_read;
        int stale_slot;
    };
    const Case cases[] = {
        {"indicator", [](ConditionSet& s) { s.indicators[7].enabled = false; },
         [](ConditionSet& s) { s.indicators[7] = {}; }, 7},
        {"range", [](ConditionSet& s) { s.cv.enabled = false; }, [](ConditionSet& s) { s.cv = {}; }, 35},
        {"custom group", [](ConditionSet& s) { s.custom_enabled = false; }, [](ConditionSet& s) { s.custom.clear(); },
         501},
        {"self group", [](ConditionSet& s) { s.self_enabled = false; }, [](ConditionSet& s) { s.self.clear(); }, 952},
        {"tail group", [](ConditionSet& s) { s.tails_enabled = false; }, [](ConditionSet& s) { s.tails.clear(); },
         1352},
        {"total tolerance",
         [](ConditionSet& s) {
             s.total_tolerance = false;
             s.tolerance_from = 4;
             s.tolerance_to = 9;
         },
         [](ConditionSet& s) {
             s.tolerance_from = 0;
             s.tolerance_to = 3;
         },
         0},
    };
    const ConditionSet checked = sample_set();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("stale.zh");
        ConditionFileImage image;
        ASSERT_TRUE(image.write(file, checked, k_qlc));
        const std::string before = image.bytes();
        ConditionSet unchecked = checked;
        c.uncheck(unchecked);
        ASSERT_TRUE(image.write(file, unchecked, k_qlc));
        // A stale_slot of 0 means the case has no single record to compare.
        if (c.stale_slot) {
            std::string expected(before.substr(pos(c.stale_slot, 0), k_record));
            // Only the 4-byte enabled flag at 205 changes to 0; everything else is the previous
            // content.
            expected.replace(205, 4, le32(0));
            EXPECT_TRUE(image.record(c.stale_slot) == expected) << "the record keeps its old content";
            // The old content is not all zero, so this check cannot pass just because the record
            // was blank.
            EXPECT_NE(expected, std::string(k_record, '\0'));
        }
        ConditionSet expected = unchecked;
        c.as_read(expected);
        ConditionSet got;
        ASSERT_TRUE(ConditionFileImage().read(file, k_qlc, got));
        EXPECT_EQ(difference(got, expected), "");
    }
}

TEST_F(condition_file, RecordsAreRebuiltByTheirRules) {
    struct Case {
        const char* what;
        int slot;
        int offset;
        std::string bytes;
        std::function<bool(const ConditionSet&)> holds;
    };
    // Doubles are rounded half to even (7.6 to 8, 2.5 to 2, 3.5 to 4, -0.4 to 0), and count-once
    // holds only when it rounds to 1. Values are sorted and deduplicated. Members keep their low
    // byte (0x105 to 5, -1 to 255). Any non-zero flag counts as set. A candidate item keeps its
    // number when non-zero, and a banker item counts only when it equals its number.
    const Case cases[] = {
        {"standard deviation lower bound 7.6 rounds to 8", 34, 8417, f64(7.6),
         [](const ConditionSet& s) { return s.sd.from == 8; }},
        {"halves go to even: 2.5 -> 2", 34, 8425, f64(2.5), [](const ConditionSet& s) { return s.sd.to == 2; }},
        {"halves go to even: 3.5 -> 4", 35, 8417, f64(3.5), [](const ConditionSet& s) { return s.cv.from == 4; }},
        {"-0.4 -> 0", 35, 8425, f64(-0.4), [](const ConditionSet& s) { return s.cv.to == 0; }},
        {"self count 1.6 -> 2 entries", 951, 8417, f64(1.6), [](const ConditionSet& s) { return s.self.size() == 2; }},
        {"self count 2.5 -> 2 entries", 951, 8417, f64(2.5), [](const ConditionSet& s) { return s.self.size() == 2; }},
        {"count once 0.6 -> 1", 1352, 8425, f64(0.6), [](const ConditionSet& s) { return s.tails[1].count_once; }},
        {"count once 2 is not set", 1351, 8425, f64(2.0), [](const ConditionSet& s) { return !s.tails[0].count_once; }},
        {"values come back ascending without duplicates", 7, 409, le32s({4, 9, 3, 9, 1}),
         [](const ConditionSet& s) {
             return s.indicators[7].values == ValueSet{1, 3, 9};
         }},
        {"group members are bytes", 952, 209, le32s({2, 0x105, -1}),
         [](const ConditionSet& s) {
             return s.self[1].group == std::vector<int32_t>{5, 255};
         }},
        {"any non-zero tolerance counts", 25, 8433, le32(1),
         [](const ConditionSet& s) { return s.indicators[25].tolerant; }},
        {"any non-zero enabled counts", 943, 205, le32(7), [](const ConditionSet& s) { return s.not_equal_distance; }},
        {"a candidate item other than 0 keeps the number", 940, 213 + 4 * 2, le32(77),
         [](const ConditionSet& s) { return s.candidate[3]; }},
        {"a candidate item 0 drops the number", 940, 213 + 4 * 4, le32(0),
         [](const ConditionSet& s) { return !s.candidate[5]; }},
        {"a banker item must equal its number", 941, 213 + 4 * 7, le32(9),
         [](const ConditionSet& s) { return !s.banker[8]; }},
        {"a banker item equal to its number", 941, 213 + 4 * 10, le32(11),
         [](const ConditionSet& s) { return s.banker[11]; }},
        {"a formula fills all 201 bytes", 502, 0, repeat("\xBA\xCD", 100) + "yzz",
         [](const ConditionSet& s) { return s.custom[1].formula == repeat("和", 100) + "y"; }},
    };
    const std::string file = path("base.zh");
    ConditionSet base = sample_set();
    // A third self entry is written, so a count patched to 1.6 or 2.5 reads as 2 and differs
    // visibly from the 3 on disk.
    base.self.push_back({{4}, {1}, false, false});
    ASSERT_TRUE(ConditionFileImage().write(file, base, k_qlc));
    const std::string good = file_bytes(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        // Each case starts from the good bytes, so only one field is damaged at a time.
        patch(bytes, c.slot, c.offset, c.bytes);
        write_bytes(file, bytes);
        ConditionSet got;
        const Status s = ConditionFileImage().read(file, k_qlc, got);
        ASSERT_TRUE(s) << s.message();
        EXPECT_TRUE(c.holds(got));
    }
}

TEST_F(condition_file, DamagedFilesChangeNeitherSetNorImage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Returns a damage step that patches one field at a slot and offset.
    const auto at = [](int slot, int offset, std::string with) {
        return [=](std::string& b) { patch(b, slot, offset, with); };
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage; // empty: no file at all
        std::string message;
    };
    // Errors cover a missing file, sizes that are not 1402 whole records, counts beyond 2001
    // values, 400 custom, 400 self, 49 members or 50 tails, non-GBK formulas, and doubles that are
    // NaN, infinite or beyond 32 bits.
    const Case cases[] = {
        {"missing", {}, "过滤条件文件不存在"},
        {"empty", [](std::string& b) { b.clear(); }, "只有0条记录，应为1402条"},
        {"one record short", [](std::string& b) { b.resize(k_file - k_record); }, "只有1401条记录"},
        {"one byte over", [](std::string& b) { b += 'x'; }, "不是8437字节的整数倍"},
        {"a few bytes", [](std::string& b) { b.resize(100); }, "不是8437字节的整数倍"},
        {"value count over 2001", at(7, 409, le32(2002)), "第7条记录的取值个数为2002"},
        {"negative value count", at(25, 409, le32(-1)), "第25条记录的取值个数为-1"},
        {"custom value count", at(502, 409, le32(1 << 30)), "第502条记录的取值个数"},
        {"custom count over 400", at(500, 201, le32(401)), "自定义指标个数为401"},
        {"negative custom count", at(500, 201, le32(-3)), "自定义指标个数为-3"},
        {"formula not GBK", at(501, 0, std::string("a\x81\x20", 4)), "第501条记录的自定义指标公式不是有效的GBK文本"},
        {"formula cut inside a character", at(502, 0, std::string("ab\x81\0", 4)), "第502条记录的自定义指标公式"},
        {"self count over 400", at(951, 8417, f64(401)), "自设条件个数为401"},
        {"negative self count", at(951, 8417, f64(-1)), "自设条件个数为-1"},
        {"self count not a number", at(951, 8417, f64(nan)), "第951条记录的自设条件个数不是有效的数值"},
        {"self group over 49", at(952, 209, le32(50)), "第952条记录的号码个数为50"},
        {"self counts over 2001", at(951, 409, le32(2002)), "第951条记录的取值个数为2002"},
        {"tail count over 50", at(1351, 8417, f64(51)), "尾数设置个数为51"},
        {"negative tail group size", at(1352, 209, le32(-1)), "第1352条记录的号码个数为-1"},
        {"count-once not a number", at(1351, 8425, f64(nan)), "第1351条记录的相同尾数仅计算一次标志不是有效的数值"},
        {"infinite bound", at(34, 8417, f64(std::numeric_limits<double>::infinity())),
         "第34条记录的下限不是有效的数值"},
        {"bound beyond 32 bits", at(35, 8425, f64(1e12)), "第35条记录的上限不是有效的数值"},
        {"truncated file", [](std::string& b) { b = read_bytes(RORIREZ_TEST_DATA "/damaged/truncated.zh"); },
         "不是8437字节的整数倍"},
        {"garbage file", [](std::string& b) { b = read_bytes(RORIREZ_TEST_DATA "/damaged/garbage.zh"); },
         "不是8437字节的整数倍"},
    };
    const std::string held_file = path("held.zh");
    const std::string damaged_file = path("damaged.zh");
    ConditionSet held = random_set(3, false);
    ConditionFileImage image;
    ASSERT_TRUE(image.write(held_file, held, k_qlc));
    // Reading back gives held its on-disk form and loads the image with it; both must survive each
    // failed read below.
    ASSERT_TRUE(image.read(held_file, k_qlc, held));
    const std::string held_image = image.bytes();
    ASSERT_TRUE(ConditionFileImage().write(damaged_file, sample_set(), k_qlc));
    const std::string good = file_bytes(damaged_file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so the "missing" case, which has no damage step, finds no
        // file.
        std::filesystem::remove(damaged_file);
        if (c.damage) {
            std::string bytes = good;
            c.damage(bytes);
            write_bytes(damaged_file, bytes);
        }
        ConditionSet set = held;
        const Status s = image.read(damaged_file, k_qlc, set);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        // Every error names the file it came from.
        EXPECT_NE(s.message().find(damaged_file), std::string::npos) << s.message();
        EXPECT_EQ(difference(set, held), "");
        // A failed read leaves both the caller's set and the image unchanged.
        EXPECT_TRUE(image.bytes() == held_image);
    }
}

// Reading parses only what enabled flags and counts reach, so damage in unchecked parts, in
// entries past a count, or in unused slots passes unnoticed.
TEST_F(condition_file, DamageWhereNothingIsReadIsIgnored) {
    struct Case {
        const char* what;
        std::function<void(ConditionSet&)> base;
        int slot;
        int offset;
        std::string bytes;
    };
    const auto none = [](ConditionSet&) {};
    const Case cases[] = {
        {"values of an unchecked condition", none, 8, 409, le32(5000)},
        {"items of an indicator", none, 7, 209, le32(-7)},
        {"item count of the candidates", none, 940, 209, le32(9999)},
        {"custom count while the group is unchecked", [](ConditionSet& s) { s.custom_enabled = false; }, 500, 201,
         le32(-9)},
        {"an entry past the custom count", none, 503, 409, le32(-1)},
        {"a formula past the custom count", none, 503, 0, std::string("\xFF\xFF\0", 3)},
        {"self count while the group is unchecked", [](ConditionSet& s) { s.self_enabled = false; }, 951, 8417,
         f64(std::nan(""))},
        {"a self entry past the count", none, 953, 209, le32(500)},
        {"count-once of a self condition", none, 952, 8425, f64(std::nan(""))},
        {"tail count while the group is unchecked", [](ConditionSet& s) { s.tails_enabled = false; }, 1351, 8417,
         f64(1e300)},
        {"bounds of an unchecked range", [](ConditionSet& s) { s.sd = {}; }, 34, 8417, f64(std::nan(""))},
        {"an unused slot", none, 1401, 409, le32(-1)},
    };
    const std::string file = path("ignored.zh");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConditionSet set = sample_set();
        c.base(set);
        ConditionFileImage writer;
        ASSERT_TRUE(writer.write(file, set, k_qlc));
        std::string bytes = file_bytes(file);
        patch(bytes, c.slot, c.offset, c.bytes);
        write_bytes(file, bytes);
        ConditionSet got;
        const Status s = writer.read(file, k_qlc, got);
        ASSERT_TRUE(s) << s.message();
        // The expected set matches what a read gives: groups that are unchecked come back empty.
        if (!set.custom_enabled)
            set.custom.clear();
        if (!set.self_enabled)
            set.self.clear();
        if (!set.tails_enabled)
            set.tails.clear();
        EXPECT_EQ(difference(got, set), "");
    }
}

TEST_F(condition_file, RecordsPast1402AreIgnored) {
    const std::string file = path("long.zh");
    const ConditionSet set = sample_set();
    ASSERT_TRUE(ConditionFileImage().write(file, set, k_qlc));
    // One extra record of 0x7f bytes is appended past the 1402 expected.
    std::string bytes = file_bytes(file) + std::string(k_record, '\x7f');
    write_bytes(file, bytes);
    ConditionFileImage image;
    ConditionSet got;
    ASSERT_TRUE(image.read(file, k_qlc, got));
    EXPECT_EQ(difference(got, set), "");
    // The extra record is dropped, and the image keeps exactly 1402 records.
    EXPECT_EQ(image.bytes().size(), k_file);
}

// A set that exceeds a capacity or holds unstorable text is refused before anything is written:
// the file on disk, the image and the directory all stay as they were.
TEST_F(condition_file, SetsTheFileCannotHoldAreRefusedUntouched) {
    struct Case {
        const char* what;
        std::function<void(ConditionSet&)> spoil;
        std::string message;
    };
    // Returns 0..n-1, n distinct values.
    const auto many = [](int n) {
        std::vector<int32_t> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i);
        return v;
    };
    const Case cases[] = {
        {"202-byte formula", [](ConditionSet& s) { s.custom[1].formula = repeat("a", 202); }, k_msg_formula_too_long},
        {"101 Chinese characters", [](ConditionSet& s) { s.custom[0].formula = repeat("和", 101); },
         k_msg_formula_too_long},
        {"character outside GBK", [](ConditionSet& s) { s.custom[0].formula = "z_hz\xF0\x9F\x98\x80"; },
         "自定义指标公式含有无法保存的字符"},
        {"zero byte in a formula", [](ConditionSet& s) { s.custom[0].formula = std::string("a\0b", 3); },
         "自定义指标公式含有无法保存的字符"},
        {"2002 values",
         [&](ConditionSet& s) {
             s.indicators[9] = {true, many(2002), false};
         },
         "条件“三分区的二区个数”的取值超过2001个"},
        {"401 custom conditions", [](ConditionSet& s) { s.custom.resize(401); }, "自定义指标超过400个"},
        {"custom values", [&](ConditionSet& s) { s.custom[1].values = many(2002); },
         "自定义指标“z_hz”的取值超过2001个"},
        {"401 self conditions", [](ConditionSet& s) { s.self.resize(401); }, "自设条件超过400个"},
        {"a group of 50", [&](ConditionSet& s) { s.self[1].group = many(50); }, "第2个自设条件的号码超过49个"},
        {"a member beyond a byte",
         [](ConditionSet& s) {
             // 256 does not fit in the byte a member is stored in.
             s.self[0].group = {1, 256};
         },
         "第1个自设条件含有无法保存的号码256"},
        {"51 tail settings", [](ConditionSet& s) { s.tails.resize(51); }, "尾数设置超过50个"},
        {"tail counts", [&](ConditionSet& s) { s.tails[1].counts = many(2002); }, "第2个尾数设置的出现个数超过2001个"},
    };
    const std::string file = path("kept.zh");
    ConditionFileImage image;
    ASSERT_TRUE(image.write(file, random_set(5, false), k_qlc));
    const std::string on_disk = file_bytes(file);
    const std::string in_image = image.bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConditionSet set = sample_set();
        c.spoil(set);
        const Status s = image.write(file, set, k_qlc);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        EXPECT_TRUE(file_bytes(file) == on_disk);
        EXPECT_TRUE(image.bytes() == in_image);
        EXPECT_EQ(entry_count(dir_), 1);
    }
}

// Capacity checks skip unchecked groups, so oversized groups are still written, and they read back
// empty.
TEST_F(condition_file, UncheckedGroupsAreNotCheckedForWriting) {
    ConditionSet set = sample_set();
    set.custom_enabled = false;
    set.custom.assign(401, {repeat("a", 300), false, {}});
    set.self_enabled = false;
    set.self.resize(401);
    set.tails_enabled = false;
    set.tails.resize(51);
    const std::string file = path("unchecked.zh");
    ASSERT_TRUE(ConditionFileImage().write(file, set, k_qlc));
    ConditionSet got;
    ASSERT_TRUE(ConditionFileImage().read(file, k_qlc, got));
    EXPECT_FALSE(got.custom_enabled);
    EXPECT_TRUE(got.custom.empty());
    EXPECT_TRUE(got.self.empty());
    EXPECT_TRUE(got.tails.empty());
}

TEST_F(condition_file, FormulaFitsCountsGbkBytes) {
    struct Case {
        std::string formula;
        bool fits;
    };
    // Each character here takes two GBK bytes, so 100 of them plus one letter make 201 bytes and
    // fit; 101 characters, or 100 plus two letters, make 202 and do not.
    const Case cases[] = {
        {"", true},
        {"和值+1", true},
        {repeat("a", 201), true},
        {repeat("a", 202), false},
        {repeat("和", 100) + "a", true},
        {repeat("和", 101), false},
        {repeat("和", 100) + "ab", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formula_fits(c.formula), c.fits) << c.formula;
        EXPECT_EQ(check_formula_storable(c.formula).is_ok(), c.fits) << c.formula;
    }
}

// Candidate item n sits at 213 + 4(n-1), so item 50 lands on 409, the value-count offset, and item
// 60 lands on 449. A stale value is written over 409..8416 beforehand, so any bytes the write
// skips keep it.
TEST_F(condition_file, CandidateItemsPast49RunOverTheValueArea) {
    struct Case {
        int32_t main_max;
        int offset;
        int32_t expected;
    };
    const int32_t stale = 12345;
    // With main_max 30, nothing past item 30 is written. With 60, items 50..60 become 0 and item
    // 61 keeps the stale value.
    const Case cases[] = {
        {30, 409, stale},          // item 50 not written
        {60, 409, 0},              // item 50 over the value count
        {60, 413, 0},              // item 51
        {60, 413 + 4 * 9, 0},      // item 60
        {60, 413 + 4 * 10, stale}, // item 61 not written
        {60, 213 + 4 * 48, 49},    // item 49 itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("main_max " + std::to_string(c.main_max) + " offset " + std::to_string(c.offset));
        LotteryShape shape = k_qlc;
        shape.main_max = c.main_max;
        ConditionFileImage image;
        for (int offset = 409; offset < 8417; offset += 4)
            image.set_i32(940, offset, stale);
        ASSERT_TRUE(image.write(path("wide.zh"), ConditionSet::reset(shape), shape));
        EXPECT_EQ(image.get_i32(940, c.offset), c.expected);
        EXPECT_EQ(file_bytes(path("wide.zh")).substr(pos(940, c.offset), 4), le32(c.expected));
    }
}

TEST_F(restore_ring, PushMovesTheRing) {
    struct State {
        int32_t oldest, newest, restorable;
    };
    // The ring has five positions. After the fifth push it wraps: newest returns to 0, oldest
    // advances, and restorable stays at 4.
    const State after_push[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4}, {1, 0, 4}, {2, 1, 4}, {3, 2, 4}};
    tjlq ring;
    // A new ring has no positions in use.
    EXPECT_EQ(ring.oldest(), -1);
    EXPECT_EQ(ring.newest(), -1);
    EXPECT_EQ(ring.restorable(), 0);
    int n = 0;
    for (const State& s : after_push) {
        ring.push();
        ++n;
        EXPECT_EQ(ring.oldest(), s.oldest) << "push " << n;
        EXPECT_EQ(ring.newest(), s.newest) << "push " << n;
        EXPECT_EQ(ring.restorable(), s.restorable) << "push " << n;
    }
}

TEST_F(restore_ring, SixRunsThenFourStepsBack) {
    const std::string app = dir_with_slash();
    ConditionFileImage image;
    tjlq ring;
    // Six runs into five files: the sixth push reuses hfset0.zh.
    for (int32_t run = 1; run <= 6; ++run)
        ASSERT_TRUE(ring.push_set(image, app, marked(run), k_qlc));
    ConditionSet first_file;
    ASSERT_TRUE(ConditionFileImage().read(app + "hfset0.zh", k_qlc, first_file));
    EXPECT_EQ(difference(first_file, marked(6)), "") << "the sixth run overwrote the first one's file";

    ConditionSet set = marked(6);
    // Each step back loads the previous run and lowers restorable by one, going from run 6 back to
    // run 2.
    for (int32_t expected = 5; expected >= 2; --expected) {
        SCOPED_TRACE("back to run " + std::to_string(expected));
        const Status s = ring.step_back(image, app, k_qlc, set);
        ASSERT_TRUE(s) << s.message();
        EXPECT_EQ(difference(set, marked(expected)), "");
        EXPECT_EQ(ring.restorable(), expected - 2);
    }
    // A fifth step is refused and leaves the set on run 2 and the ring at newest 1.
    const Status refused = ring.step_back(image, app, k_qlc, set);
    EXPECT_EQ(refused.message(), "没有过滤条件可供恢复");
    EXPECT_EQ(difference(set, marked(2)), "");
    EXPECT_EQ(ring.restorable(), 0);
    EXPECT_EQ(ring.newest(), 1);
}

TEST_F(restore_ring, FirstRunLeavesNothingToRestore) {
    const std::string app = dir_with_slash();
    ConditionFileImage image;
    tjlq ring;
    ConditionSet set = marked(1);
    ASSERT_TRUE(ring.push_set(image, app, set, k_qlc));
    EXPECT_TRUE(std::filesystem::exists(app + "hfset0.zh"));
    // A single push leaves nothing earlier to restore, so the step is refused and the ring stays
    // at 0.
    EXPECT_EQ(ring.step_back(image, app, k_qlc, set).message(), "没有过滤条件可供恢复");
    EXPECT_EQ(ring.newest(), 0);

    ASSERT_TRUE(ring.push_set(image, app, marked(2), k_qlc));
    EXPECT_TRUE(std::filesystem::exists(app + "hfset1.zh"));
    set = marked(2);
    // After a second push, stepping back reads hfset0.zh, which holds run 1.
    ASSERT_TRUE(ring.step_back(image, app, k_qlc, set));
    EXPECT_EQ(difference(set, marked(1)), "");
}

TEST_F(restore_ring, MissingOrDamagedRingFileIsReported) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"missing", [](const std::string& f) { std::filesystem::remove(f); }, "恢复上一次过滤条件的相关文件不存在"},
        {"damaged", [](const std::string& f) { std::filesystem::resize_file(f, 8437); }, "只有1条记录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string app = dir_with_slash();
        ConditionFileImage image;
        tjlq ring;
        ASSERT_TRUE(ring.push_set(image, app, marked(1), k_qlc));
        ASSERT_TRUE(ring.push_set(image, app, marked(2), k_qlc));
        // Only the file holding run 1 is spoiled, and that is the file a step back would read.
        c.spoil(app + "hfset0.zh");
        ConditionSet set = marked(2);
        const Status s = ring.step_back(image, app, k_qlc, set);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        // A failed restore leaves the set on run 2.
        EXPECT_EQ(difference(set, marked(2)), "");
        // The ring moves back even though the read failed.
        EXPECT_EQ(ring.restorable(), 0) << "the ring has stepped back";
        EXPECT_EQ(ring.newest(), 0);
    }
}

TEST_F(restore_ring, FixedFilesSaveLoadAndReportMissing) {
    using Load = Status (*)(ConditionFileImage&, const std::string&, const LotteryShape&, ConditionSet&);
    using Save = Status (*)(ConditionFileImage&, const std::string&, const ConditionSet&, const LotteryShape&);
    struct Case {
        const char* file;
        Load load;
        Save save;
        std::string missing;
    };
    const Case cases[] = {
        {"save/cgset.zh", load_regular_set, save_regular_set,
         "常规过滤条件的文件不存在，请先设置好常用的过滤条件，再覆盖常规过滤条件"},
        {"exitset.zh", load_exit_set, save_exit_set, "你是第一次使用，上次退出前的过滤条件的文件并不存在"},
    };
    const std::string app = dir_with_slash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ConditionFileImage image;
        ConditionSet set = marked(3);
        // With no file, loading returns its own message and leaves the set untouched.
        EXPECT_EQ(c.load(image, app, k_qlc, set).message(), c.missing);
        EXPECT_EQ(difference(set, marked(3)), "");

        // cgset.zh goes into a save/ subfolder of the application path, and exitset.zh goes
        // directly into it.
        ASSERT_TRUE(c.save(image, app, sample_set(), k_qlc));
        EXPECT_EQ(std::filesystem::file_size(app + c.file), k_file);
        const Status s = c.load(image, app, k_qlc, set);
        ASSERT_TRUE(s) << s.message();
        EXPECT_EQ(difference(set, sample_set()), "");
    }
    EXPECT_EQ(cgset_path(app), app + "save/cgset.zh");
    EXPECT_EQ(exitset_path(app), app + "exitset.zh");
    // Ring files are named hfset followed by their position.
    EXPECT_EQ(hfset_path(app, 4), app + "hfset4.zh");
}

} // namespace
