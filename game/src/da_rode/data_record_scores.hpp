// Data_Record_Scores: the DA Rode high-score table, and the reader and writer of its file.
// Every finished game is one record of an encrypted JSON store in the per-user folder; the
// table shows them ranked by score (rank, score, time, date), the highest first, in a box
// that scrolls with the finger. Rows are built a page at a time, more as the scroll nears the
// last one built, from the file's text read in place (no Variant tree) and kept until the rows
// go, so a file of thousands of games opens as fast as a short one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "da_rode/table_columns.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/variant.hpp"
#include "engine/json/json_document.hpp"
#include "engine/storage/directories.hpp"
#include "engine/ui/box_container.hpp"

namespace eg {
class Label;
class MarginContainer;
class PackedScene;
class ScrollContainer;
}  // namespace eg

namespace game {

class Row_Center_Container;

class Data_Record_Scores : public eg::VBoxContainer {
    EG_CLASS(Data_Record_Scores, eg::VBoxContainer)
public:
    // Rows built per page: two screenfuls and more on every screen the game supports (nine
    // rows show at most), so the next page is built well before the finger gets there.
    static constexpr size_t ROWS_PER_PAGE = 20;
    // The smallest text the table shows, in pixels.
    static constexpr int64_t LEAST_TITLE_FONT = 14;
    static constexpr int64_t LEAST_ROW_FONT = 14;

    // The row scene (ROW of the catalog), loaded when the table enters the tree.
    eg::Ref<eg::PackedScene> row;
    // The rows built and shown.
    std::vector<eg::WeakHandle<Row_Center_Container>> row_data_children;
    // Width of every cell, set once.
    float average_cell_width = 0.0f;
    // Font size of the title labels.
    int64_t scaled_font_size = 0;
    // The games the table ranks: those of this level's display name, or of Play ("PLAY",
    // which also takes the records that name no level).
    std::string shown_variant = "PLAY";
    // The key of the record this table saved last (empty before its first save); its row is
    // shown on a gold band, built and scrolled to however far down it ranks.
    std::string last_saved_key;
    // The rank (from 0) of that row among the rows ranked now; -1 when it is not among them.
    int64_t highlighted_rank() const { return highlighted_rank_; }

    // Title font and margins from the viewport width and the rank title's width.
    void responsive_font_margins_view();
    // Cell widths and the table's height, once the containers have their sizes.
    void set_cell_modal_responsiveness();
    void set_cell_width(float width);
    void set_modal_height(float width);
    // Fills the table from the high-score file, when there is one.
    void init_rank_score_view();
    // Ranks the records of `store` (the file's text read in place) by score and shows the
    // first page of them; the store is kept for the later pages. A store whose top level is
    // not an object shows nothing.
    void get_view_data(std::shared_ptr<const eg::json::Document> store);
    // A new last row of `values` (rank, score, time, date) at `font_size`.
    Row_Center_Container* spawn_insert_row(const std::array<std::string, 4>& values, int64_t font_size);
    // Shows the rows' box in place of the no-data notice.
    void records_view_state();
    // Removes the rows and fills the table again from the file.
    void refresh_column_state();
    // Removes the rows.
    void clear_column_nodes();
    // Adds `result` to the file at `path` under a key of its own and saves the whole store
    // (atomically: a failed save warns and leaves the old file whole), holding the lock file
    // beside it from the read to the write. False when the file there yields no data (it is
    // then left as it is; said once per file for as long as this table lives), the lock stays
    // busy, or the write failed.
    bool save_da_rode_dict_json(const std::string& path, const eg::Dictionary& result);
    // The store in the file at `path`; nil when nothing was loaded.
    eg::Variant load_da_rode_json_data(const std::string& path);
    // The same store read in place, for the table; null when nothing was loaded.
    std::unique_ptr<eg::json::Document> load_da_rode_json_document(const std::string& path);

    // Builds the next page of ranked rows; false when every row is built.
    bool build_next_page();
    // The width of column `column` (rank, score, time, date) once the cells are sized: the
    // four add up to the frame's width.
    float column_width(size_t column) const;
    // Ranked rows known, built or not.
    size_t ranked_row_count() const { return ranked_.size(); }

    // Parts of the scene; null when missing.
    eg::MarginContainer* get_frame() const;
    eg::BoxContainer* get_title_box() const;
    eg::ScrollContainer* get_scroll_area() const;
    eg::BoxContainer* get_data_rows() const;
    eg::Label* get_notice() const;

    void _ready() override;

private:
    // A record to show: its score as an integer, its date as a rising number and its place
    // in shown_.
    struct RankedRecord {
        int64_t score;
        int64_t day;
        size_t place;
    };
    std::shared_ptr<const eg::json::Document> store_;
    // The first three fields of each record's result (date, score, time in the file's order),
    // views into store_, in store order.
    std::vector<std::array<eg::json::Value, 3>> shown_;
    // The records by score, highest first.
    std::vector<RankedRecord> ranked_;
    size_t built_ = 0;
    int64_t highlighted_rank_ = -1;
    void show_highlighted_row();
    int64_t row_font_size_ = 0;
    // Bumped by every removal, so that a fill queued before it does nothing.
    uint64_t fill_generation_ = 0;

    // The file found to yield no data, as it was then; reading it again would only say so again.
    std::optional<eg::FileStamp> bad_file_;

    bool known_bad(const std::string& path) const;
    void note_bad_file(const std::string& path);
    void on_scroll_changed();
    std::vector<eg::Label*> title_labels() const;

    Column_Widths column_widths_{};
    // The widest text of each column among the rows built, where it is wider than the column was.
    Column_Widths data_needs_{};
    float title_height_ = 0.0f;
    // What the title of `column` needs, margins included.
    float title_need(size_t column) const;
    // The column widths from the frame, the titles and the rows built, given to every cell.
    void fit_columns();
    void size_row_cells(Row_Center_Container& made) const;
};

}  // namespace game
