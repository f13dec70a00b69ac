#include "da_rode/data_record_scores.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "da_rode/da_rode_services.hpp"
#include "da_rode/cell_center_container.hpp"
#include "da_rode/row_center_container.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/storage/directories.hpp"
#include "engine/storage/file_lock.hpp"
#include "engine/storage/sha256.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/scroll_container.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Data_Record_Scores) {
    b.field("average_cell_width", &Data_Record_Scores::average_cell_width).not_stored();
    b.field("scaled_font_size", &Data_Record_Scores::scaled_font_size).not_stored();
    b.method("init_rank_score_view", &Data_Record_Scores::init_rank_score_view);
    b.method("refresh_column_state", &Data_Record_Scores::refresh_column_state);
    b.method("clear_column_nodes", &Data_Record_Scores::clear_column_nodes);
    b.method("records_view_state", &Data_Record_Scores::records_view_state);
}

namespace {
constexpr const char* TABLE = "table_margin_container/table_v_box_container/";
constexpr const char* RECORDS = "table_margin_container/table_v_box_container/scroll_v_box_container/touch_scroll_container/records_v_box_container/";

// A score as sort_descending reads it: a number as it is, a text by its leading integer, else 0.
int64_t score_of(const eg::Variant& value) {
    if (value.is_number()) return value.as_int();
    const std::string& text = value.as_string();
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : n;
}

// A stored date ("month / day / two-digit year", as the game writes it) as one number that
// rises with the date; a date that does not read so comes after every date that does.
int64_t day_of(const eg::Variant& value) {
    constexpr int64_t UNKNOWN = std::numeric_limits<int64_t>::max();
    if (value.type() != eg::Variant::Type::String) return UNKNOWN;
    int month = 0, day = 0, year = 0, used = 0;
    const std::string& text = value.as_string();
    if (std::sscanf(text.c_str(), " %d / %d / %d%n", &month, &day, &year, &used) != 3 || used != static_cast<int>(text.size()))
        return UNKNOWN;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0) return UNKNOWN;
    if (year < 100) year += 2000;
    return static_cast<int64_t>(year) * 10000 + month * 100 + day;
}

std::string text_of(const eg::Variant& value) {
    return value.type() == eg::Variant::Type::String ? value.as_string() : value.to_string();
}

// The records of the store with their keys, one per key as a Dictionary holds them: a repeated
// key keeps its first place and its last value.
std::vector<std::pair<std::string_view, eg::json::Value>> records_of(const eg::json::Value& store) {
    std::vector<std::pair<std::string_view, eg::json::Value>> records;
    records.reserve(store.size());
    // The game writes its keys sorted, so a store whose keys rise throughout has no repeats.
    bool rising = true;
    std::string_view previous;
    for (const eg::json::Member m : store.members()) {
        rising = rising && (records.empty() || previous < m.key);
        previous = m.key;
        records.emplace_back(m.key, m.value);
    }
    if (rising) return records;
    records.clear();
    std::unordered_map<std::string_view, size_t> place;
    for (const eg::json::Member m : store.members()) {
        auto [at, fresh] = place.try_emplace(m.key, records.size());
        if (fresh) records.emplace_back(m.key, m.value);
        else records[at->second].second = m.value;
    }
    return records;
}

// The first three fields of a record's result, as the flattened row of get_array_sort_json_uuid
// holds them; false when the record has no result of three fields (another shape).
bool result_fields(const eg::json::Value& record, std::array<eg::json::Value, 3>& fields) {
    eg::json::Value result;
    for (const eg::json::Member m : record.members())
        if (m.key == "data") result = m.value;
    std::array<std::string_view, 3> keys;
    size_t count = 0;
    for (const eg::json::Member m : result.members()) {
        size_t i = 0;
        while (i < count && keys[i] != m.key) ++i;
        if (i < count) {
            fields[i] = m.value;
        } else if (count < fields.size()) {
            keys[count] = m.key;
            fields[count++] = m.value;
        }
    }
    return count == fields.size();
}
// The level a record's game was played at: its result's "variant", "PLAY" when it names none.
std::string variant_of(const eg::json::Value& record) {
    for (const eg::json::Member m : record.members())
        if (m.key == "data")
            for (const eg::json::Member field : m.value.members())
                if (field.key == "variant") return text_of(field.value.to_variant());
    return "PLAY";
}
}  // namespace

eg::MarginContainer* Data_Record_Scores::get_frame() const { return get_node_as<eg::MarginContainer>("table_margin_container"); }
eg::BoxContainer* Data_Record_Scores::get_title_box() const {
    return get_node_as<eg::BoxContainer>(std::string(TABLE) + "title_h_box_container");
}
eg::ScrollContainer* Data_Record_Scores::get_scroll_area() const {
    return get_node_as<eg::ScrollContainer>(std::string(TABLE) + "scroll_v_box_container/touch_scroll_container");
}
eg::BoxContainer* Data_Record_Scores::get_data_rows() const {
    return get_node_as<eg::BoxContainer>(std::string(RECORDS) + "data_rows_v_box_container");
}
eg::Label* Data_Record_Scores::get_notice() const { return get_node_as<eg::Label>(std::string(RECORDS) + "no_data_label"); }

std::vector<eg::Label*> Data_Record_Scores::title_labels() const {
    std::vector<eg::Label*> labels;
    if (eg::BoxContainer* box = get_title_box())
        for (Node* cell : box->get_children())
            if (auto* label = cell->get_node_as<eg::Label>("margin_container/label")) labels.push_back(label);
    return labels;
}

void Data_Record_Scores::_ready() {
    if (!row) row = load_da_rode_scene(*this, Constants::ROW);
    GameMaster* gm = world_master(*this);
    if (Constants* constants = da_rode_constants(*this); gm && constants) gm->verify_recursive_dir(constants->DA_RODE_DIR);
    responsive_font_margins_view();
    if (eg::ScrollContainer* scroll = get_scroll_area()) scroll->scroll_changed.connect(this, &Data_Record_Scores::on_scroll_changed);
    // Twice to the end of the frame: by then the containers have sorted and have their sizes.
    eg::WeakHandle<Data_Record_Scores> self(this);
    call_deferred([self] {
        if (Data_Record_Scores* table = self.get())
            table->call_deferred([self] {
                if (Data_Record_Scores* t = self.get()) t->set_cell_modal_responsiveness();
            });
    });
}

// --- Layout ---

void Data_Record_Scores::responsive_font_margins_view() {
    GameMaster* gm = world_master(*this);
    std::vector<eg::Label*> labels = title_labels();
    if (!gm || labels.empty()) return;
    const float r = std::max(labels.front()->get_size().x, labels.front()->get_combined_minimum_size().x);
    if (r <= 0.0f) return;
    const float width = gm->viewport_size.x * portrait_fit(*gm);
    // The scene's rank label width is the reference; the label then keeps to its text.
    labels.front()->set_custom_minimum_size(eg::Vector2(0.0f, labels.front()->get_custom_minimum_size().y));
    // Readable at arm's length on every screen: never under LEAST_TITLE_FONT pixels (the
    // margins give way first).
    scaled_font_size = std::max<int64_t>(LEAST_TITLE_FONT, static_cast<int64_t>(width / r * 3.5f));
    int margin = static_cast<int>(width / r * 2.3f);
    if (scaled_font_size == LEAST_TITLE_FONT) margin = std::min(margin, 2);
    for (eg::Label* label : labels) {
        label->set_font_size_override(static_cast<int>(scaled_font_size));
        if (auto* frame = dynamic_cast<eg::MarginContainer*>(label->get_parent())) {
            frame->set_margin(eg::Side::Left, margin);
            frame->set_margin(eg::Side::Right, margin);
        }
    }
}

void Data_Record_Scores::set_cell_modal_responsiveness() {
    if (average_cell_width != 0.0f) return;
    eg::MarginContainer* frame = get_frame();
    if (!frame) return;
    const float width = frame->get_size().x;
    set_cell_width(width);
    set_modal_height(width);
}

void Data_Record_Scores::set_cell_width(float width) {
    // Four cells of a quarter each fill the frame exactly: any wider and the rows, with the
    // gold band of the newest game, reach past the panel.
    average_cell_width = width / 4.0f;
    eg::BoxContainer* box = get_title_box();
    if (!box || box->get_child_count() == 0) return;
    auto* first = dynamic_cast<eg::Control*>(box->get_child(0));
    title_height_ = first ? first->get_size().y : 0.0f;
    fit_columns();
}

float Data_Record_Scores::column_width(size_t column) const {
    column = std::min(column, TABLE_COLUMNS - 1);
    return column_widths_[column] > 0.0f ? column_widths_[column] : 4.0f * average_cell_width * COLUMN_SHARES[column];
}

float Data_Record_Scores::title_need(size_t column) const {
    eg::BoxContainer* box = get_title_box();
    if (!box || column >= static_cast<size_t>(box->get_child_count())) return 0.0f;
    const auto* frame = box->get_child(static_cast<int>(column))->get_node_as<eg::Control>("margin_container");
    return frame ? frame->get_combined_minimum_size().x : 0.0f;
}

void Data_Record_Scores::fit_columns() {
    const float width = 4.0f * average_cell_width;
    Column_Widths needs{};
    auto measure = [&] {
        float total = 0.0f;
        for (size_t i = 0; i < TABLE_COLUMNS; ++i) total += needs[i] = std::max(title_need(i), data_needs_[i]);
        return total;
    };
    // Where the titles and the widest texts shown do not fit side by side, the titles give
    // way: first their margins, then a title of two words takes two lines.
    if (measure() > width) {
        for (eg::Label* label : title_labels())
            if (auto* frame = dynamic_cast<eg::MarginContainer*>(label->get_parent())) {
                frame->set_margin(eg::Side::Left, 0);
                frame->set_margin(eg::Side::Right, 0);
            }
    }
    if (measure() > width) {
        for (eg::Label* label : title_labels()) {
            std::string text = label->get_text();
            std::replace(text.begin(), text.end(), ' ', '\n');
            label->set_text(text);
        }
        measure();
    }
    column_widths_ = fit_column_widths(width, needs);
    if (eg::BoxContainer* box = get_title_box()) {
        size_t column = 0;
        for (Node* cell : box->get_children())
            if (auto* control = dynamic_cast<eg::Control*>(cell)) control->set_custom_minimum_size(eg::Vector2(column_width(column++), title_height_));
    }
    for (const auto& handle : row_data_children)
        if (Row_Center_Container* made = handle.get()) size_row_cells(*made);
}

void Data_Record_Scores::size_row_cells(Row_Center_Container& made) const {
    eg::BoxContainer* cells = made.get_cell_box();
    if (!cells) return;
    size_t column = 0;
    for (Node* cell : cells->get_children())
        if (auto* control = dynamic_cast<eg::Control*>(cell))
            control->set_custom_minimum_size(eg::Vector2(column_width(column++), control->get_custom_minimum_size().y));
}

void Data_Record_Scores::set_modal_height(float width) {
    GameMaster* gm = world_master(*this);
    eg::ScrollContainer* scroll = get_scroll_area();
    if (!gm || !scroll) return;
    float h = (gm->viewport_size.y - get_position().y) * 0.38f;
    // On a short screen the panel holding the table is shorter than that: the rows scroll
    // inside what it has.
    if (auto* holder = dynamic_cast<eg::Control*>(get_parent())) {
        const float below = scroll->get_global_rect().position.y - holder->get_global_rect().position.y;
        const float room = holder->get_size().y - below;
        if (room > 0.0f) h = std::min(h, room);
    }
    scroll->set_custom_minimum_size(eg::Vector2(scroll->get_size().x, h));
    if (auto* parent = dynamic_cast<eg::Control*>(scroll->get_parent()))
        parent->set_custom_minimum_size(eg::Vector2(scroll->get_size().x, h));
    if (eg::MarginContainer* frame = get_frame()) frame->set_custom_minimum_size(eg::Vector2(width, h));
}

// --- Filling ---

void Data_Record_Scores::init_rank_score_view() {
    Constants* constants = da_rode_constants(*this);
    if (!constants || !eg::file_exists(constants->DA_RODE_PATH) || known_bad(constants->DA_RODE_PATH)) return;
    std::shared_ptr<const eg::json::Document> loaded = load_da_rode_json_document(constants->DA_RODE_PATH);
    if (!loaded || !loaded->root().is_object()) {
        note_bad_file(constants->DA_RODE_PATH);
        return;
    }
    bad_file_.reset();
    eg::WeakHandle<Data_Record_Scores> self(this);
    const uint64_t generation = fill_generation_;
    call_deferred([self, generation, loaded] {
        if (Data_Record_Scores* table = self.get())
            table->call_deferred([self, generation, loaded] {
                Data_Record_Scores* t = self.get();
                if (t && t->fill_generation_ == generation) t->get_view_data(loaded);
            });
    });
    records_view_state();
}

void Data_Record_Scores::get_view_data(std::shared_ptr<const eg::json::Document> store) {
    // The order of sort_descending on the rows of get_array_sort_json_uuid (by integer score,
    // highest first), read from the text in place: each score is read once, and a row's texts
    // are made only when the row is built.
    store_ = std::move(store);
    shown_.clear();
    ranked_.clear();
    built_ = 0;
    if (!store_) return;
    const auto records = records_of(store_->root());
    shown_.reserve(records.size());
    ranked_.reserve(records.size());
    // A record of another shape (no "data", too few fields) is kept in the file but not shown.
    std::array<eg::json::Value, 3> fields;
    size_t highlighted_place = std::numeric_limits<size_t>::max();
    for (const auto& [key, record] : records)
        if (result_fields(record, fields) && variant_of(record) == shown_variant) {
            if (!last_saved_key.empty() && key == last_saved_key) highlighted_place = shown_.size();
            ranked_.push_back({score_of(fields[1].to_variant()), day_of(fields[0].to_variant()), shown_.size()});
            shown_.push_back(fields);
        }
    // Equal scores: the older game first, by its date; games of one day (or without a date
    // that reads) in the store's order.
    std::sort(ranked_.begin(), ranked_.end(), [](const RankedRecord& a, const RankedRecord& b) {
        if (a.score != b.score) return b.score < a.score;
        if (a.day != b.day) return a.day < b.day;
        return a.place < b.place;
    });
    row_font_size_ = std::max<int64_t>(LEAST_ROW_FONT, static_cast<int64_t>(static_cast<double>(scaled_font_size) / 1.3));
    highlighted_rank_ = -1;
    for (size_t rank = 0; rank < ranked_.size(); ++rank)
        if (ranked_[rank].place == highlighted_place) highlighted_rank_ = static_cast<int64_t>(rank);
    build_next_page();
    show_highlighted_row();
}

void Data_Record_Scores::show_highlighted_row() {
    if (highlighted_rank_ < 0) return;
    const auto rank = static_cast<size_t>(highlighted_rank_);
    while (built_ <= rank && build_next_page()) {
    }
    if (rank >= row_data_children.size()) return;
    Row_Center_Container* row = row_data_children[rank].get();
    if (!row) return;
    row->set_highlighted(true);
    // Scrolled into the middle of the view once the rows have their places.
    eg::WeakHandle<Data_Record_Scores> self(this);
    eg::WeakHandle<Row_Center_Container> target(row);
    call_deferred([self, target] {
        Data_Record_Scores* table = self.get();
        Row_Center_Container* shown = target.get();
        eg::ScrollContainer* scroll = table ? table->get_scroll_area() : nullptr;
        if (!scroll || !shown) return;
        const float middle = shown->get_position().y + shown->get_size().y * 0.5f - scroll->get_size().y * 0.5f;
        scroll->set_v_scroll(static_cast<int>(std::max(0.0f, middle)));
    });
}

bool Data_Record_Scores::build_next_page() {
    const size_t end = std::min(ranked_.size(), built_ + ROWS_PER_PAGE);
    for (; built_ < end; ++built_) {
        // The fields are date, score, time: shown as rank, score, time, date.
        const std::array<eg::json::Value, 3>& fields = shown_[ranked_[built_].place];
        const std::array<std::string, 4> cells{std::to_string(built_ + 1), text_of(fields[1].to_variant()), text_of(fields[2].to_variant()),
                                               text_of(fields[0].to_variant())};
        if (Row_Center_Container* made = spawn_insert_row(cells, row_font_size_)) row_data_children.emplace_back(made);
    }
    return built_ < ranked_.size();
}

void Data_Record_Scores::on_scroll_changed() {
    eg::ScrollContainer* scroll = get_scroll_area();
    eg::BoxContainer* rows = get_data_rows();
    if (!scroll || !rows || built_ >= ranked_.size()) return;
    // Within a screenful of the last row built: the next page joins.
    const float visible = scroll->get_size().y;
    if (static_cast<float>(scroll->get_v_scroll()) + 2.0f * visible >= rows->get_size().y) build_next_page();
}

Row_Center_Container* Data_Record_Scores::spawn_insert_row(const std::array<std::string, 4>& values, int64_t font_size) {
    GameMaster* gm = world_master(*this);
    eg::BoxContainer* rows = get_data_rows();
    if (!gm || !rows || !row) return nullptr;
    auto* made = dynamic_cast<Row_Center_Container*>(gm->get_node_instantiate(rows, row));
    if (!made) return nullptr;
    size_t column = 0;
    bool wider = false;
    for (const std::string& value : values) {
        Cell_Center_Container* cell = made->spawn_sized_cell_text(value, column_width(column), font_size);
        const auto* frame = cell ? cell->get_node_as<eg::Control>("margin_container") : nullptr;
        if (frame && column < TABLE_COLUMNS && frame->get_combined_minimum_size().x > column_width(column) + 0.5f) {
            data_needs_[column] = frame->get_combined_minimum_size().x;
            wider = true;
        }
        ++column;
    }
    // A text wider than its column widens it in every row, the title's too, at the others' cost.
    if (wider && average_cell_width > 0.0f) {
        fit_columns();
        size_row_cells(*made);
    }
    return made;
}

void Data_Record_Scores::records_view_state() {
    eg::Label* notice = get_notice();
    eg::BoxContainer* rows = get_data_rows();
    if (notice && rows && notice->is_visible() && !rows->is_visible()) {
        notice->hide();
        rows->show();
    }
}

void Data_Record_Scores::refresh_column_state() {
    clear_column_nodes();
    init_rank_score_view();
}

void Data_Record_Scores::clear_column_nodes() {
    ++fill_generation_;
    GameMaster* gm = world_master(*this);
    eg::BoxContainer* rows = get_data_rows();
    for (const auto& handle : row_data_children)
        if (Row_Center_Container* made = handle.get(); made && gm) gm->free_remove_node(rows, made, true);
    row_data_children.clear();
    ranked_.clear();
    shown_.clear();
    store_.reset();
    built_ = 0;
    if (eg::ScrollContainer* scroll = get_scroll_area()) scroll->set_v_scroll(0);
}

// --- The file ---

eg::Variant Data_Record_Scores::load_da_rode_json_data(const std::string& path) {
    GameMaster* gm = world_master(*this);
    Constants* constants = da_rode_constants(*this);
    if (!gm || !constants) return {};
    return gm->load_encrypted_json(path, constants->PUBLIC_KEY);
}

std::unique_ptr<eg::json::Document> Data_Record_Scores::load_da_rode_json_document(const std::string& path) {
    GameMaster* gm = world_master(*this);
    Constants* constants = da_rode_constants(*this);
    if (!gm || !constants) return nullptr;
    return gm->load_encrypted_json_document(path, constants->PUBLIC_KEY);
}

bool Data_Record_Scores::known_bad(const std::string& path) const {
    if (!bad_file_) return false;
    const std::optional<eg::FileStamp> now = eg::file_stamp(path);
    return now && *now == *bad_file_;
}

void Data_Record_Scores::note_bad_file(const std::string& path) {
    // Said once: until the file changes, the table and every save leave it as it is in silence.
    bad_file_ = eg::file_stamp(path);
    eg::log_warning("The high-score file at " + path +
                    " yields no data (another pass phrase, or damaged); it is kept as it is, the table stays empty and no "
                    "result is saved while it is there.");
}

bool Data_Record_Scores::save_da_rode_dict_json(const std::string& path, const eg::Dictionary& result) {
    GameMaster* gm = world_master(*this);
    Constants* constants = da_rode_constants(*this);
    if (!gm || !constants) return false;
    // Read, merge and write under one lock shared with any other copy of the game on this
    // folder: without it, two saves read the same store and the later write drops the other's
    // game. A folder where the lock cannot even be made cannot take the save either, which
    // then says why itself.
    eg::FileLock lock(path + ".lock");
    if (!lock.held() && lock.reason() == "timed out") {
        eg::log_warning("The high-score file at " + path + " stayed busy (another copy of the game is saving); this result is not saved.");
        return false;
    }
    eg::Dictionary data;
    if (eg::file_exists(path)) {
        if (known_bad(path)) return false;
        eg::Variant loaded = load_da_rode_json_data(path);
        if (loaded.type() != eg::Variant::Type::Dictionary) {
            // Writing now would put this one game in place of every game stored there.
            note_bad_file(path);
            return false;
        }
        bad_file_.reset();
        data = std::move(loaded.dictionary_mut());  // the only holder: moved, not copied
    }
    const eg::Dictionary fresh = gm->resource_dict_format(result);
    if (fresh.empty()) return false;
    std::string key = fresh.begin()->first.as_string();
    // Two games can meet on one key (the clock readings it hashes repeat on a virtual clock):
    // the newer one takes another key, so that both are kept.
    for (int attempt = 1; data.has(key); ++attempt) key = "uuid-" + eg::sha256_hex(key + "/" + std::to_string(attempt));
    data.set(key, fresh.begin()->second);
    if (!gm->save_encrypted_json_data(path, constants->PUBLIC_KEY, data)) return false;
    last_saved_key = key;
    return true;
}

}  // namespace game
