#pragma once

class QComboBox;

namespace rz {

class t_s_dm;

// Fills a tab's "from" and "to" issue lists with every issue of the history, selecting from_index in
// the first and the last issue in the second, without sending changes.
void fill_issue_lists(const t_s_dm& store, QComboBox* from, QComboBox* to, int from_index);

} // namespace rz
