// Constants: the game's catalog of packaged paths, the character tables, the score file's
// place and pass phrase. An autoload; nothing here changes while the game runs.
#pragma once

#include <map>
#include <string>

#include "engine/core/node.hpp"

namespace game {

// One record of the character table.
struct AgentRecord {
    std::string scene;  // scene name in CHARACTERS_DIRECTORY
    std::string vibe;   // home ambience, a looping Ogg Vorbis sound
    std::string pet;    // empty for every character
};

class Constants : public eg::Node {
    EG_CLASS(Constants, eg::Node)
public:
    Constants();

    // Scenes and directories (scene paths without the scene-file extension).
    static constexpr const char* GARDEN = "Scenes/App/Pages/Player_World/Worlds/Garden_World";
    static constexpr const char* CHARACTERS_DIRECTORY = "Scenes/App/Components/Composable_Scenes/Game_System/Agents/Players/Player_Agents/";
    static constexpr const char* ATTENDANT_DIRECTORY = "Scenes/App/Components/Composable_Scenes/Game_System/Agents/Attendants/Campanions/";
    static constexpr const char* BACKPACK_HUD = "Scenes/App/Components/Composable_Scenes/UI/Player_Interfaces/HUD/Backpack_HUD";
    static constexpr const char* DA_RODE = "Scenes/App/Pages/Player_World/Integrations/Mini_Games/DA_Rode/DA_Rode";
    static constexpr const char* ABC = "Scenes/App/Pages/Player_World/Integrations/Mini_Games/ABC/ABC_Draw";
    static constexpr const char* ONE_TWO_THREE = "Scenes/App/Pages/Player_World/Integrations/Mini_Games/One_Two_Three/One_Two_Three_Draw";
    static constexpr const char* BIBLE = "Scenes/App/Pages/Player_World/Integrations/Mini_Games/Bible/Bible";
    static constexpr const char* Pause_Scene = "Scenes/App/Components/Composable_Scenes/UI/Player_Interfaces/Pause_UI/Pause_Menu";
    static constexpr const char* EQUATION = "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Components/Equation_Block/Equation_Block";
    static constexpr const char* ROW = "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Models/Rows_Center_Container";
    static constexpr const char* COLUMN_CELL = "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Models/Cell_Center_Container";
    static constexpr const char* BIBLE_JSON = "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible.json";

    // Storage. DA_RODE_DIR and DA_RODE_PATH follow the per-user data directory, read when the
    // catalog enters the tree (the directory a run was given with --user-dir, for one).
    static constexpr const char* DA_RODE_JSON = "DA_RODE_Highscores.json";
    std::string DA_RODE_DIR;
    std::string DA_RODE_PATH;
    // The score file's pass phrase: a deployment setting (build option EG_PUBLIC_KEY, or the
    // environment variable ELEMENT_GARDEN_PUBLIC_KEY at run time), 33 letters and digits.
    std::string PUBLIC_KEY;

    // Button node name -> character scene name.
    static const std::map<std::string, std::string>& BUTTON_TO_AGENT_MAPPING();
    // Button node name -> character record.
    static const std::map<std::string, AgentRecord>& AGENT_DICTIONARY();

    // Recomputes the storage entries for a per-user data directory ending in "/".
    void set_user_data_dir(const std::string& user_dir);

    // The pass phrase this build uses when the environment gives none.
    static std::string default_public_key();

protected:
    void on_enter_tree() override;
};

}  // namespace game
