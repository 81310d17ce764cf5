/*
 * Tests for the cps.typ type table, a file of 21 fixed 162-byte records, each holding a start-up
 * byte, a name, eight shape bytes and two ball labels. Local helpers build records byte by byte,
 * so offsets are checked without relying on TypeTable's own writer. The cases cover these paths:
 * load creating a missing file from the defaults, load reading an existing file without rewriting
 * it, and the to_bytes/from_bytes round trip. The rest check how texts are cut to 50 bytes, how
 * labels are chosen, and how bad shapes, oversized length bytes and short files fall back to
 * default_type one record at a time.
 */
#include "history/type_table.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace rz {
namespace {

// GBK bytes of "自定义彩种", the stem of the default type names.
const std::string k_default_stem_gbk = "\xD7\xD4\xB6\xA8\xD2\xE5\xB2\xCA\xD6\xD6";

// A 51-byte short string: length byte, text, zeros.
std::string short_string(uint8_t length, std::string_view text) {
    // The length byte is written as given, not taken from the text, so a test can store a length
    // that disagrees with its text; resize then pads or cuts the field to exactly 51 bytes.
    std::string s(1, static_cast<char>(length));
    s += text;
    s.resize(51, '\0');
    return s;
}

// Takes the length byte from the text itself, the way a well-formed record stores it.
std::string short_string(std::string_view text) {
    return short_string(static_cast<uint8_t>(text.size()), text);
}

// One 162-byte cps.typ record laid out by hand: start-up byte, name, eight number bytes
// (main_count, main_min, main_max, spec_count, spec_min, spec_max, has_spec, is_lotto), two labels.
std::string type_record(uint8_t startup, const std::string& name, std::array<uint8_t, 8> numbers,
                        const std::string& main_label = short_string(""),
                        const std::string& spec_label = short_string("")) {
    // Offsets: start-up byte 0, name 1..51, shape bytes 52..59, main label 60..110, special label
    // 111..161, so 1 + 51 + 8 + 51 + 51 = 162.
    std::string rec(1, static_cast<char>(startup));
    rec += name;
    for (uint8_t n : numbers)
        rec += static_cast<char>(n);
    rec += main_label;
    rec += spec_label;
    // Catches a name or label argument that was not built by short_string and so is not 51 bytes
    // long.
    EXPECT_EQ(rec.size(), 162u);
    return rec;
}

std::string default_record_bytes(int i) {
    // Default record i has start-up byte 0, the stem followed by the decimal i, and a shape of 6
    // main numbers from 1..33 plus 1 special from 1..16. For i = 20 the name is 10 stem bytes plus
    // "20", which is the 12 checked below.
    return type_record(0, short_string(k_default_stem_gbk + std::to_string(i)), {6, 1, 33, 1, 1, 16, 1, 1});
}

// A whole file of default records with record i replaced where given.
std::string file_with(const std::vector<std::pair<int, std::string>>& replaced) {
    // Builds all 21 × 162 = 3402 bytes first, then overwrites each listed 162-byte slot in place.
    std::string bytes;
    for (int i = 0; i < TypeTable::k_type_count; ++i)
        bytes += default_record_bytes(i);
    for (const auto& [i, rec] : replaced)
        bytes.replace(static_cast<size_t>(i) * 162, 162, rec);
    return bytes;
}

// Gives each test a temporary directory in which the table lives at database/cps.typ.
class type_table_file : public TempDirTest {
protected:
    std::string typ_path() const { return path("database/cps.typ"); }
    void write_typ(std::string_view bytes) {
        // The database folder must exist before the file can be written into it.
        std::filesystem::create_directories(dir_ / "database");
        write_bytes(typ_path(), bytes);
    }
};

TEST_F(type_table_file, MissingFileIsCreatedWithTheDefaults) {
    std::vector<std::string> notices;

    // Creating the defaults for a missing file is not reported as a notice.
    TypeTable table = TypeTable::load(dir_with_slash(), notices);

    EXPECT_TRUE(notices.empty());
    const std::string bytes = read_bytes(typ_path());
    // 21 records × 162 bytes.
    ASSERT_EQ(bytes.size(), 3402u);
    std::string expected;
    for (int i = 0; i < 21; ++i)
        expected += default_record_bytes(i);
    EXPECT_EQ(bytes, expected);
    // Record 20 spelled out: name length 12 at offset 1, its GBK text, zeros up to the shape at 52.
    const std::string rec20 = bytes.substr(20 * 162, 162);
    EXPECT_EQ(rec20[0], '\0');
    EXPECT_EQ(rec20.substr(1, 13), "\x0C\xD7\xD4\xB6\xA8\xD2\xE5\xB2\xCA\xD6\xD6"
                                   "20");
    // 38 zeros pad the name field from offset 14 up to the end of its 51 bytes at offset 51.
    EXPECT_EQ(rec20.substr(14, 38), std::string(38, '\0'));
    // These are the same eight shape bytes that default_record_bytes passes in.
    EXPECT_EQ(rec20.substr(52, 8), std::string("\x06\x01\x21\x01\x01\x10\x01\x01", 8));
    EXPECT_EQ(rec20.substr(60), std::string(102, '\0'));

    EXPECT_EQ(table.types[0].name, "自定义彩种0");
    EXPECT_EQ(table.types[20].name, "自定义彩种20");
    // 6 main numbers plus 1 special number.
    EXPECT_EQ(shape_of(table.types[0]).number_count(), 7);
    EXPECT_EQ(table.startup_type, 0);
}

TEST_F(type_table_file, ExistingFileIsReadAndNotRewritten) {
    // Record 0 carries start-up byte 3, a GBK name and two GBK labels; all other records keep
    // their defaults.
    const std::string bytes =
        file_with({{0, type_record(3, short_string("\xC6\xDF\xC0\xD6\xB2\xCA"), {7, 1, 30, 1, 1, 30, 1, 0},
                                   short_string("\xBA\xEC"), short_string("\xC0\xB6"))}});
    write_typ(bytes);
    std::vector<std::string> notices;

    TypeTable table = TypeTable::load(dir_with_slash(), notices);

    EXPECT_TRUE(notices.empty());
    // The GBK texts in the file are expected to come back as the UTF-8 strings written here.
    const tcpstyle expected{"七乐彩", 7, 1, 30, 1, 1, 30, 1, 0, "红", "蓝"};
    EXPECT_EQ(table.types[0], expected);
    // An untouched record compares equal to default_type, so the hand-built defaults agree with
    // the library's.
    EXPECT_EQ(table.types[1], TypeTable::default_type(1));
    // startup_type is taken from record 0; every other record stores 0 in that byte.
    EXPECT_EQ(table.startup_type, 3);
    // A successful load leaves an existing file byte for byte as it was.
    EXPECT_EQ(read_bytes(typ_path()), bytes);
}

TEST(type_table, BytesRoundTrip) {
    TypeTable table = TypeTable::defaults();
    table.startup_type = 5;
    table.types[0] = {"七乐彩", 7, 1, 30, 1, 1, 30, 1, 1, "主号", "特别号"};
    table.types[1] = {"3D", 3, 0, 9, 0, 0, 0, 0, 0, "百十个", ""};
    // 50 bytes is the longest name that fits its field without being cut.
    table.types[20] = {std::string(50, 'x'), 7, 1, 49, 2, 1, 12, 1, 1, "a", "b"};

    const std::string bytes = table.to_bytes();
    std::vector<std::string> notices;
    TypeTable back = TypeTable::from_bytes(bytes, notices);

    ASSERT_EQ(bytes.size(), 3402u);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(bytes[static_cast<size_t>(i) * 162], 5) << "start-up byte of record " << i;
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(back.types, table.types);
    EXPECT_EQ(back.startup_type, 5);
}

TEST(type_table, LongTextsAreCutAtACharacterBoundary) {
    struct Case {
        std::string text;
        std::string stored;
    };
    std::string chinese26;
    for (int i = 0; i < 26; ++i)
        chinese26 += "彩";
    // Each character is 3 bytes in UTF-8 but 2 in GBK, so 25 characters take 50 GBK bytes.
    const std::string chinese25 = chinese26.substr(0, 25 * 3);
    const std::string chinese24 = chinese26.substr(0, 24 * 3);
    // The limit is 50 stored bytes. "a" plus 24 characters is 1 + 48 = 49 bytes, and a 25th
    // character would need 51, so it is dropped whole rather than split.
    const Case cases[] = {
        {std::string(50, 'a'), std::string(50, 'a')},
        {std::string(51, 'a'), std::string(50, 'a')},
        {chinese26, chinese25},             // 52 GBK bytes: the 26th character does not fit
        {"a" + chinese26, "a" + chinese24}, // 49 bytes: half a character is never written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TypeTable table = TypeTable::defaults();
        table.types[0].name = c.text;
        table.types[0].spec_label = c.text;

        const std::string bytes = table.to_bytes();
        std::vector<std::string> notices;
        TypeTable back = TypeTable::from_bytes(bytes, notices);

        EXPECT_EQ(back.types[0].name, c.stored);
        EXPECT_EQ(back.types[0].spec_label, c.stored);
        // bytes[1] is the name length byte of record 0.
        EXPECT_LE(static_cast<unsigned char>(bytes[1]), 50);
        // Offset 52 is record 0's main_count, which is 6 in the defaults.
        EXPECT_EQ(bytes[52], 6) << "the name must not run into the shape";
    }
}

TEST(type_table, BallLabelsFollowTheNameOnly) {
    struct Case {
        const char* name;
        const char* main_label;
        const char* spec_label;
    };
    // Only an exact name match picks special labels; a trailing blank, an empty name or a similar
    // name falls back to the main and special pair.
    const Case cases[] = {
        {"双色球", "红号", "蓝号"},    {"超级大乐透", "主号", "副号"}, {"七乐彩", "主号", "特别号"},
        {"双色球 ", "主号", "特别号"}, {"", "主号", "特别号"},         {"大乐透", "主号", "特别号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tcpstyle t;
        t.name = c.name;
        t.main_label = "甲";
        t.spec_label = "乙";

        // Both labels are overwritten whatever they held before, and the name is left unchanged.
        set_ball_labels(t);

        EXPECT_EQ(t.main_label, c.main_label);
        EXPECT_EQ(t.spec_label, c.spec_label);
        EXPECT_EQ(t.name, c.name);
    }
}

TEST(type_table, NoSpecialFlagKeepsTheStoredSpecialCount) {
    std::vector<std::string> notices;
    TypeTable table =
        TypeTable::from_bytes(file_with({{0, type_record(0, short_string("x"), {6, 1, 33, 1, 1, 16, 0, 1})}}), notices);

    EXPECT_TRUE(notices.empty());
    const LotteryShape shape = shape_of(table.types[0]);
    EXPECT_EQ(shape.spec_count, 1);
    EXPECT_FALSE(shape.has_spec);
    // number_count still includes the special count even though has_spec is false.
    EXPECT_EQ(shape.number_count(), 7);
}

TEST_F(type_table_file, ShortFileKeepsItsWholeRecordsAndDefaultsTheRest) {
    const std::string custom = type_record(0, short_string("ABC"), {7, 1, 30, 1, 1, 30, 1, 1});
    std::string full;
    for (int i = 0; i < 21; ++i)
        full += custom;
    // These sizes hold 0, 0, 1, 5 and 20 whole records; a trailing partial record is ignored.
    for (size_t size : {size_t{0}, size_t{161}, size_t{162}, size_t{5 * 162 + 100}, size_t{3401}}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        const std::string bytes = full.substr(0, size);
        write_typ(bytes);
        std::vector<std::string> notices;

        TypeTable table = TypeTable::load(dir_with_slash(), notices);

        const int whole = static_cast<int>(size / 162);
        for (int i = 0; i < 21; ++i) {
            if (i < whole) {
                EXPECT_EQ(table.types[i].name, "ABC") << "type " << i;
            } else {
                EXPECT_EQ(table.types[i], TypeTable::default_type(i)) << "type " << i;
            }
        }
        // Exactly one notice is raised per load, and it names how many whole records were read.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(std::to_string(whole)), std::string::npos) << notices[0];
        // Even a zero-byte file counts as existing, so it is not replaced by the defaults the way
        // a missing file is.
        EXPECT_EQ(read_bytes(typ_path()), bytes) << "the file is never rewritten once it exists";
    }
}

TEST(type_table, ImpossibleShapesAreReplacedByTheDefault) {
    struct Case {
        uint8_t main_count;
        uint8_t main_max;
        uint8_t spec_count;
        bool kept;
    };
    // Bounds seen here: 7 main numbers are kept and 8 rejected; main_max 49 kept and 50 rejected;
    // 7 draws from 1..6 rejected but 7 from 1..7 kept; spec_count 2 kept and 3 rejected.
    const Case cases[] = {
        {0, 33, 1, false},      {8, 33, 1, false}, {7, 50, 1, false}, {7, 6, 1, false}, {6, 33, 3, false},
        {255, 255, 255, false}, {7, 49, 2, true},  {7, 7, 0, true},   {1, 1, 0, true},  {6, 33, 1, true},
    };
    std::vector<std::pair<int, std::string>> records;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        records.push_back({i, type_record(0, short_string("T" + std::to_string(i)),
                                          {c.main_count, 1, c.main_max, c.spec_count, 1, 16, 1, 1})});
    }
    std::vector<std::string> notices;

    TypeTable table = TypeTable::from_bytes(file_with(records), notices);

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(testing::Message() << "type " << i);
        const Case& c = cases[i];
        if (c.kept) {
            EXPECT_EQ(table.types[i].name, "T" + std::to_string(i));
            EXPECT_EQ(table.types[i].main_count, c.main_count);
            EXPECT_EQ(table.types[i].main_max, c.main_max);
            EXPECT_EQ(table.types[i].spec_count, c.spec_count);
        } else {
            EXPECT_EQ(table.types[i], TypeTable::default_type(i));
        }
    }
    // The six rejected records together raise a single notice.
    EXPECT_EQ(notices.size(), 1u);
}

TEST(type_table, LengthBytesAbove50ReadOnlyTheTextField) {
    // Length bytes 200, 51 and 255 all exceed the 50-byte text field.
    const std::string name = short_string(200, std::string(50, 'N'));
    const std::string main_label = short_string(51, std::string(50, 'M'));
    const std::string spec_label = short_string(255, std::string(50, 'S'));
    std::vector<std::string> notices;

    TypeTable table = TypeTable::from_bytes(
        file_with({{0, type_record(0, name, {7, 1, 30, 1, 1, 30, 1, 1}, main_label, spec_label)}}), notices);

    EXPECT_EQ(table.types[0].name, std::string(50, 'N'));
    EXPECT_EQ(table.types[0].main_label, std::string(50, 'M'));
    EXPECT_EQ(table.types[0].spec_label, std::string(50, 'S'));
    // The shape bytes after the name are still read at their fixed offsets, so an oversized length
    // byte does not shift them.
    EXPECT_EQ(table.types[0].main_count, 7);
    EXPECT_EQ(table.types[0].is_lotto, 1);
    // The oversized lengths also do not spill into the next record.
    EXPECT_EQ(table.types[1], TypeTable::default_type(1));
}

} // namespace
} // namespace rz
