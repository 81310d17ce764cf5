#pragma once

#include "indicators/formula_types.h"
#include "indicators/indicator_engine.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rz {

// The value of a composite code at record rec (1..record_count()) of the engine's store: the pair
// counts c_cz_n, c_hz_n, c_xw_cz_n, c_xw_hz_n, the counts and sums c_ylz_k_lo_hi, c_fq_k_z_i,
// c_ys_k_m_r, the matrix codes c_hnskhkn_k_w_h and c_hnszhxt_k_w_h over matrix, and the pattern
// codes c_2zbzh:A|B:t, c_3zbzh:A|B|C:t and c_zhfx:F1|..|Fn:t, whose formulas are evaluated by
// formulas at rec and, where a type compares with earlier draws, at rec - 1 and rec - 2 (never below
// record 1). The counts and sums (all but the matrix and pattern codes) are taken modulo 256.
// Records are read by number; no cursor moves, and nothing is kept after the call.
//
// Recognition: nullopt when the text contains none of the keywords c_cz, c_hz, c_xw_cz, c_xw_hz,
// c_ylz, c_fq, c_hnskhkn, c_hnszhxt, c_ys, c_2zbzh, c_3zbzh, c_zhfx. They are looked for in that
// order anywhere in the text; the first one found decides, and everything after it and its
// separator ("_", or ":" for the three pattern codes) is its parameter text.
//
// Malformed codes fail with {false, 0, message, aborted}: the failure ends the whole evaluation the
// code is part of. The message is the whole text in quotes followed by one of:
// - "的参数不是整数": a parameter that is not a decimal integer (an optional "-" and digits within
//   32 bits, nothing else, so surplus "_x" parts fail too), e.g. "“c_cz_x”的参数不是整数";
// - "缺少参数": a missing or empty parameter;
// - "的参数应以“_”分隔" or "的参数应以“:”分隔": another character after the keyword;
// - "应有两个公式", "应有三个公式", "最多只能有10个公式": a pattern code with the wrong number of
//   formulas.
//
// Well-formed codes always succeed. The answers outside the ranges the pages build:
// - a record outside 1..record_count() gives 0;
// - the pair counts give 0 for a difference outside 0..49 or a sum outside 0..98; the cross counts
//   pair all main numbers of both draws, however many the lottery has;
// - a count/sum choice k other than 0 and 1 gives 0 (other than 0, 1, 2 for the matrix codes), and
//   so do zone counts outside 1..15, a zone number outside 1..z, a modulus below 1, and a matrix
//   whose width or height is below 1 or that has more than 100 entries;
// - c_hnszhxt is taken modulo 2^32 as a signed value: positions past the 32nd add nothing and the
//   32nd makes the value negative;
// - c_2zbzh types other than 0..13, c_3zbzh types other than 0..30 and c_zhfx types other than
//   0..29 give 0 (c_zhfx still -1 when a formula fails or a value is negative);
// - a formula failing at any draw a type looks at gives 0 (c_zhfx -1), unless its failure ends the
//   whole evaluation: then the code fails with it; previous values of c_zhfx are compared as they
//   are, negative ones included;
// - values are classified as they are: a negative value is neither odd, prime nor big-tailed, has
//   tail class 0, and its negative remainder by 3 is its road; an unordered form whose classes do
//   not all lie in 0..2 gives 0;
// - sums and products are taken in 64 bits and the result wrapped to 32; c_zhfx types 4 and 5 count
//   values above 2000 like any other.
std::optional<EvalOutcome> composite_value(std::string_view text, int32_t rec, const IndicatorEngine& engine,
                                           const FormulaEvaluator& formulas, const NumberMatrix& matrix);

} // namespace rz
