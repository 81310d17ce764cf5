#pragma once

#include "views/drawing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rz::test {

// Text sizes without fonts: 6 pixels per character (a Chinese character counts once), 13 pixels a
// line whatever the font.
class FixedMeasure : public TextMeasure {
public:
    int32_t width(const std::string& text, const t_s_font&) const override {
        int32_t chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80)
                ++chars;
        return 6 * chars;
    }
    int32_t height(const t_s_font&) const override { return 13; }
};

// The ops of one kind, in order.
inline std::vector<DrawOp> ops_of(const DrawList& list, DrawKind kind) {
    std::vector<DrawOp> out;
    std::copy_if(list.ops().begin(), list.ops().end(), std::back_inserter(out),
                 [kind](const DrawOp& op) { return op.kind == kind; });
    return out;
}

// The texts of a list, in order.
inline std::vector<std::string> texts_of(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawOp& op : list.ops())
        if (op.kind == DrawKind::text)
            out.push_back(op.text);
    return out;
}

} // namespace rz::test
