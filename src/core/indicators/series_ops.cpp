#include "indicators/series_ops.h"

#include <cstddef>
#include <unordered_map>

namespace rz {

std::vector<int32_t> series_amplitudes(const std::vector<int32_t>& v) {
    std::vector<int32_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = amplitude(v[i], i > 0 ? v[i - 1] : 0);
    return out;
}

std::vector<int32_t> series_omissions(const std::vector<int32_t>& v) {
    std::vector<int32_t> out(v.size());
    std::unordered_map<int32_t, int32_t> last_seen;
    for (size_t i = 0; i < v.size(); ++i) {
        const int32_t at = static_cast<int32_t>(i);
        auto it = last_seen.find(v[i]);
        out[i] = it == last_seen.end() ? at : at - it->second - 1;
        last_seen[v[i]] = at;
    }
    return out;
}

} // namespace rz
