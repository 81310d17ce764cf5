// Writes the data the program ships with into a folder: database/cps.typ with 七乐彩 as type 0,
// and the four ball picture strips pic/pic1.bmp .. pic/pic4.bmp.
#include "history/type_table.h"
#include "util/atomic_file.h"
#include "util/le_bytes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// Ball colours by sprite index; index 9 is the mask in the strips that have one.
const Rgb k_colours[] = {
    {220, 30, 30},  {30, 70, 210},  {20, 150, 60},  {235, 190, 20}, {240, 120, 20}, {140, 50, 180},
    {120, 120, 120}, {0, 170, 190}, {235, 90, 160}, {150, 90, 40},  {40, 40, 40},   {255, 255, 255},
};
// Number of sprites in each strip, one per entry in k_colours.
constexpr int k_sprites = 12;
constexpr int k_mask_index = 9;

// Pixel grid filled with white, indexed row by row from the top.
class Image {
public:
    Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Rgb{255, 255, 255}) {}
    void set(int x, int y, Rgb c) { px_[static_cast<size_t>(y * w_ + x)] = c; }

    // 24-bit uncompressed BMP, rows bottom-up and padded to four bytes.
    std::string bmp() const {
        // Row length in bytes is rounded up to a multiple of four, so a 5-pixel row takes 15 bytes
        // and is padded to 16.
        const int row = (w_ * 3 + 3) & ~3;
        const int data = row * h_;
        std::string out = "BM";
        // The 14-byte file header holds the total size, a reserved zero and the offset of the
        // pixel data, which starts after 54 header bytes.
        rz::append_le_i32(out, 54 + data);
        rz::append_le_i32(out, 0);
        rz::append_le_i32(out, 54);
        // The 40-byte info header holds width, height, one plane, 24 bits per pixel, no
        // compression, data size, both resolutions and zero palette counts. A positive height
        // means rows are stored bottom-up.
        rz::append_le_i32(out, 40);
        rz::append_le_i32(out, w_);
        rz::append_le_i32(out, h_);
        out += '\x01';
        out += '\x00';
        out += '\x18';
        out += '\x00';
        rz::append_le_i32(out, 0);
        rz::append_le_i32(out, data);
        rz::append_le_i32(out, 2835);
        rz::append_le_i32(out, 2835);
        rz::append_le_i32(out, 0);
        rz::append_le_i32(out, 0);
        // Writes the last row first and each pixel as blue, green, red, as the format requires.
        for (int y = h_ - 1; y >= 0; --y) {
            std::string line;
            for (int x = 0; x < w_; ++x) {
                const Rgb& c = px_[static_cast<size_t>(y * w_ + x)];
                line += static_cast<char>(c.b);
                line += static_cast<char>(c.g);
                line += static_cast<char>(c.r);
            }
            line.resize(static_cast<size_t>(row), '\0');
            out += line;
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

int clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// A shaded ball on a white surround, lit from the upper left.
void draw_ball(Image& img, int left, int size, Rgb c) {
    // The radius is one pixel short of half the size, and the centre lies on pixel centres. Pixels
    // outside the circle keep the image's white.
    const double r = size / 2.0 - 1.0;
    const double cx = left + size / 2.0 - 0.5;
    const double cy = size / 2.0 - 0.5;
    for (int y = 0; y < size; ++y)
        for (int x = left; x < left + size; ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r)
                continue;
            // The highlight sits 0.35 of the radius up and left of the centre. Light falls from 1
            // there to 0 at a distance of 1.1 radii.
            const double hx = x - (cx - r * 0.35), hy = y - (cy - r * 0.35);
            const double light = std::max(0.0, 1.0 - std::sqrt(hx * hx + hy * hy) / (r * 1.1));
            // shade darkens from the full colour at the centre to 75% at the rim. mix then blends
            // toward white by 0.8 times light squared, so at the highlight a channel moves 80% of
            // the way to 255.
            const double shade = 0.75 + 0.25 * (1.0 - std::sqrt(dx * dx + dy * dy) / r);
            auto mix = [&](int v) { return clamp255(v * shade + (255 - v * shade) * light * light * 0.8); };
            img.set(x, y, Rgb{mix(c.r), mix(c.g), mix(c.b)});
        }
}

// Black where the picture is transparent, white inside the ball.
void draw_mask(Image& img, int left, int size) {
    const double r = size / 2.0 - 1.0;
    const double cx = left + size / 2.0 - 0.5;
    const double cy = size / 2.0 - 0.5;
    for (int y = 0; y < size; ++y)
        for (int x = left; x < left + size; ++x) {
            const double dx = x - cx, dy = y - cy;
            // Uses the same circle test as draw_ball, so the mask matches the ball's outline.
            img.set(x, y, dx * dx + dy * dy <= r * r ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
        }
}

std::string strip(int size, bool with_mask) {
    // Sprites sit side by side, with sprite k starting at x = k·size.
    Image img(size * k_sprites, size);
    for (int k = 0; k < k_sprites; ++k) {
        // In a masked strip the mask replaces sprite 9, whose colour goes unused there.
        if (with_mask && k == k_mask_index)
            draw_mask(img, k * size, size);
        else
            draw_ball(img, k * size, size, k_colours[k]);
    }
    return img.bmp();
}

// Reports a failed write on stderr and returns whether the write succeeded.
bool write(const std::string& path, const std::string& bytes) {
    rz::Status s = rz::write_file_atomic(path, bytes);
    if (!s)
        std::fprintf(stderr, "%s\n", s.message().c_str());
    return static_cast<bool>(s);
}

} // namespace

int main(int argc, char** argv) {
    // Exits with 2 for a wrong argument count and with 1 if any file fails to write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bundle OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir + "/database");
    std::filesystem::create_directories(dir + "/pic");

    rz::TypeTable table = rz::TypeTable::defaults();
    // Starts from the default table and fills in type 0 only.
    rz::tcpstyle& qlc = table.types[0];
    qlc.name = "七乐彩";
    qlc.main_count = 7;
    qlc.main_min = 1;
    qlc.main_max = 30;
    qlc.spec_count = 1;
    qlc.spec_min = 1;
    qlc.spec_max = 30;
    qlc.has_spec = 1;
    qlc.is_lotto = 1;
    qlc.main_label = "主号";
    qlc.spec_label = "特别号";

    const struct {
        const char* name;
        int size;
        bool mask;
    } strips[] = {{"pic1.bmp", 18, false}, {"pic2.bmp", 46, true}, {"pic3.bmp", 25, false}, {"pic4.bmp", 18, true}};

    bool ok = write(dir + "/database/cps.typ", table.to_bytes());
    for (const auto& s : strips)
        ok = write(dir + "/pic/" + s.name, strip(s.size, s.mask)) && ok;
    return ok ? 0 : 1;
}
