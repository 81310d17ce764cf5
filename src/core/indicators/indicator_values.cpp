#include "indicators/indicator_values.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace rz::zb {
namespace {

constexpr int k_max_numbers = k_field_count - 1;

int clamp_count(int n) {
    return std::clamp(n, 0, k_max_numbers);
}

// Values are 32-bit and wrap like the record's own integers: a record file may hold any number, and
// sums and differences of such numbers are taken in 64 bits and cut back to 32.
int32_t wrap32(int64_t v) {
    return static_cast<int32_t>(v);
}

int64_t gap(int32_t low, int32_t high) {
    return int64_t{high} - low;
}

// Sum of f(n) over the main numbers.
template <typename F> int32_t sum_main(const DrawView& d, F f) {
    int64_t s = 0;
    for (int i = 0, k = clamp_count(d.main_count()); i < k; ++i)
        s += f(d.x(i));
    return wrap32(s);
}

template <typename P> int32_t count_main(const DrawView& d, P p) {
    return sum_main(d, [&](int32_t n) { return p(n) ? 1 : 0; });
}

template <typename P> int32_t count_neighbour_pairs(const DrawView& d, P both) {
    int32_t c = 0;
    for (int i = 0, k = clamp_count(d.main_count()); i + 1 < k; ++i)
        if (both(d.x(i)) && both(d.x(i + 1)))
            ++c;
    return c;
}

int32_t count_distinct(int32_t* v, int n) {
    std::sort(v, v + n);
    return static_cast<int32_t>(std::unique(v, v + n) - v);
}

bool ascending(const int32_t* v, int n) {
    for (int i = 1; i < n; ++i)
        if (v[i] < v[i - 1])
            return false;
    return true;
}

// For each number of a, its smallest distance to the numbers of b (from 255); the largest of these.
int32_t largest_nearest_distance(const int32_t* a, int na, const int32_t* b, int nb, bool skip_same_index) {
    int32_t largest = 0;
    if (!skip_same_index && ascending(a, na) && ascending(b, nb)) {
        // Both sorted: walk them together.
        int j = 0;
        for (int i = 0; i < na; ++i) {
            while (j + 1 < nb && b[j + 1] <= a[i])
                ++j;
            int64_t nearest = 255;
            if (nb > 0)
                nearest = std::min(nearest, std::abs(gap(b[j], a[i])));
            if (j + 1 < nb)
                nearest = std::min(nearest, std::abs(gap(b[j + 1], a[i])));
            largest = std::max(largest, static_cast<int32_t>(nearest));
        }
        return largest;
    }
    if (skip_same_index && a == b && ascending(a, na)) {
        // The numbers among themselves, sorted: the nearest is a neighbour.
        for (int i = 0; i < na; ++i) {
            int64_t nearest = 255;
            if (i > 0)
                nearest = std::min(nearest, gap(a[i - 1], a[i]));
            if (i + 1 < na)
                nearest = std::min(nearest, gap(a[i], a[i + 1]));
            largest = std::max(largest, static_cast<int32_t>(nearest));
        }
        return largest;
    }
    for (int i = 0; i < na; ++i) {
        int64_t nearest = 255;
        for (int j = 0; j < nb; ++j) {
            if (skip_same_index && i == j)
                continue;
            nearest = std::min(nearest, std::abs(gap(b[j], a[i])));
        }
        largest = std::max(largest, static_cast<int32_t>(nearest));
    }
    return largest;
}

// Number of distinct values, through a bit set when they all lie in 0..63.
int32_t count_distinct_small(const int32_t* v, int n) {
    uint64_t bits = 0;
    for (int i = 0; i < n; ++i) {
        if (v[i] < 0 || v[i] > 63) {
            int32_t copy[k_max_numbers * (k_max_numbers - 1) / 2];
            std::copy(v, v + n, copy);
            return count_distinct(copy, n);
        }
        bits |= uint64_t(1) << v[i];
    }
    return static_cast<int32_t>(std::popcount(bits));
}

} // namespace

int32_t z_num(const DrawView& d, int position) {
    return d.fields[position];
}

int32_t z_num_w(const DrawView& d, int position) {
    return tail(d.fields[position]);
}

int32_t xh(const DrawView& d, int a, int b) {
    return wrap32(int64_t{d.fields[a]} + d.fields[b]);
}

int32_t xc(const DrawView& d, int a, int b) {
    return wrap32(gap(d.fields[b], d.fields[a]));
}

int32_t z_hz(const DrawView& d) {
    return sum_main(d, [](int32_t n) { return n; });
}

int32_t z_hw(const DrawView& d) {
    return z_hz(d) % 10;
}

int32_t z_wh(const DrawView& d) {
    return sum_main(d, [](int32_t n) { return tail(n); });
}

int32_t z_jshe(const DrawView& d) {
    return sum_main(d, [](int32_t n) { return is_odd(n) ? n : 0; });
}

int32_t z_oshe(const DrawView& d) {
    return sum_main(d, [](int32_t n) { return is_odd(n) ? 0 : n; });
}

int32_t z_zshe(const DrawView& d) {
    return sum_main(d, [](int32_t n) { return is_prime(n) ? n : 0; });
}

int32_t z_hshe(const DrawView& d) {
    return wrap32(gap(z_zshe(d), z_hz(d)));
}

int32_t z_dxqdshe(const DrawView& d) {
    const int32_t small_end = d.zones->table(2)[1];
    return sum_main(d, [=](int32_t n) { return n > small_end ? n : 0; });
}

int32_t z_dxqxshe(const DrawView& d) {
    return wrap32(gap(z_dxqdshe(d), z_hz(d)));
}

int32_t z_dzxqdshe(const DrawView& d) {
    const int32_t middle_end = d.zones->table(3)[2];
    return sum_main(d, [=](int32_t n) { return n > middle_end ? n : 0; });
}

int32_t z_dzxqzshe(const DrawView& d) {
    const int32_t* b = d.zones->table(3);
    return sum_main(d, [=](int32_t n) { return n > b[1] && n <= b[2] ? n : 0; });
}

int32_t z_dzxqxshe(const DrawView& d) {
    const int32_t small_end = d.zones->table(3)[1];
    return sum_main(d, [=](int32_t n) { return n <= small_end ? n : 0; });
}

int32_t z_cmyshe(const DrawView& d, int divisor) {
    return sum_main(d, [=](int32_t n) { return n % divisor; });
}

int32_t z_lhe(const DrawView& d, int r) {
    return sum_main(d, [=](int32_t n) { return road(n) == r ? n : 0; });
}

int32_t z_gwhe(const DrawView& d) {
    return sum_main(d, [](int32_t n) { return is_high_tail(n) ? tail(n) : 0; });
}

int32_t z_aver(const DrawView& d) {
    if (d.main_count() < 1)
        return 0;
    return static_cast<int32_t>(static_cast<double>(z_hz(d)) / d.main_count() + 0.5);
}

int32_t z_dsgs(const DrawView& d) {
    return count_main(d, [&](int32_t n) { return is_big(n, *d.shape); });
}

int32_t z_jsgs(const DrawView& d) {
    return count_main(d, is_odd);
}

int32_t z_zsgs(const DrawView& d) {
    return count_main(d, is_prime);
}

int32_t z_cmgs(const DrawView& d) {
    if (!d.prev)
        return 0;
    const int k = clamp_count(d.main_count());
    return count_main(d, [&](int32_t n) { return std::find(d.prev + 1, d.prev + 1 + k, n) != d.prev + 1 + k; });
}

int32_t z_wzgs(const DrawView& d) {
    int32_t tails[k_max_numbers];
    const int k = clamp_count(d.main_count());
    for (int i = 0; i < k; ++i)
        tails[i] = tail(d.x(i));
    return count_distinct_small(tails, k);
}

int32_t z_lmzs(const DrawView& d) {
    int32_t c = 0;
    for (int i = 0, k = clamp_count(d.main_count()); i + 1 < k; ++i)
        if (gap(d.x(i), d.x(i + 1)) == 1)
            ++c;
    return c;
}

int32_t z_nmzs(const DrawView& d) {
    // The first draw stands in for its own previous draw.
    const int32_t* prev = d.prev ? d.prev : d.fields;
    const int k = clamp_count(d.main_count());
    return count_main(d, [&](int32_t n) {
        return std::any_of(prev + 1, prev + 1 + k, [n](int32_t m) { return std::abs(gap(m, n)) == 1; });
    });
}

int32_t z_ac(const DrawView& d) {
    const int k = clamp_count(d.main_count());
    int32_t diffs[k_max_numbers * (k_max_numbers - 1) / 2];
    int n = 0;
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j)
            diffs[n++] = wrap32(std::abs(gap(d.x(j), d.x(i))));
    return count_distinct_small(diffs, n) - (k - 1);
}

int32_t z_zdjj(const DrawView& d) {
    int64_t largest = 1;
    for (int i = 0, k = clamp_count(d.main_count()); i + 1 < k; ++i)
        largest = std::max(largest, gap(d.x(i), d.x(i + 1)));
    return wrap32(largest);
}

int32_t z_zxjj(const DrawView& d) {
    const int k = clamp_count(d.main_count());
    if (k < 2)
        return 999;
    int64_t smallest = gap(d.x(0), d.x(1));
    for (int i = 1; i + 1 < k; ++i)
        smallest = std::min(smallest, gap(d.x(i), d.x(i + 1)));
    return wrap32(smallest);
}

int32_t z_jjgs(const DrawView& d) {
    const int k = clamp_count(d.main_count());
    if (k <= 2)
        return 1;
    int32_t gaps[k_max_numbers];
    for (int i = 0; i + 1 < k; ++i)
        gaps[i] = wrap32(gap(d.x(i), d.x(i + 1)));
    return count_distinct_small(gaps, k - 1);
}

int32_t z_gwgs(const DrawView& d) {
    return count_main(d, is_high_tail);
}

int32_t z_jhlx(const DrawView& d) {
    return count_neighbour_pairs(d, is_odd);
}

int32_t z_ohlx(const DrawView& d) {
    return count_neighbour_pairs(d, [](int32_t n) { return !is_odd(n); });
}

int32_t z_zhlx(const DrawView& d) {
    return count_neighbour_pairs(d, is_prime);
}

int32_t z_hhlx(const DrawView& d) {
    return count_neighbour_pairs(d, [](int32_t n) { return !is_prime(n); });
}

int32_t z_maxlh(const DrawView& d) {
    const int k = clamp_count(d.main_count());
    int32_t sorted[k_max_numbers];
    for (int i = 0; i < k; ++i)
        sorted[i] = d.x(i);
    std::sort(sorted, sorted + k);
    int32_t longest = 1;
    int32_t run = 1;
    for (int i = 1; i < k; ++i) {
        run = gap(sorted[i - 1], sorted[i]) == 1 ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

int32_t z_cmyr(const DrawView& d, int divisor, int remainder) {
    return count_main(d, [=](int32_t n) { return n % divisor == remainder; });
}

int32_t z_3fq(const DrawView& d, int zone) {
    const int32_t* b = d.zones->table(3);
    return count_main(d, [=](int32_t n) { return b[zone - 1] < n && n <= b[zone]; });
}

int32_t z_pd(const DrawView& d) {
    if (!d.prev)
        return 0;
    const int k = clamp_count(d.main_count());
    return largest_nearest_distance(d.fields + 1, k, d.prev + 1, k, false);
}

int32_t z_sd(const DrawView& d) {
    const int k = clamp_count(d.main_count());
    return largest_nearest_distance(d.fields + 1, k, d.fields + 1, k, true);
}

int32_t f_num(const DrawView& d, int n) {
    return d.fields[std::clamp(d.main_count() + n, 0, k_max_numbers)];
}

int32_t f_hz(const DrawView& d) {
    const int first = clamp_count(d.main_count()) + 1;
    const int s = std::clamp(d.spec_count(), 0, k_max_numbers + 1 - first);
    int64_t sum = 0;
    for (int i = 0; i < s; ++i)
        sum += d.fields[first + i];
    return wrap32(sum);
}

int32_t f_cz(const DrawView& d) {
    return wrap32(gap(f_num(d, 1), f_num(d, 2)));
}

int32_t f_aver(const DrawView& d) {
    // Without special numbers there is nothing to average.
    if (d.spec_count() < 1)
        return 0;
    return static_cast<int32_t>(static_cast<double>(f_hz(d)) / d.spec_count() + 0.5);
}

int32_t f_pd(const DrawView& d) {
    if (!d.prev)
        return 0;
    const int first = clamp_count(d.main_count()) + 1;
    const int s = std::clamp(d.spec_count(), 0, k_max_numbers + 1 - first);
    return largest_nearest_distance(d.fields + first, s, d.prev + first, s, false);
}

} // namespace rz::zb

namespace rz {

int32_t draw_value(const CodeRef& ref, const DrawView& d) {
    switch (ref.base) {
    case BaseKind::z_num:
        return zb::z_num(d, ref.a);
    case BaseKind::z_num_w:
        return zb::z_num_w(d, ref.a);
    case BaseKind::xh:
        return zb::xh(d, ref.a, ref.b);
    case BaseKind::xc:
        return zb::xc(d, ref.a, ref.b);
    case BaseKind::z_hz:
        return zb::z_hz(d);
    case BaseKind::z_hw:
        return zb::z_hw(d);
    case BaseKind::z_wh:
        return zb::z_wh(d);
    case BaseKind::z_jshe:
        return zb::z_jshe(d);
    case BaseKind::z_oshe:
        return zb::z_oshe(d);
    case BaseKind::z_zshe:
        return zb::z_zshe(d);
    case BaseKind::z_hshe:
        return zb::z_hshe(d);
    case BaseKind::z_dxqdshe:
        return zb::z_dxqdshe(d);
    case BaseKind::z_dxqxshe:
        return zb::z_dxqxshe(d);
    case BaseKind::z_dzxqdshe:
        return zb::z_dzxqdshe(d);
    case BaseKind::z_dzxqzshe:
        return zb::z_dzxqzshe(d);
    case BaseKind::z_dzxqxshe:
        return zb::z_dzxqxshe(d);
    case BaseKind::z_c3yshe:
        return zb::z_cmyshe(d, 3);
    case BaseKind::z_c4yshe:
        return zb::z_cmyshe(d, 4);
    case BaseKind::z_c5yshe:
        return zb::z_cmyshe(d, 5);
    case BaseKind::z_0lhe:
        return zb::z_lhe(d, 0);
    case BaseKind::z_1lhe:
        return zb::z_lhe(d, 1);
    case BaseKind::z_2lhe:
        return zb::z_lhe(d, 2);
    case BaseKind::z_gwhe:
        return zb::z_gwhe(d);
    case BaseKind::z_aver:
        return zb::z_aver(d);
    case BaseKind::z_dsgs:
        return zb::z_dsgs(d);
    case BaseKind::z_jsgs:
        return zb::z_jsgs(d);
    case BaseKind::z_zsgs:
        return zb::z_zsgs(d);
    case BaseKind::z_cmgs:
        return zb::z_cmgs(d);
    case BaseKind::z_wzgs:
        return zb::z_wzgs(d);
    case BaseKind::z_lmzs:
        return zb::z_lmzs(d);
    case BaseKind::z_nmzs:
        return zb::z_nmzs(d);
    case BaseKind::z_ac:
        return zb::z_ac(d);
    case BaseKind::z_zdjj:
        return zb::z_zdjj(d);
    case BaseKind::z_zxjj:
        return zb::z_zxjj(d);
    case BaseKind::z_jjgs:
        return zb::z_jjgs(d);
    case BaseKind::z_gwgs:
        return zb::z_gwgs(d);
    case BaseKind::z_jhlx:
        return zb::z_jhlx(d);
    case BaseKind::z_ohlx:
        return zb::z_ohlx(d);
    case BaseKind::z_zhlx:
        return zb::z_zhlx(d);
    case BaseKind::z_hhlx:
        return zb::z_hhlx(d);
    case BaseKind::z_maxlh:
        return zb::z_maxlh(d);
    case BaseKind::z_cmyr:
        return zb::z_cmyr(d, ref.a, ref.b);
    case BaseKind::z_3fq:
        return zb::z_3fq(d, ref.a);
    case BaseKind::z_pd:
        return zb::z_pd(d);
    case BaseKind::z_sd:
        return zb::z_sd(d);
    case BaseKind::f_num:
        return zb::f_num(d, ref.a);
    case BaseKind::f_hz:
        return zb::f_hz(d);
    case BaseKind::f_cz:
        return zb::f_cz(d);
    case BaseKind::f_aver:
        return zb::f_aver(d);
    case BaseKind::f_pd:
        return zb::f_pd(d);
    case BaseKind::test:
        return d.fields[10];
    case BaseKind::z_lwr_lmgs:
    case BaseKind::z_lwr_wmgs:
    case BaseKind::z_lwr_rmgs:
    case BaseKind::z_ylhz:
        break;
    }
    return 0;
}

} // namespace rz
