/*
 * Fills the catalog in two steps: construction settles the pass phrase, and entering the tree
 * derives the score file's path from the user data service. Until then both storage paths stay
 * empty unless set_user_data_dir is called directly. The two character tables are built on first
 * use and share the same button names as keys, so a new character needs an entry in both.
 */
#include "core/constants.hpp"

#include <cctype>
#include <cstdlib>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/storage/user_data_dir.hpp"

namespace game {

EG_REGISTER_CLASS(Constants) {}

namespace {
bool is_valid_pass_phrase(const std::string& key) {
    if (key.size() != 33) return false;
    // The cast matters because isalnum is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

Constants::Constants() {
    set_name("Constants");
    PUBLIC_KEY = default_public_key();
    if (const char* env = std::getenv("ELEMENT_GARDEN_PUBLIC_KEY")) {
        if (is_valid_pass_phrase(env)) PUBLIC_KEY = env;
        else eg::log_warning("ELEMENT_GARDEN_PUBLIC_KEY must be 33 letters and digits; the built-in pass phrase is used.");
    }
}

std::string Constants::default_public_key() {
#ifdef EG_DEFAULT_PUBLIC_KEY
    return EG_DEFAULT_PUBLIC_KEY;
#else
    return "hK7qW2mZ9pX4rT8vL3nB6yD1fG5jS0aQe";
#endif
}

const std::map<std::string, std::string>& Constants::BUTTON_TO_AGENT_MAPPING() {
    static const std::map<std::string, std::string> map = {
        {"air_button", "Air_Agent"},
        {"fire_button", "Fire_Agent"},
        {"earth_button", "Earth_Agent"},
        {"water_button", "Water_Agent"},
    };
    return map;
}

const std::map<std::string, AgentRecord>& Constants::AGENT_DICTIONARY() {
    static const std::map<std::string, AgentRecord> map = {
        {"air_button", {"Air_Agent", "assets/Audio/Home_Vibe/air_home.ogg", ""}},
        {"fire_button", {"Fire_Agent", "assets/Audio/Home_Vibe/fire_home.ogg", ""}},
        {"earth_button", {"Earth_Agent", "assets/Audio/Home_Vibe/earth_home.ogg", ""}},
        {"water_button", {"Water_Agent", "assets/Audio/Home_Vibe/water_home.ogg", ""}},
    };
    return map;
}

void Constants::set_user_data_dir(const std::string& user_dir) {
    // Plain joining, so "/data/" gives "/data/integrations/da_rode/drive/", while "/data" would
    // give "/dataintegrations/da_rode/drive/".
    DA_RODE_DIR = user_dir + "integrations/da_rode/drive/";
    DA_RODE_PATH = DA_RODE_DIR + DA_RODE_JSON;
}

void Constants::on_enter_tree() {
    Node::on_enter_tree();
    // Without the service both paths keep their earlier values.
    if (auto* dir = get_tree()->get_service<eg::UserDataDir>()) set_user_data_dir(dir->get_path());
}

}  // namespace game
